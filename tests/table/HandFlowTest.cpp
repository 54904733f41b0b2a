#include "table/hand/HandFlow.h"
#include "protocol/PushChannels.h"
#include "support/PushUrl.h"
#include "support/RecordReply.h"
#include "support/WindowRig.h"
#include "table/TableControls.h"
#include "table/betting/BettingControls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace vantor {
namespace {

using namespace handctl;
using test::pushedChannel;
using test::pushedValue;
using test::RecordReply;
using test::WindowRig;

struct FlowRig : WindowRig
{
    FlowRig()
    {
        folder.write("sounds/card_shuffle.wma", "wma");
        folder.write("sounds/half_bet.wma", "wma");
        window.DataLogIN();
        state().PullInterval = 1;
        state().DealSeen = 1;
    }
    HandFlow& hand() { return window.steps().hand; }
    Control& c(const std::string& name) { return form()[name]; }
    // One working tick on a pulled record.
    void pullTick(const RecordReply& reply)
    {
        pull.reply(reply.text());
        window.timers().Timer3.tick();
    }
    std::vector<std::pair<int, std::string>> pushes() const
    {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& url : push.urls())
            out.emplace_back(pushedChannel(url), pushedValue(url));
        return out;
    }
    int pulls() const
    {
        int n = 0;
        for (const auto& url : pull.urls())
            if (url.find("UplayerDN.asp") != std::string::npos) ++n;
        return n;
    }
};

RecordReply turnRecord(const char* command)
{
    RecordReply reply;
    reply.set(field::HandCommand, command).set(field::TurnFlag, "2").set(field::OwnSeat, "3");
    reply.set(field::Chips, "500").set(field::MinimumBet, "10").set(field::MaximumBet, "0");
    reply.set(field::ToCall, "20").set(field::DealtSeats, "35").set(field::PullInterval, "1");
    reply.set(field::SeatToAct, "3")
        .set(field::SeatedAck, "1")
        .set(field::SponsorRotation, "0")
        .set(field::ChipRefresh, "0");
    return reply;
}

// While the clock runs the table record stays as the turn began (the amounts the player works
// with do not move under him); only the turn watch asks the room, on a record of its own.
TEST(HandFlowTest, TurnIsReadyOneTickAfterThePullAndTheRecordStaysWhileTheClockRuns)
{
    FlowRig rig;
    rig.c(controls::at(controls::FirstCards, 4)).visible = true;
    rig.pullTick(turnRecord("0").set(field::seatField(field::SeatStacks, 3), "500"));
    EXPECT_EQ(rig.pulls(), 1);
    EXPECT_TRUE(rig.c(at(ActionButtons, Fold)).visible);
    EXPECT_TRUE(rig.c(at(ActionButtons, Call)).visible);
    EXPECT_TRUE(rig.window.timers().BetClockTimer.enabled());
    EXPECT_EQ(rig.record()[field::TurnFlag], "0");
    ASSERT_FALSE(rig.pushes().empty());
    EXPECT_EQ(rig.pushes()[0], (std::pair<int, std::string>{channel::TurnFlag, "0"}));

    // The room still waits for seat 3, with another amount to call in its newer record.
    RecordReply later = turnRecord("0");
    later.set(field::TurnFlag, "0").set(field::ToCall, "60");
    rig.pull.setFallback(later.text());
    for (int second = 0; second < 20; ++second) {
        rig.window.timers().BetClockTimer.tick();
        rig.window.timers().Timer3.tick();
    }
    EXPECT_GE(rig.pulls(), 10); // the watch asked the room, every pull interval
    EXPECT_EQ(rig.record()[field::ToCall], "20");
    EXPECT_EQ(rig.window.values().ToCall, "20");
    EXPECT_TRUE(rig.c(at(ActionButtons, Fold)).visible);
    rig.window.click(at(ActionButtons, Call));
    EXPECT_EQ(rig.pushes().back(), (std::pair<int, std::string>{channel::Action, "20"}));
    rig.window.timers().Timer3.tick();
    EXPECT_EQ(rig.record()[field::ToCall], "60"); // the tick pulls into the table record again
}

