/*
 * Tests the table's timer tick by building every step as a subclass that writes each tracked
 * call's name into a shared Log, while a LoggingConnection writes each request's kind into the
 * same Log, so one vector holds the order of requests and step calls as they happened. The TickRig
 * fixture wires a real record, window model, room link and context, with pull answering the text
 * of a RecordReply and push answering "DONE UL". Tests drive the tick through Timer3.tick(), whose
 * handler calls tick.onTimer(), and then compare the log with expected sequences or count entries
 * by name.
 */
#include "table/tick/TableTick.h"
#include "protocol/PushChannels.h"
#include "support/FakeConnection.h"
#include "support/PushUrl.h"
#include "support/RecordReply.h"
#include "support/WindowRig.h"
#include "table/TableControls.h"
#include "table/link/RoomUrls.h"
#include "table/tick/MajorTransfer.h"
#include "view/window/TableFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace vantor {
namespace {

using test::FakeConnection;
using test::FakeLobby;
using test::RecordReply;

// The order in which things happen during a tick: requests and step calls.
struct Log
{
    // Shared by the steps and both connections, so requests and step calls land in one sequence.
    std::vector<std::string> entries;
    std::string throwAt; // a step name that fails with an exception
    void note(const std::string& name)
    {
        entries.push_back(name);
        // The name is recorded before the throw, so a failing step still shows in the log;
        // FailingStepIsSkipped depends on this to expect the same list as a working tick.
        if (name == throwAt) throw std::runtime_error("step failed");
    }
};

// A connection that also writes the kind of each request into the log.
class LoggingConnection : public FakeConnection
{
public:
    // The fallback goes to FakeConnection as the reply text; pull starts empty and later gets the
    // record text through setReply.
    LoggingConnection(Log& log, std::string fallback) : FakeConnection(std::move(fallback)), m_log(log) {}
    std::string getText(const std::string& url) override
    {
        // Fragments are checked in this order, and any URL matching none counts as a push, logged
        // as "push" plus its channel number, e.g. "push1".
        if (url.find("/UplayerDN.asp") != std::string::npos)
            m_log.entries.push_back("pull");
        else if (url.find("/Mupdate") != std::string::npos)
            m_log.entries.push_back("overview");
        else if (url.find("/UupdateOL.asp") != std::string::npos)
            m_log.entries.push_back("offline");
        else
            m_log.entries.push_back("push" + std::to_string(test::pushedChannel(url)));
        // The entry is logged before the base class answers, so it comes ahead of anything the
        // request leads to.
        return FakeConnection::getText(url);
    }

private:
    // Held by reference, so the Log must outlive the connection; the fixture declares log before
    // both connections.
    Log& m_log;
};

// Overrides a step method so that its stringised name is logged first and the base behaviour runs
// after; if note throws, the base method is not reached.
#define RECORDED(Base, Method)                                                                               \
    void Method() override                                                                                   \
    {                                                                                                        \
        log.note(#Method);                                                                                   \
        Base::Method();                                                                                      \
    }

// Each Rec* subclass applies the macro to the step methods the tests track and keeps the shared
// Log by reference.
struct RecTransfer : MajorTransfer
{
    RecTransfer(TableContext& c, Log& l) : MajorTransfer(c), log(l) {}
    RECORDED(MajorTransfer, AmMajorTransfer)
    Log& log;
};
struct RecTalk : TalkDelivery
{
    RecTalk(TableContext& c, Log& l) : TalkDelivery(c), log(l) {}
    RECORDED(TalkDelivery, AmMessageBlockMT)
    Log& log;
};
struct RecMotion : TableMotion
{
    RecMotion(TableContext& c, Log& l) : TableMotion(c), log(l) {}
    RECORDED(TableMotion, AmTableVisualMov)
    Log& log;
};
struct RecPeeks : PeekReport
{
    RecPeeks(TableContext& c, Log& l) : PeekReport(c), log(l) {}
    RECORDED(PeekReport, AmPeekReport)
    Log& log;
};
struct RecChips : ChipView
{
    RecChips(TableContext& c, Log& l) : ChipView(c), log(l) {}
    RECORDED(ChipView, AmChipViewUpdate)
    Log& log;
};
struct RecIndicator : ActionIndicator
{
    RecIndicator(TableContext& c, Log& l) : ActionIndicator(c), log(l) {}
    RECORDED(ActionIndicator, AmActiveLight)
    RECORDED(ActionIndicator, AmLastBetUserMoney)
    Log& log;
};
struct RecChangeLogout : TableChangeLogout
{
    RecChangeLogout(TableContext& c, Log& l) : TableChangeLogout(c), log(l) {}
    RECORDED(TableChangeLogout, AmTableChangeLogout)
    Log& log;
};
struct RecBoards : StatusBoards
{
    RecBoards(TableContext& c, Log& l) : StatusBoards(c), log(l) {}
    RECORDED(StatusBoards, AmPlasmaUpdate)
    RECORDED(StatusBoards, AMPstatusUpdate)
    RECORDED(StatusBoards, AmAnteBlindsData)
    Log& log;
};
struct RecPot : PotDisplay
{
    RecPot(TableContext& c, Log& l) : PotDisplay(c), log(l) {}
    RECORDED(PotDisplay, AmPotBetsCards)
    Log& log;
};
struct RecCards : CardDisplay
{
    RecCards(TableContext& c, Log& l) : CardDisplay(c), log(l) {}
    RECORDED(CardDisplay, AmUpdateCardVis)
    Log& log;
};
struct RecHand : HandFlow
{
    RecHand(TableContext& c, Log& l) : HandFlow(c), log(l) {}
    RECORDED(HandFlow, turnFlag)
    RECORDED(HandFlow, newHand)
    RECORDED(HandFlow, deal)
    RECORDED(HandFlow, flopShown)
    RECORDED(HandFlow, turnShown)
    RECORDED(HandFlow, riverShown)
    RECORDED(HandFlow, clearTable)
    Log& log;
};
// Showdown also needs the hand history window and card lookup, so these are passed through
// unchanged.
struct RecShowdown : Showdown
{
    RecShowdown(TableContext& c, HandHistoryWindow& h, CardLookup& k, Log& l) : Showdown(c, h, k), log(l) {}
    RECORDED(Showdown, showdownStart)
    Log& log;
};
struct RecSeats : SeatDisplay
{
    RecSeats(TableContext& c, Log& l) : SeatDisplay(c), log(l) {}
    RECORDED(SeatDisplay, AmPokerFaces)
    RECORDED(SeatDisplay, AmShowNamesImage)
    Log& log;
};
struct RecReset : TableReset
{
    RecReset(TableContext& c, Log& l) : TableReset(c), log(l) {}
    RECORDED(TableReset, ClearTheTable)
    Log& log;
};

// A tick over a real record, window model and room link, with steps that log their calls.
class TickRig : public ::testing::Test
{
protected:
    // Makes the table active, marks a deal as seen, sets pulling on every tick (PullInterval 1)
    // and starts Timer3, so one Timer3.tick() gives exactly the kWorkingTick log.
    TickRig()
    {
        addTableFrameControls(form);
        link.setLogin(LoginValues::fromKey("7", "pn", "pp", "10.0.0.9/QFX003-00300"));
        state.TableActive = 1;
        state.DealSeen = 1;
        state.PullInterval = 1;
        timers.Timer3.setEnabled(true);
        reply.set(field::ChipRefresh, "0"); // no chip refresh asked: no acknowledgement push
        // setReply copies the reply's current text into pull's fallback, so every later reply.set
        // needs another setReply to take effect.
        setReply(reply);
    }

    void setReply(const RecordReply& r) { pull.setFallback(r.text()); }
    int countOf(const std::string& name) const
    {
        // Counts exact matches, so "push1" and "push10" are counted apart.
        return static_cast<int>(std::count(log.entries.begin(), log.entries.end(), name));
    }

    // Declared first so it is built before, and destroyed after, the connections and steps that
    // refer to it.
    Log log;
    RecordReply reply;
    WindowModel form{"Form1", "", {}};
    TableRecord record;
    TableState state;
    TransferValues values;
    LoggingConnection pull{log, ""};
    // Push always answers "DONE UL", which the tick accepts as a successful send.
    LoggingConnection push{log, "DONE UL"};
    NetworkFaultWindow fault;
    RoomLink link{record, pull, push, fault};
    FakeLobby lobby;
    test::RecordingSoundPlayer player;
    TableSounds sounds{player, ProgramFolder(std::filesystem::temp_directory_path()), state.SoundsMuted};
    // The lambda captures only this and reaches tick when the timer fires, after construction has
    // finished, so naming tick before it is declared is fine.
    TableTimers timers{TableTimers::Handlers{[this] { tick.onTimer(); }, {}, {}, {}, {}}};
    TableContext context{record, form, link, state, values, lobby, sounds, timers};
    RecTransfer transfer{context, log};
    RecTalk talk{context, log};
    RecMotion motion{context, log};
    RecPeeks peeks{context, log};
    RecChips chips{context, log};
    RecIndicator indicator{context, log};
    RecChangeLogout changeLogout{context, log};
    RecBoards boards{context, log};
    RecPot pot{context, log};
    RecCards cards{context, log};
    RecHand hand{context, log};
    CardLookup cardLookup;
    SystemClock clock;
    HandHistoryWindow history{cardLookup, clock};
    RecShowdown showdown{context, history, cardLookup, log};
    RecSeats seats{context, log};
    RecReset reset{context, log};
    // Arguments follow TableSteps' constructor order; TimerIsOffWhileTheTickWorks builds a second
    // set in the same order with one step swapped.
    TableSteps stepSet{transfer, talk, motion, peeks, chips,    indicator, changeLogout,
                       boards,   pot,  cards,  hand,  showdown, seats,     reset};
    // Declared after every object it is built from.
    TableTick tick{context, stepSet};
};

// The log of a plain working tick: one pull, then the step calls in the order the tick makes them,
// ending with turnFlag; AmActiveLight comes after AmPotBetsCards even though the same step
// provides AmLastBetUserMoney earlier on.
const std::vector<std::string> kWorkingTick = {"pull",
                                               "AmMajorTransfer",
                                               "AmMessageBlockMT",
                                               "AmTableVisualMov",
                                               "AmPeekReport",
                                               "AmChipViewUpdate",
                                               "AmLastBetUserMoney",
                                               "AmTableChangeLogout",
                                               "AmPlasmaUpdate",
                                               "AmPotBetsCards",
                                               "AmActiveLight",
                                               "AmUpdateCardVis",
                                               "AmAnteBlindsData",
                                               "turnFlag"};

TEST_F(TickRig, WorkingTickRunsEveryStepInOrder)
{
    // Ticks through the timer rather than onTimer, so the handler path is covered as well.
    timers.Timer3.tick();
    EXPECT_EQ(log.entries, kWorkingTick);
    EXPECT_TRUE(timers.Timer3.enabled());
    // Field 0 holds what the reply gave for it, which shows the pulled text was parsed into the
    // record.
    EXPECT_EQ(record[0], "v0");
}

// Turns on every optional part at once: a shown monitor adds eight overview requests and
// AMPstatusUpdate, a seated player with SeatedAck "0" adds a push, FaceCounter 30 adds
// AmPokerFaces at the end, and HandCommand 1 adds newHand and its two pushes.
TEST_F(TickRig, FullTickWithMonitorFacesSeatingAndNewHand)
{
    form[controls::TableMonitor].visible = true;
    state.SeatedFlag = 1;
    state.FaceCounter = 30;
    reply.set(field::HandCommand, "1").set(field::SeatedAck, "0");
    setReply(reply);
    timers.Timer3.tick();
    const std::vector<std::string> expected = {"pull",
                                               "overview",
                                               "overview",
                                               "overview",
                                               "overview",
                                               "overview",
                                               "overview",
                                               "overview",
                                               "overview",
                                               "AmMajorTransfer",
                                               "AmMessageBlockMT",
                                               "AmTableVisualMov",
                                               "AmPeekReport",
                                               "AmChipViewUpdate",
                                               "AmLastBetUserMoney",
                                               "AmTableChangeLogout",
                                               "push7",
                                               "AmPlasmaUpdate",
                                               "AMPstatusUpdate",
                                               "AmPotBetsCards",
                                               "AmActiveLight",
                                               "AmUpdateCardVis",
                                               "AmAnteBlindsData",
                                               "turnFlag",
                                               "newHand",
                                               "push1",
                                               "push10",
                                               "AmPokerFaces"};
    EXPECT_EQ(log.entries, expected);
    // After the faces are drawn the counter starts again from 0; the seated acknowledgement sets
    // the record field to "1" and is the first push sent.
    EXPECT_EQ(state.FaceCounter, 0);
    EXPECT_EQ(record[field::SeatedAck], "1");
    EXPECT_EQ(test::pushedValue(push.urls().at(0)), "1");
}

TEST_F(TickRig, TimerIsOffWhileTheTickWorks)
{
    struct Probe : PotDisplay
    {
        using PotDisplay::PotDisplay;
        // Reads Timer3 from inside a running step, which shows the tick switches the timer off
        // while it works.
        void AmPotBetsCards() override { enabledDuringTick = m_context.timers.Timer3.enabled() ? 1 : 0; }
        // Stays -1 if the step is never called.
        int enabledDuringTick = -1;
    } probe(context);
    TableSteps probed{transfer, talk,  motion, peeks, chips,    indicator, changeLogout,
                      boards,   probe, cards,  hand,  showdown, seats,     reset};
    TableTick probedTick(context, probed);
    // Called directly, because Timer3's handler is bound to the fixture's tick and not to
    // probedTick.
    probedTick.onTimer();
    EXPECT_EQ(probe.enabledDuringTick, 0);
    EXPECT_TRUE(timers.Timer3.enabled());
}

// The throwing step is logged and the tick carries on with the remaining steps, then enables
// Timer3 again.
TEST_F(TickRig, FailingStepIsSkipped)
{
    log.throwAt = "AmPeekReport";
    timers.Timer3.tick();
    EXPECT_EQ(log.entries, kWorkingTick);
    EXPECT_TRUE(timers.Timer3.enabled());
}

struct DispatchRow
{
    const char* command;
    // Same list as kWorkingTick plus this step and its requests, or kWorkingTick alone when there
    // is no branch.
    const char* step;                // nullptr: no branch
    std::vector<std::string> then{}; // the requests the step makes: its acknowledgement and more
};

TEST_F(TickRig, HandDispatchBranches)
{
    // HandCommand values and the HandFlow or Showdown method the tick calls after turnFlag; "0",
    // "2", empty and non-numeric values call nothing, while "15x" reads as 15 from its leading
    // digits and so deals.
    const DispatchRow rows[] = {{"1", "newHand", {"push1", "push10"}},
                                {"5", "showdownStart", {"push1"}},
                                {"15", "deal", {"push1"}},
                                {"90", "flopShown", {"push1"}},
                                {"91", "turnShown", {"push1"}},
                                {"92", "riverShown", {"push1"}},
                                {"99", "clearTable", {"push1"}},
                                {"0", nullptr},
                                {"2", nullptr},
                                {"", nullptr},
                                {"abc", nullptr},
                                {"15x", "deal", {"push1"}}};
    for (const auto& row : rows) {
        reply.set(field::HandCommand, row.command);
        setReply(reply);
        // Cleared on each row, so every row is compared against one tick only.
        log.entries.clear();
        timers.Timer3.tick();
        std::vector<std::string> expected = kWorkingTick;
        if (row.step) expected.push_back(row.step);
        expected.insert(expected.end(), row.then.begin(), row.then.end());
        EXPECT_EQ(log.entries, expected) << row.command;
    }
}

// With TableActive 0 nothing happens at all: no request and no step, and TickCount, HandDealt and
// MotionHold keep their values over five ticks.
TEST_F(TickRig, TableActiveZeroDoesNothingAtAll)
{
    state.TableActive = 0;
    state.DealSeen = 0;
    state.HandDealt = 1;
    state.TickCount = 3;
    for (int i = 0; i < 5; ++i)
        timers.Timer3.tick();
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(state.TickCount, 3);
    EXPECT_EQ(state.HandDealt, 1);
    EXPECT_EQ(state.MotionHold, 0);
}

struct IntervalRow
{
    const char* field185;
    // Tick numbers, counted from 1, on which a pull request was logged.
    std::vector<int> pullTicks; // which of ticks 1..7 pull
};

// The pull interval comes from field 185 of the pulled record: "3" gives a pull followed by two
// idle ticks (1, 4, 7), while "0", empty or non-numeric fall back to pulling on every tick.
TEST_F(TickRig, PullIntervalFromField185)
{
    const IntervalRow rows[] = {{"3", {1, 4, 7}},
                                {"0", {1, 2, 3, 4, 5, 6, 7}},
                                {"", {1, 2, 3, 4, 5, 6, 7}},
                                {"x", {1, 2, 3, 4, 5, 6, 7}},
                                {"2", {1, 3, 5, 7}}};
    for (const auto& row : rows) {
        // Reset on every row, because the previous row's interval and count remain in state.
        state.PullInterval = 1;
        state.TickCount = 0;
        reply.set(field::PullInterval, row.field185);
        setReply(reply);
        std::vector<int> pulled;
        for (int t = 1; t <= 7; ++t) {
            const int before = countOf("pull");
            timers.Timer3.tick();
            // A pull is found by a rise in the pull count during this tick.
            if (countOf("pull") > before) pulled.push_back(t);
        }
        EXPECT_EQ(pulled, row.pullTicks) << row.field185;
    }
}

// The first pull waits for PullInterval ticks: ticks 1 to 4 only raise TickCount, and the fifth
// pulls and sets it back to 0.
TEST_F(TickRig, FirstPullWaitsForTheLobbysInterval)
{
    state.PullInterval = 5;
    for (int t = 1; t <= 4; ++t)
        timers.Timer3.tick();
    EXPECT_EQ(countOf("pull"), 0);
    EXPECT_EQ(state.TickCount, 4);
    timers.Timer3.tick();
    EXPECT_EQ(countOf("pull"), 1);
    EXPECT_EQ(state.TickCount, 0);
}

// Until a deal has been seen, a tick clears HandDealt and sets MotionHold; once DealSeen is 1 both
// are left alone. PullInterval 5 keeps these ticks from pulling.
TEST_F(TickRig, BeforeTheFirstDealMotionStaysIdle)
{
    state.PullInterval = 5;
    state.DealSeen = 0;
    state.HandDealt = 1;
    timers.Timer3.tick();
    EXPECT_EQ(state.HandDealt, 0);
    EXPECT_EQ(state.MotionHold, 1);

    state.DealSeen = 1;
    state.HandDealt = 1;
    state.MotionHold = 0;
    timers.Timer3.tick();
    EXPECT_EQ(state.HandDealt, 1);
    EXPECT_EQ(state.MotionHold, 0);
}

TEST_F(TickRig, SeatedAcknowledgementOnlyWhileSeatedAndNotYetOne)
{
    struct Row
    {
        int seated;
        const char* field186;
        bool pushes;
    } rows[] = {{1, "0", true}, {1, "", true}, {1, "1", false}, {0, "0", false}};
    for (const auto& row : rows) {
        // Clears the URLs recorded so far, so each row counts only its own pushes.
        push.clear();
        state.SeatedFlag = row.seated;
        reply.set(field::SeatedAck, row.field186);
        setReply(reply);
        timers.Timer3.tick();
        ASSERT_EQ(push.urls().size(), row.pushes ? 1u : 0u) << row.seated << row.field186;
        if (row.pushes) {
            EXPECT_EQ(test::pushedChannel(push.urls()[0]), channel::SeatedAck);
            EXPECT_EQ(test::pushedValue(push.urls()[0]), "1");
        }
    }
}

TEST_F(TickRig, OverviewAndMonitorOnlyWhenShown)
{
    struct Row
    {
        bool lobbyVisible;
        bool monitorVisible;
        int overviewRequests;
        bool monitorStep;
    } rows[] = {
        {false, false, 0, false}, {true, false, 8, false}, {false, true, 8, true}, {true, true, 8, true}};
    for (const auto& row : rows) {
        log.entries.clear();
        lobby.visible = row.lobbyVisible;
        lobby.tableListVisible = true;
        form[controls::TableMonitor].visible = row.monitorVisible;
        timers.Timer3.tick();
        EXPECT_EQ(countOf("overview"), row.overviewRequests);
        EXPECT_EQ(countOf("AMPstatusUpdate"), row.monitorStep ? 1 : 0);
    }
}

// A visible lobby gets its table list shown once; on the next tick the list counts as shown and is
// not shown again.
TEST_F(TickRig, LobbysTableListIsShownWhenHidden)
{
    lobby.visible = false;
    timers.Timer3.tick();
    EXPECT_EQ(lobby.tableListShows, 0);
    lobby.visible = true;
    timers.Timer3.tick();
    EXPECT_EQ(lobby.tableListShows, 1);
    timers.Timer3.tick();
    EXPECT_EQ(lobby.tableListShows, 1);
}

// Faces are drawn only once FaceCounter has reached 30; at 29 this tick neither draws them nor
// changes the counter.
TEST_F(TickRig, FacesEveryThirtySeconds)
{
    state.FaceCounter = 29;
    timers.Timer3.tick();
    EXPECT_EQ(countOf("AmPokerFaces"), 0);
    EXPECT_EQ(state.FaceCounter, 29);
    state.FaceCounter = 30;
    timers.Timer3.tick();
    EXPECT_EQ(countOf("AmPokerFaces"), 1);
    EXPECT_EQ(state.FaceCounter, 0);
}

TEST_F(TickRig, WorkingTickHidesTheBetWarnings)
{
    form[controls::LimitWarningMinimum].visible = true;
    form[controls::LimitWarningMaximum].visible = true;
    // Interval 2 makes the first tick a counting tick without a pull; the second tick pulls and
    // hides both bet warnings.
    state.PullInterval = 2;
    timers.Timer3.tick();
    EXPECT_TRUE(form[controls::LimitWarningMinimum].visible); // only counted
    timers.Timer3.tick();
    EXPECT_FALSE(form[controls::LimitWarningMinimum].visible);
    EXPECT_FALSE(form[controls::LimitWarningMaximum].visible);
}

// An empty pull reply is a failure: the fault window is shown and PullInterval drops to 0, the
// record keeps its old Action, and the steps still run as in a working tick.
TEST_F(TickRig, FailedPullRunsTheStepsOnTheOldRecord)
{
    record.set(field::Action, "old");
    pull.setFallback("");
    timers.Timer3.tick();
    EXPECT_EQ(log.entries, kWorkingTick);
    EXPECT_EQ(record[field::Action], "old");
    EXPECT_TRUE(fault.shown());
    EXPECT_EQ(state.PullInterval, 0);
}

TEST_F(TickRig, DataTableUDRunsTheDisplayStepsWithoutPulling)
{
    // Runs only the six display steps from AmMessageBlockMT to AmTableChangeLogout, with no
    // request and no AmMajorTransfer.
    tick.DataTableUD();
    const std::vector<std::string> expected = {"AmMessageBlockMT",   "AmTableVisualMov",
                                               "AmPeekReport",       "AmChipViewUpdate",
                                               "AmLastBetUserMoney", "AmTableChangeLogout"};
    EXPECT_EQ(log.entries, expected);
}

// AmMajorTransfer copies the pulled fields into TransferValues: HandCommand as an int and the rest
// as text; SponsorMedia + 4 lands at index 4, so the sponsor fields are consecutive, and fields
// without a member of their own go into values.other by field number.
TEST_F(TickRig, MajorTransferCopiesTheWorkingValues)
{
    reply.set(field::HandCommand, "15")
        .set(field::Chips, "900")
        .set(field::Flop, "AS2C3D")
        .set(field::Turn, "4H")
        .set(field::River, "5S")
        .set(field::HoleCards, "KDKH")
        .set(field::Pot, "120");
    reply.set(field::MinimumBet, "10")
        .set(field::MaximumBet, "0")
        .set(field::ToCall, "20")
        .set(field::SponsorMedia, "m1")
        .set(field::SponsorMedia + 4, "m5")
        .set(field::SponsorVideo, "video")
        .set(60, "sixty");
    reply.set(field::LiveDealer, "1");
    setReply(reply);
    timers.Timer3.tick();
    EXPECT_EQ(values.HandCommand, 15);
    EXPECT_EQ(values.MyChips, "900");
    EXPECT_EQ(values.Flop, "AS2C3D");
    EXPECT_EQ(values.Turn, "4H");
    EXPECT_EQ(values.River, "5S");
    EXPECT_EQ(values.HoleCards, "KDKH");
    EXPECT_EQ(values.Pot, "120");
    EXPECT_EQ(values.MinBet, "10");
    EXPECT_EQ(values.MaxBet, "0");
    EXPECT_EQ(values.ToCall, "20");
    EXPECT_EQ(values.SponsorMedia[0], "m1");
    EXPECT_EQ(values.SponsorMedia[4], "m5");
    EXPECT_EQ(values.other.at(12), "video");
    EXPECT_EQ(values.other.at(60), "sixty");
    // LiveDealer "1" sets the flag and shows the marker.
    EXPECT_EQ(state.LiveDealerFlag, 1);
    EXPECT_TRUE(form[controls::LiveDealerMarker].visible);

    // Any other LiveDealer value, empty and "2" included, hides the marker again.
    for (const char* off : {"0", "", "2"}) {
        reply.set(field::LiveDealer, off);
        setReply(reply);
        timers.Timer3.tick();
        EXPECT_FALSE(form[controls::LiveDealerMarker].visible) << off;
    }
}

} // namespace
} // namespace vantor
