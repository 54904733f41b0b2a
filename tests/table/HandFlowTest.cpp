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

TEST(HandFlowTest, TurnIsReadyOneTickAfterThePullAndNoPullWhileTheClockRuns)
{
    FlowRig rig;
    rig.c(controls::at(controls::FirstCards, 4)).visible = true;
    rig.pullTick(turnRecord("0"));
    EXPECT_EQ(rig.pulls(), 1);
    EXPECT_TRUE(rig.c(at(ActionButtons, Fold)).visible);
    EXPECT_TRUE(rig.c(at(ActionButtons, Call)).visible);
    EXPECT_TRUE(rig.window.timers().BetClockTimer.enabled());
    EXPECT_EQ(rig.record()[field::TurnFlag], "0");
    ASSERT_FALSE(rig.pushes().empty());
    EXPECT_EQ(rig.pushes()[0], (std::pair<int, std::string>{channel::TurnFlag, "0"}));

    for (int second = 0; second < 20; ++second) {
        rig.window.timers().BetClockTimer.tick();
        rig.window.timers().Timer3.tick();
    }
    EXPECT_EQ(rig.pulls(), 1);
    rig.window.click(at(ActionButtons, Call));
    rig.window.timers().Timer3.tick();
    EXPECT_EQ(rig.pulls(), 2);
}

// A program started again during its own turn finds the turn flag acknowledged by its earlier run:
// the seat to act naming its seat sets the turn up, once.
TEST(HandFlowTest, TheSeatToActSetsUpATurnWhoseFlagWasAcknowledgedBefore)
{
    struct Case
    {
        const char* name;
        const char* flag;
        const char* seatToAct;
        bool turn;
        bool acknowledged;
    } const cases[] = {
        {"the flag", "2", "3", true, true},
        {"the seat to act without the flag", "0", "3", true, false},
        {"another seat to act", "0", "5", false, false},
        {"nobody to act", "0", "0", false, false},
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
        EXPECT_EQ(acknowledged, k.acknowledged);
        if (!k.turn) continue;
        // The turn runs on: the next pulls (taken while the clock runs) set nothing up again, and
        // after the action the room's next record names another seat.
        reply.set(field::TurnFlag, "0");
        rig.pullTick(reply);
        rig.window.timers().BetClockTimer.tick();
        EXPECT_EQ(rig.form().attentionRequests(), 1u);
        rig.window.click(at(ActionButtons, Call));
        EXPECT_EQ(rig.pushes().back(), (std::pair<int, std::string>{6, "20"}));
        rig.pullTick(reply.set(field::SeatToAct, "5"));
        EXPECT_FALSE(rig.c(at(ActionButtons, Fold)).visible);
        EXPECT_EQ(rig.form().attentionRequests(), 1u);
    }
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
        rig.record().set(field::DealtSeats, k.dealt);
        rig.record().set(field::MinimumBet, "10");
        rig.c(BetAmount).text = "0";
        rig.c(RaiseField).text = "55";
        rig.hand().newHand();
        EXPECT_EQ(rig.c(controls::TableMonitor).visible, k.monitor) << k.dealt;
        EXPECT_EQ(rig.c(at(ActionButtons, QuitTable)).visible, k.quit) << k.dealt;
        EXPECT_EQ(rig.hand().betting().PreFold, 0);
        EXPECT_EQ(rig.state().HandsSatOut, 3);
        EXPECT_EQ(rig.c(controls::SitOutCount).text, "3");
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
