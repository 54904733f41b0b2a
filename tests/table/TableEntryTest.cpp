#include "table/entry/TableEntry.h"

#include "support/WindowRig.h"
#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
#include "table/hand/HandFlow.h"
#include "view/SeatDisplayControls.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using namespace handctl;
using test::WindowRig;

// A window that has played at a table: a bot's name at a seat, the dealer disk, the own cards, a
// turn under way, sit-out on with a count.
struct PlayedRig : WindowRig
{
    PlayedRig()
    {
        for (const char* name : {"half_bet.wma", "fold.wma", "check.wma"})
            folder.write(std::string("sounds/") + name, "wma");
        record().set(field::OwnSeat, "3");
        record().set(field::DealtSeats, "13");
        for (int seat = 1; seat <= 9; ++seat) {
            record().set(field::seatField(field::SeatNames, seat), seat == 1 ? "Ace Bot" : "Empty");
            record().set(field::seatField(field::SeatStacks, seat), seat == 1 ? "950" : "0");
        }
        record().set(field::seatField(field::SeatNames, 3), "Me");
        record().set(field::seatField(field::SeatStacks, 3), "1000");
        record().set(field::MarkerCode, "131012");
        window.steps().seats.AmShowNamesImage();
        window.steps().seats.AmBlindDiskPlace();
        window.steps().hand.dealAnimation().layNow();
        TransferValues& v = window.values();
        v.MyChips = "1000";
        v.MinBet = "20";
        v.MaxBet = "0";
        v.ToCall = "10";
        window.steps().hand.betting().BetTheBlind();
        state().SitOutMode = 1; // switched on at the last table's end
        state().HandsSatOut = 3;
        form()[controls::SitOutBadge].visible = true;
        form().visible = false; // the player went back to the lobby
    }
    Control& c(const std::string& name) { return form()[name]; }
    bool anyDisk() { return anyShown(seatctl::BlindDisks); }
    bool anyShown(const char* base)
    {
        for (int p = 0; p < 9; ++p)
            if (c(controls::at(base, p)).visible) return true;
        return false;
    }
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (int p = 0; p < 9; ++p)
            out.push_back(c(seatctl::at(seatctl::NameLabels, p)).text);
        return out;
    }
};

TEST(TableEntryTest, ANewTableStartsFromACleanWindow)
{
    PlayedRig rig;
    ASSERT_TRUE(rig.anyDisk());
    ASSERT_TRUE(rig.c(at(ActionButtons, Fold)).visible);
    ASSERT_EQ(rig.c(StatusLine).text, "Your Bet Please");
    ASSERT_EQ(rig.state().SitOutMode, 1);

    // The next table: a cash table where nobody else sits, this player in seat 2.
    for (int seat = 1; seat <= 9; ++seat) {
        rig.record().set(field::seatField(field::SeatNames, seat), seat == 2 ? "Me" : "Empty");
        rig.record().set(field::seatField(field::SeatStacks, seat), seat == 2 ? "500" : "0");
    }
    rig.record().set(field::OwnSeat, "2");
    rig.record().set(field::DealtSeats, "");
    rig.record().set(field::HoleCards, "");
    rig.record().set(field::MarkerCode, "000000");
    rig.push.clear();
    TableEntry(rig.window.context()).takeSeat(true);

    EXPECT_FALSE(rig.anyDisk());
    for (int i = QuitTable + 1; i <= AllIn; ++i)
        EXPECT_FALSE(rig.c(at(ActionButtons, i)).visible) << i;
    EXPECT_FALSE(rig.window.timers().BetClockTimer.enabled());
    EXPECT_FALSE(rig.c(Countdown).visible);
    EXPECT_FALSE(rig.c(CallLabel).visible);
    EXPECT_EQ(rig.c(StatusLine).text, "Ready");
    EXPECT_FALSE(rig.anyShown(controls::FirstCards));
    EXPECT_FALSE(rig.anyShown(controls::SecondCards));
    const auto names = rig.names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Ace Bot"), 0);
    EXPECT_EQ(names[4], "Me");
    EXPECT_EQ(rig.c(seatctl::at(seatctl::StackLabels, 4)).text, "500");
    EXPECT_EQ(rig.state().SitOutMode, 0);
    EXPECT_EQ(rig.state().HandsSatOut, 0);
    EXPECT_FALSE(rig.c(controls::SitOutBadge).visible);
    EXPECT_EQ(rig.state().DealSeen, 0);
    // Nothing was sent for the turn of the last table, and no clock is left to send it.
    EXPECT_TRUE(rig.push.urls().empty());
}

// A seat taken again while its hand goes on (a program started anew): the hand's markers, names
// and the own cards show at once.
TEST(TableEntryTest, ASeatTakenAgainShowsTheHandInPlay)
{
    WindowRig rig;
    rig.record().set(field::OwnSeat, "3");
    rig.record().set(field::DealtSeats, "35");
    rig.record().set(field::HoleCards, "AS2C");
    rig.record().set(field::MarkerCode, "353012");
    for (int seat = 1; seat <= 9; ++seat)
        rig.record().set(field::seatField(field::SeatNames, seat), "Empty");
    rig.record().set(field::seatField(field::SeatNames, 3), "Me");
    rig.record().set(field::seatField(field::SeatNames, 5), "Bob");
    TableEntry(rig.window.context()).takeSeat(true);
    Control& ownFirst = rig.form()[controls::at(controls::FirstCards, 4)];
    EXPECT_TRUE(ownFirst.visible);
    EXPECT_TRUE(rig.form()[controls::at(controls::SecondCards, 4)].visible);
    EXPECT_TRUE(rig.form()[controls::at(controls::FirstCards, displayPositionOfSeat(5, 3))].visible);
    EXPECT_EQ(rig.form()[seatctl::at(seatctl::NameLabels, displayPositionOfSeat(5, 3))].text, "Bob");
    EXPECT_TRUE(rig.form()[seatctl::at(seatctl::BlindDisks, 4)].visible);
}

} // namespace
} // namespace vantor