// Only the turn flag sets a turn up: the seat to act may still name this seat after its turn (a
// room that writes it late), and setting the turn up again from it would repeat an answered turn.
TEST(HandFlowTest, OnlyTheTurnFlagSetsUpATurn)
{
    struct Case
    {
        const char* name;
        const char* flag;
        const char* seatToAct;
        bool turn;
    } const cases[] = {
        {"the flag", "2", "3", true},
        {"the seat to act without the flag", "0", "3", false},
        {"another seat to act", "0", "5", false},
        {"nobody to act", "0", "0", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        FlowRig rig;
        rig.c(controls::at(controls::FirstCards, 4)).visible = true;
        RecordReply reply = turnRecord("0");
        reply.set(field::TurnFlag, k.flag).set(field::SeatToAct, k.seatToAct);
        reply.set(field::seatField(field::SeatStacks, 3), "500");
        rig.pullTick(reply);
        EXPECT_EQ(rig.c(at(ActionButtons, Fold)).visible, k.turn);
        EXPECT_EQ(rig.window.timers().BetClockTimer.enabled(), k.turn);
        EXPECT_EQ(rig.form().attentionRequests(), k.turn ? 1u : 0u);
        const auto pushes = rig.pushes();
        const bool acknowledged =
            std::find(pushes.begin(), pushes.end(), std::pair<int, std::string>{channel::TurnFlag, "0"}) !=
            pushes.end();
        EXPECT_EQ(acknowledged, k.turn);
        if (!k.turn) continue;
        // After the action the room's record still names this seat for a moment: no second turn.
        rig.window.click(at(ActionButtons, Call));
        EXPECT_EQ(rig.pushes().back(), (std::pair<int, std::string>{channel::Action, "20"}));
        rig.pullTick(reply.set(field::TurnFlag, "0"));
        EXPECT_FALSE(rig.c(at(ActionButtons, Fold)).visible);
        EXPECT_FALSE(rig.window.timers().BetClockTimer.enabled());
        EXPECT_EQ(rig.form().attentionRequests(), 1u);
    }
}

// The turn watch: when the room no longer waits for this seat (it acted for him, or the hand ended
// under him), the turn ends without sending anything and the tick runs again; a watch the room
// does not answer keeps the turn.
TEST(HandFlowTest, TheTurnWatchEndsATurnTheRoomNoLongerWaitsFor)
{
    struct Case
    {
        const char* name;
        const char* reply; // "" = no answer
        bool ends;
    } const cases[] = {{"another seat to act", "5", true},
                       {"nobody to act", "0", true},
                       {"still this seat", "3", false},
                       {"no answer", "", false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        FlowRig rig;
        rig.c(controls::at(controls::FirstCards, 4)).visible = true;
        RecordReply reply = turnRecord("0");
        rig.pullTick(reply);
        ASSERT_TRUE(rig.c(at(ActionButtons, Fold)).visible);
        const auto pushed = rig.pushes().size();
        rig.pull.setFallback(*k.reply ? reply.set(field::TurnFlag, "0").set(field::SeatToAct, k.reply).text()
                                      : std::string());
        rig.window.timers().BetClockTimer.tick();
        EXPECT_EQ(rig.c(at(ActionButtons, Fold)).visible, !k.ends);
        EXPECT_EQ(rig.window.timers().BetClockTimer.enabled(), !k.ends);
        EXPECT_EQ(rig.window.timers().Timer3.enabled(), k.ends);
        EXPECT_EQ(rig.pushes().size(), pushed); // nothing is sent for the turn
        if (k.ends) {
            EXPECT_EQ(rig.c(StatusLine).text, "Ready");
            EXPECT_FALSE(rig.c(Countdown).visible);
            EXPECT_FALSE(rig.c(at(ActionMarkers, 4)).visible);
        }
    }
}

// The clock keeps to the seconds the room leaves (field 63), a margin short of them: a full turn
// when the room leaves more, what is left of it when the turn is taken up late.
TEST(HandFlowTest, TheClockNeverOutlastsTheRoom)
{
    struct Case
    {
        const char* left;
        int secondsAfterFirstTick;
        const char* countdown;
    } const cases[] = {{"35", 1, "19"}, {"26", 1, "19"}, {"15", 12, "8"}, {"", 1, "19"}, {"x", 1, "19"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.left);
        FlowRig rig;
        rig.c(controls::at(controls::FirstCards, 4)).visible = true;
        rig.pullTick(turnRecord("0").set(field::TurnSecondsLeft, k.left));
        rig.window.timers().BetClockTimer.tick();
        EXPECT_EQ(rig.hand().clock().BetClockSeconds, k.secondsAfterFirstTick);
        EXPECT_EQ(rig.c(Countdown).text, k.countdown);
        EXPECT_TRUE(rig.c(ClockLight).visible); // the turn's first second, wherever it starts
        EXPECT_TRUE(rig.c(CountdownBox).visible);
    }
    // Taken up with 4 seconds left: the time-out goes out a second later, before the room acts.
    FlowRig rig;
    rig.c(controls::at(controls::FirstCards, 4)).visible = true;
    rig.pullTick(turnRecord("0").set(field::TurnSecondsLeft, "4"));
    rig.window.timers().BetClockTimer.tick();
    EXPECT_EQ(rig.pushes().back(), (std::pair<int, std::string>{channel::Action, "F"}));
}

// The clock starts when the own cards are drawn, not while the deal animation lays them; a turn
// of a hand dealt before the window could show it (a seat taken again) lays the cards at once.
TEST(HandFlowTest, TheClockStartsWhenTheOwnCardsAreDrawn)
{
    FlowRig rig;
    rig.pullTick(turnRecord("15"));
    ASSERT_TRUE(rig.c(at(ActionButtons, Fold)).visible);
    EXPECT_TRUE(rig.window.timers().DealTimer.enabled());
    const Control& ownSecond = rig.c(controls::at(controls::SecondCards, 4));
    int waited = 0;
    while (!ownSecond.visible && waited < 10) {
        rig.window.timers().BetClockTimer.tick();
        EXPECT_EQ(rig.hand().clock().BetClockSeconds, 0);
        EXPECT_FALSE(rig.c(CountdownBox).visible);
        rig.window.timers().DealTimer.tick();
        ++waited;
    }
    EXPECT_EQ(waited, 4); // the second card comes at the deal's fourth second
    rig.window.timers().BetClockTimer.tick();
    EXPECT_EQ(rig.hand().clock().BetClockSeconds, 1);
    EXPECT_EQ(rig.c(Countdown).text, "19");

    FlowRig later;
    later.pullTick(turnRecord("0"));
    EXPECT_TRUE(later.c(controls::at(controls::FirstCards, 4)).visible);
    EXPECT_TRUE(later.c(controls::at(controls::SecondCards, 4)).visible);
    EXPECT_TRUE(later.c(controls::at(controls::FirstCards, displayPositionOfSeat(5, 3))).visible);
    EXPECT_FALSE(later.window.timers().DealTimer.enabled());
    later.window.timers().BetClockTimer.tick();
    EXPECT_EQ(later.hand().clock().BetClockSeconds, 1);
}

TEST(HandFlowTest, TurnFlagAndNewHandInTheSameRecord)
{
    FlowRig rig;
    rig.c(controls::at(controls::FirstCards, 4)).visible = true;
    rig.pullTick(turnRecord("1"));
    // The new hand's reset stopped the clock and turned the tick on; the buttons stay.
    EXPECT_FALSE(rig.window.timers().BetClockTimer.enabled());
    EXPECT_TRUE(rig.window.timers().Timer3.enabled());
    EXPECT_TRUE(rig.c(at(ActionButtons, Fold)).visible);
    EXPECT_TRUE(rig.c(at(ActionButtons, Call)).visible);
    const auto pushes = rig.pushes();
    ASSERT_GE(pushes.size(), 3u);
    EXPECT_EQ(pushes[0], (std::pair<int, std::string>{channel::TurnFlag, "0"}));
    EXPECT_EQ(pushes[1], (std::pair<int, std::string>{channel::HandCommand, "0"}));
    EXPECT_EQ(pushes[2], (std::pair<int, std::string>{channel::PeekCounter, "0"}));
    // The player can still act, and the action is sent.
    rig.window.click(at(ActionButtons, Fold));
    EXPECT_EQ(rig.pushes().back(), (std::pair<int, std::string>{6, "F"}));
}

TEST(HandFlowTest, NewHandAloneOrNot)
{
    struct Case
    {
        const char* dealt;
        bool monitor;
        bool quit;
    } const cases[] = {{"4", true, true}, {"45", false, false}};
    for (const auto& k : cases) {
        FlowRig rig;
        rig.c(controls::TableMonitor).visible = !k.monitor;
        rig.state().SitOutMode = 1;
        rig.state().HandsSatOut = 2;
        rig.hand().betting().PreFold = 1;
        rig.record().set(field::OwnSeat, "3");
        rig.record().set(field::DealtSeats, k.dealt);
        rig.record().set(field::MinimumBet, "10");
        rig.c(BetAmount).text = "0";
        rig.c(RaiseField).text = "55";
        rig.hand().newHand();
        EXPECT_EQ(rig.c(controls::TableMonitor).visible, k.monitor) << k.dealt;
        EXPECT_EQ(rig.c(at(ActionButtons, QuitTable)).visible, k.quit) << k.dealt;
        EXPECT_EQ(rig.hand().betting().PreFold, 0);
        EXPECT_EQ(rig.state().HandsSatOut, 2); // counted at the deal, once the dealt seats are final
        // The boxes agree with the caption, whatever the last turn left in them.
        EXPECT_EQ(rig.c(ActionCaption).text, "Bet 10 Chips");
        EXPECT_EQ(rig.c(BetAmount).text, "10");
        EXPECT_EQ(rig.c(RaiseField).text, "10");
        EXPECT_EQ(rig.record()[field::HandCommand], "0");
        ASSERT_FALSE(rig.player.played.empty());
        EXPECT_EQ(rig.player.played[0].filename(), "card_shuffle.wma");
    }
}

TEST(HandFlowTest, DealAnimationLaysCardsForOwnSeatNine)
{
    FlowRig rig;
    rig.window.load();
    rig.record().set(field::OwnSeat, "9");
    rig.record().set(field::DealtSeats, "19x9");
    rig.hand().deal();
    EXPECT_EQ(rig.c(StatusLine).text, "Dealing New Hand");
    EXPECT_TRUE(rig.window.timers().DealTimer.enabled());
    auto shown = [&](const char* images) {
        std::set<int> out;
        for (int p = 0; p < 9; ++p)
            if (rig.c(controls::at(images, p)).visible) out.insert(p);
        return out;
    };
    rig.window.timers().DealTimer.tick();
    EXPECT_TRUE(shown(controls::FirstCards).empty());
    rig.window.timers().DealTimer.tick();
    EXPECT_EQ(shown(controls::FirstCards), (std::set<int>{4, 5}));
    EXPECT_TRUE(shown(controls::SecondCards).empty());
    rig.window.timers().DealTimer.tick();
    rig.window.timers().DealTimer.tick();
    EXPECT_EQ(shown(controls::SecondCards), (std::set<int>{4, 5}));
    rig.state().HandDealt = 0;
    rig.window.timers().DealTimer.tick();
    EXPECT_FALSE(rig.window.timers().DealTimer.enabled());
    EXPECT_EQ(rig.state().DealTick, 0);
    EXPECT_EQ(rig.state().HandDealt, 1);
}

TEST(HandFlowTest, SponsorRotationThroughFiveAddresses)
{
    FlowRig rig;
    rig.record().set(field::SponsorRotation, "2");
    for (int i = 0; i < 5; ++i)
        rig.window.values().SponsorMedia[static_cast<std::size_t>(i)] = "media" + std::to_string(50 + i);
    const char* expected[] = {"media50", "media51", "media52", "media53", "media54", "media50"};
    for (const char* address : expected) {
        rig.hand().DealTheBlind();
        EXPECT_EQ(rig.hand().FeedAddress, address);
    }
    EXPECT_EQ(rig.hand().FeedCaption, "Message from our Sponsor");
    rig.state().LiveVideoFlag = 1; // while a live feed plays the slot stays
    rig.hand().DealTheBlind();
    rig.hand().DealTheBlind();
    EXPECT_EQ(rig.hand().FeedAddress, "media51");
}

TEST(HandFlowTest, BoardStepsAndClear)
{
    struct Case
    {
        int command;
        int cards;
        int markers;
    } const cases[] = {{90, 3, 1}, {91, 4, 2}, {92, 5, 3}};
    for (const auto& k : cases) {
        FlowRig rig;
        RecordReply reply = turnRecord(std::to_string(k.command).c_str());
        reply.set(field::TurnFlag, "0");
        rig.pullTick(reply);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(rig.c(controls::at(controls::BoardCards, i)).visible, i < k.cards)
                << k.command << " " << i;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(rig.c(at(StreetMarkers, i)).visible, i < k.markers) << k.command << " " << i;
        EXPECT_EQ(rig.pushes().back(), (std::pair<int, std::string>{channel::HandCommand, "0"}));
        rig.record().set(field::HandCommand, "99");
        rig.hand().clearTable();
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(rig.c(controls::at(controls::BoardCards, i)).visible);
        EXPECT_FALSE(rig.c(at(BetLabels, 0)).visible);
    }
}

TEST(HandFlowTest, LostAcknowledgementRunsTheStepAgain)
{
    FlowRig rig;
    rig.push.setFallback(""); // every push is lost
    RecordReply reply = turnRecord("90");
    reply.set(field::TurnFlag, "0");
    rig.pullTick(reply);
    rig.hand().clearTable();
    rig.c(controls::at(controls::BoardCards, 0)).visible = false;
    rig.pullTick(reply); // the server still says 90
    EXPECT_TRUE(rig.c(controls::at(controls::BoardCards, 0)).visible);
    int acks = 0;
    for (const auto& p : rig.pushes())
        if (p.first == 1) ++acks;
    EXPECT_EQ(acks, 3); // flop, clear, flop again
}

TEST(HandFlowTest, UnknownCommandIsNotAcknowledged)
{
    FlowRig rig;
    RecordReply reply = turnRecord("7");
    reply.set(field::TurnFlag, "1");
    rig.pullTick(reply);
    for (const auto& p : rig.pushes()) {
        EXPECT_NE(p.first, 1);
        EXPECT_NE(p.first, 14);
    }
}

} // namespace
} // namespace vantor
