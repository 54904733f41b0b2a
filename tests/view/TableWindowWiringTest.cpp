/*
 * Drives a fully wired table window through scripted pull and push connections to check what
 * pulled records do end to end. It covers the board stage and its images, the thirteen-second
 * showdown with its panels, pushes and hand history, the chip clear request, and where the history
 * window opens. WiredTable logs the player in at seat 3 and keeps a resting reply as the fallback.
 * Each test copies that reply, changes a few fields and feeds it through pull(), which answers
 * exactly one Timer3 tick. Pushes the window sends are read back per channel, which is how
 * acknowledgements are counted across repeated pulls.
 */
#include "protocol/PushChannels.h"
#include "support/FixedClock.h"
#include "support/PushUrl.h"
#include "support/RecordReply.h"
#include "support/WindowRig.h"
#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
#include "table/chips/ChipStacksDrawing.h"
#include "table/showdown/ShowdownControls.h"

#include <gtest/gtest.h>

#include <ctime>

namespace vantor {
namespace {

using test::RecordReply;

using test::FixedClock;

// A logged-in table window on scripted connections whose tick pulls on every timer event; the
// replies are records whose command fields rest (no hand command, no turn, no talk, no logout,
// no chip refresh) unless a test sets them.
struct WiredTable
{
    // The lobby and login values are attached before load(), and seat 3 is written into the record
    // before DataLogIN(), which turns the plates around that seat; PullInterval 1 and DealSeen 1
    // then make every Timer3 tick pull.
    WiredTable()
    {
        window.attachLobby(&lobby);
        window.link().setLogin(LoginValues::fromKey("7", "pn", "pp", "10.0.0.9/QFX003-00300"));
        window.load();
        rest(reply);
        window.record().set(field::OwnSeat, "3");
        window.DataLogIN();
        window.state().PullInterval = 1;
        window.state().DealSeen = 1;
    }
    // Sets the named command fields to rest values (hand command 0, chip refresh 0, stage 1,
    // interval 1) and five further fields by number to 0, so a reply built on it triggers nothing
    // unless a test overrides a field.
    static void rest(RecordReply& r)
    {
        r.set(field::HandCommand, "0")
            .set(field::OwnSeat, "3")
            .set(field::ChipRefresh, "0")
            .set(field::PullInterval, "1")
            .set(field::BoardStage, "1");
        for (const int idle : {158, 159, 161, 170, 189})
            r.set(idle, "0");
    }
    // One working tick on `next`, then on the resting reply for every later pull.
    void pull(const RecordReply& next)
    {
        // reply() answers only the next pull; setFallback answers every pull after it, so a later
        // Timer3 tick without pull() gets the resting reply as it stood at this call.
        pullConnection.reply(next.text());
        pullConnection.setFallback(reply.text());
        window.timers().Timer3.tick();
    }
    // The pushes so far on a channel, by value.
    std::vector<std::string> pushes(int channel) const
    {
        // Each push is a URL; the test helpers pick its channel and value out, so the list keeps
        // the order the pushes were sent in.
        std::vector<std::string> values;
        for (const std::string& url : pushConnection.urls())
            if (test::pushedChannel(url) == channel) values.push_back(test::pushedValue(url));
        return values;
    }
    WindowModel& form() { return window.form(); }

    RecordReply reply;
    test::TempFolder folder;
    test::FakeConnection pullConnection;
    test::FakeConnection pushConnection{"DONE UL"};
    test::FakeConnection lobbyConnection;
    test::RecordingSoundPlayer player;
    test::FakeLobby lobby;
    FixedClock clock;
    // Members are built in declaration order, so the connections, player, folder and clock
    // declared above exist before the window that takes them.
    TableWindow window{pullConnection, pushConnection, lobbyConnection, player, ProgramFolder(folder.path()),
                       &clock};
};

// Maps a card code to the picture the window uses; the dereference assumes the code has a picture
// index.
std::string pictureOf(const std::string& code)
{
    return cardPicture(*cardPictureIndex(code));
}

struct StageCase
{
    const char* field160;
    int boardShown;
    int markersShown;
    int stage;
};

TEST(BoardWiringTest, PulledStageShowsTheBoardImages)
{
    // For stages 2 to 4 the cases show stage + 1 board cards and stage - 1 markers, so stage 4
    // shows all five cards and three markers; stage 1 shows none.
    const StageCase cases[] = {{"2", 3, 1, 2}, {"3", 4, 2, 3}, {"4", 5, 3, 4}, {"1", 0, 0, 1}};
    for (const auto& c : cases) {
        WiredTable table;
        RecordReply next = table.reply;
        next.set(field::BoardStage, c.field160);
        table.pull(next);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(table.form()[controls::at(controls::BoardCards, i)].visible, i < c.boardShown)
                << c.field160 << " board " << i;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(table.form()[WindowModel::indexed("Image20", i)].visible, i < c.markersShown)
                << c.field160 << " marker " << i;
        EXPECT_EQ(table.window.state().BoardStage, c.stage) << c.field160;
    }
}

TEST(BoardWiringTest, UnknownStageKeepsTheBoardAndStage)
{
    WiredTable table;
    RecordReply river = table.reply;
    river.set(field::BoardStage, "4");
    table.pull(river);
    // Zero, empty and 5 lie outside 1 to 4: each is ignored, so the fifth card stays visible and
    // BoardStage stays 4.
    for (const char* other : {"0", "", "5"}) {
        RecordReply next = table.reply;
        next.set(field::BoardStage, other);
        table.pull(next);
        EXPECT_EQ(table.window.state().BoardStage, 4) << other;
        EXPECT_TRUE(table.form()["Image2(4)"].visible) << other;
    }
}

// A showdown as the room server sends it to the player in seat 3: nines full of kings for seat 3
// (this player) against aces up for seat 5, on the board KH 9S 2C 9D 4H. Field 203 (seat 1, not
// shown) carries the hand's tag.
RecordReply showdownRecord(const RecordReply& resting, const std::string& winners)
{
    RecordReply r = resting;
    r.set(field::HandCommand, "5")
        .set(field::Flop, "KH9S2C")
        .set(field::Turn, "9D")
        .set(field::River, "4H")
        .set(field::HoleCards, "9HKD")
        .set(field::BoardStage, "4")
        .set(field::Pot, "240")
        .set(field::Winners, winners)
        .set(field::SeatNames + 2, "Alice")
        .set(field::SeatNames + 4, "Bob")
        .set(field::SeatShownCards, "0017")
        .set(field::SeatShownCards + 2, "9HKD")
        .set(field::SeatShownCards + 4, "ASAC")
        .set(field::Evaluations, "069345289\\K:Full House9HKDKH9S2C9D4H-"
                                 "02145213A\\9\\K:Two PairASACKH9S2C9D4H-");
    return r;
}

// Pulls the showdown record once; later pulls bring the same record with the hand command
// acknowledged, as the server keeps it until it clears the table.
void startShowdown(WiredTable& table, const std::string& winners)
{
    const RecordReply record = showdownRecord(table.reply, winners);
    table.reply = record;
    table.reply.set(field::HandCommand, "0");
    table.pull(record);
}

TEST(ShowdownWiringTest, ShowdownRunsItsThirteenSecondsThroughTheWindow)
{
    WiredTable table;
    // GameKind C selects the cash winner picture checked at the end; left unset it gives the
    // practice picture, as the second-winner test shows.
    table.window.state().GameKind = "C";
    startShowdown(table, "Winners List: Seat 3 240 Chips");
    Timer& showdownTimer = table.window.timers().ShowdownTimer;
    EXPECT_TRUE(showdownTimer.enabled());
    EXPECT_EQ(table.pushes(1), std::vector<std::string>{"0"}); // the hand command acknowledged
    EXPECT_TRUE(table.form()[showdown::EvaluationPanel].visible);
    EXPECT_TRUE(table.form()[showdown::winnerHighlight(4)].visible); // own seat: position 4

    // The winning five in the order both the panel and the history show them.
    const std::vector<std::string> five = {"9S", "9D", "9H", "KH", "KD"};
    // Each turn is one second of the sequence followed by a resting pull, so the test also checks
    // that pulls during the showdown neither restart it nor add pushes or history rows.
    for (int second = 1; second <= 13; ++second) {
        showdownTimer.tick();
        if (second == 1) {
            for (int slot = 0; slot < 5; ++slot) {
                const Control& card = table.form()[showdown::panelCard(slot)];
                EXPECT_TRUE(card.visible) << slot;
                EXPECT_EQ(card.picture, pictureOf(five[static_cast<std::size_t>(slot)])) << slot;
            }
        }
        if (second == 6) {
            EXPECT_EQ(table.form()[showdown::PotLabel].text, "SEAT");
        }
        table.pull(table.reply); // the tick keeps pulling while the showdown runs
    }
    // After the thirteenth tick the timer has stopped itself and the sequence counter is back at
    // 0.
    EXPECT_FALSE(showdownTimer.enabled());
    EXPECT_EQ(table.window.steps().showdown.sequence().ShowdownTick, 0);
    EXPECT_TRUE(table.form()[showdown::WinnersPanel].visible);
    EXPECT_FALSE(table.form()[showdown::EvaluationPanel].visible);
    // The winners line carries the pot, the name from seat 3's name field, and the seat number.
    EXPECT_EQ(table.form()[showdown::WinnersText].text, "240        Alice             3");
    EXPECT_EQ(table.form()[showdown::WinnerPicture].picture, "winner/cash");

    // The hand is in the history window, once.
    const HandHistory& history = table.window.historyWindow().history();
    const std::vector<std::string> board = {"KH", "9S", "2C", "9D", "4H"};
    // Row 1 holds the hand: fields 1 to 5 the board in deal order, 8 to 12 and 15 to 19 the
    // winning five, 13 and 14 the own hole cards.
    for (int f = 1; f <= 5; ++f)
        EXPECT_EQ(history.field(1, f), board[static_cast<std::size_t>(f - 1)]) << f;
    for (int f = 8; f <= 12; ++f)
        EXPECT_EQ(history.field(1, f), five[static_cast<std::size_t>(f - 8)]) << f;
    EXPECT_EQ(history.field(1, 13), "9H");
    EXPECT_EQ(history.field(1, 14), "KD");
    for (int f = 15; f <= 19; ++f)
        EXPECT_EQ(history.field(1, f), five[static_cast<std::size_t>(f - 15)]) << f;
    EXPECT_EQ(history.field(1, 41), "Full HouseWINNER");
    EXPECT_EQ(history.field(1, 42), "Full House");
    EXPECT_EQ(history.field(1, 46), "240");
    // Field 47 joins board, hole cards and five with dashes, the hole cards and five appearing
    // twice.
    EXPECT_EQ(history.field(1, 47), "KH9S2C9D4H-9HKD-9S9D9HKHKD-9HKD-9S9D9HKHKD");
    // An empty row 2 shows the repeated pulls did not record the hand again.
    EXPECT_TRUE(history.field(2, 47).empty());

    // This player won first: the cards were shown to the table once.
    EXPECT_EQ(table.pushes(6), std::vector<std::string>{"S"});
    // Still one acknowledgement on channel 1 after every pull of the loop.
    EXPECT_EQ(table.pushes(1), std::vector<std::string>{"0"});
}

// The light on the seat to act goes out when the showdown starts and stays out while the server
// still names a seat, until the next hand.
TEST(ShowdownWiringTest, ShowdownPutsTheTurnLightOut)
{
    WiredTable table;
    RecordReply acting = table.reply;
    acting.set(field::SeatToAct, "5"); // two seats after this player's seat 3: position 6
    table.pull(acting);
    const WindowModel& form = table.form();
    // Before the showdown the table picture is variant 7 and frame 6 is lit, so the later checks
    // see a real change.
    ASSERT_EQ(form[handctl::TablePicture].picture, form[handctl::at(handctl::TableVariants, 7)].picture);
    ASSERT_TRUE(form[handctl::at(handctl::HighlightFrames, 6)].visible);

    // The resting reply keeps naming a seat to act, 5 and then 7, yet the light must stay out.
    table.reply.set(field::SeatToAct, "5");
    startShowdown(table, "Winners List: Seat 3 240 Chips");
    table.reply.set(field::SeatToAct, "7");
    table.pull(table.reply);
    EXPECT_EQ(form[handctl::TablePicture].picture, form[handctl::at(handctl::TableVariants, 0)].picture);
    for (int p = 0; p < 9; ++p)
        EXPECT_FALSE(form[handctl::at(handctl::HighlightFrames, p)].visible) << p;
}

TEST(ShowdownWiringTest, SecondWinnerDoesNotShowTheCards)
{
    WiredTable table;
    // Seat 5 is named first, so this player wins second and shows no cards; GameKind is left
    // unset, which gives the practice picture.
    startShowdown(table, "Winners List: Seat 5 120 Chips,Seat 3 120 Chips");
    for (int second = 1; second <= 13; ++second)
        table.window.timers().ShowdownTimer.tick();
    EXPECT_TRUE(table.pushes(6).empty());
    EXPECT_EQ(table.form()[showdown::WinnerPicture].picture, "winner/practice");
    const HandHistory& history = table.window.historyWindow().history();
    EXPECT_EQ(history.field(1, 13), "AS"); // the first winner's hole cards
    EXPECT_EQ(history.field(1, 15), "AS");
    EXPECT_EQ(history.field(1, 17), "9S");
    EXPECT_EQ(history.field(1, 19), "KH");
    // Field 42 takes the first winner's hand name and field 43 the second's.
    EXPECT_EQ(history.field(1, 42), "Two Pair");
    EXPECT_EQ(history.field(1, 43), "Full House");
    // Panel row 2 shows the second winner's five.
    EXPECT_EQ(table.form()[showdown::panelCard(5)].picture, pictureOf("9S"));
}

TEST(ShowdownWiringTest, FoldedOwnHandIsMarkedInTheHistory)
{
    WiredTable table;
    // The fold is marked before the showdown starts, so the first tick writes FOLDED after the own
    // hand name instead of WINNER.
    table.window.steps().showdown.ownHandFolded();
    startShowdown(table, "Winners List: Seat 5 240 Chips");
    table.window.timers().ShowdownTimer.tick();
    EXPECT_EQ(table.window.historyWindow().history().field(1, 41), "Full HouseFOLDED");
}

TEST(ShowdownWiringTest, NewHandResetsTheShowdownAndTheBoardStage)
{
    WiredTable table;
    startShowdown(table, "Winners List: Seat 3 240 Chips");
    table.window.timers().ShowdownTimer.tick();
    ASSERT_EQ(table.window.state().BoardStage, 4);
    // Called after one second, it puts the stage back to 1 and clears what the showdown showed.
    table.window.steps().showdown.resetForNewHand();
    EXPECT_EQ(table.window.state().BoardStage, 1);
    EXPECT_FALSE(table.window.timers().ShowdownTimer.enabled());
    EXPECT_FALSE(table.form()[showdown::EvaluationPanel].visible);
    EXPECT_FALSE(table.form()[showdown::ProgressBoard].visible);
    EXPECT_EQ(table.form()[showdown::resultLine(1)].text, "Resolving Cards");
}

TEST(ShowdownWiringTest, LeaveControlIsOfferedUntilTheEighthSecond)
{
    WiredTable table;
    startShowdown(table, "Winners List: Seat 5 240 Chips");
    Control& leave = table.form()[controls::CountdownPanel];
    EXPECT_TRUE(leave.visible);
    EXPECT_TRUE(leave.enabled);
    // By the eighth tick the countdown control is both hidden and disabled.
    for (int second = 1; second <= 8; ++second)
        table.window.timers().ShowdownTimer.tick();
    EXPECT_FALSE(leave.visible);
    EXPECT_FALSE(leave.enabled);
}

TEST(ShowdownWiringTest, LeavingByTheCountdownStopsTheSequence)
{
    WiredTable table;
    // The lobby starts hidden so its shows counter proves that leaving brought it up.
    table.lobby.visible = false;
    startShowdown(table, "Winners List: Seat 5 240 Chips");
    for (int second = 1; second <= 3; ++second)
        table.window.timers().ShowdownTimer.tick();
    // Clicked at second 3, it stops the timer and clears the tick, so the remaining seconds never
    // run.
    table.form().events->click(controls::CountdownPanel);
    EXPECT_FALSE(table.window.timers().ShowdownTimer.enabled());
    EXPECT_EQ(table.window.steps().showdown.sequence().ShowdownTick, 0);
    EXPECT_EQ(table.lobby.shows, 1);
}

TEST(ChipWiringTest, ClearRequestClearsAndAcknowledgesOnce)
{
    WiredTable table;
    // The board and Image1(2) are made visible by hand so the clear has something to hide.
    for (int i = 0; i < 5; ++i)
        table.form()[controls::at(controls::BoardCards, i)].visible = true;
    table.form()["Image1(2)"].visible = true;
    RecordReply next = table.reply;
    next.set(field::ChipRefresh, "2").set(field::SeatLastBets + 2, "350").set(field::Pot, "1200");
    next.set(field::BoardStage, "0"); // no stage: only the clear hides the board
    // The fallback also gets stage 0, so the second pull does not bring the board back.
    table.reply.set(field::BoardStage, "0");
    table.pull(next);
    table.pull(table.reply); // the server has taken the acknowledgement

    // One "0" on the chip refresh channel across both pulls: the request is acknowledged once.
    EXPECT_EQ(table.pushes(channel::ChipRefresh), std::vector<std::string>{"0"});
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(table.form()[controls::at(controls::BoardCards, i)].visible) << i;
    EXPECT_FALSE(table.form()["Image1(2)"].visible);
    // The clear leaves MotionHold at 1.
    EXPECT_EQ(table.window.state().MotionHold, 1);
    // Seat 3 sits at position 4 (base 35): 350 as chips 3, 5, 0.
    const int base = ChipStacksDrawing::groupBase(4);
    for (int j = 0; j < 3; ++j) {
        const Control& chip = table.form()[ChipStacksDrawing::chipImage(base + j)];
        EXPECT_TRUE(chip.visible) << j;
        // Each digit character of "350" minus '0' selects the chip picture for that digit.
        EXPECT_EQ(chip.picture, ChipStacksDrawing::chipPicture("350"[j] - '0')) << j;
    }
    // The pot of 1200 has four digits, so the fourth pot image, PotBase + 3, is shown.
    EXPECT_TRUE(table.form()[ChipStacksDrawing::chipImage(ChipStacksDrawing::PotBase + 3)].visible);
}

TEST(ChipWiringTest, RestingRequestTouchesNothing)
{
    WiredTable table;
    table.form()[ChipStacksDrawing::chipImage(0)].visible = true;
    // Chip refresh 0 in the resting reply sends no push and leaves an already visible chip alone.
    table.pull(table.reply);
    EXPECT_TRUE(table.pushes(channel::ChipRefresh).empty());
    EXPECT_TRUE(table.form()[ChipStacksDrawing::chipImage(0)].visible);
}

TEST(ChipWiringTest, EveryChipImageHasAPlaceOnTheTable)
{
    WiredTable table;
    // Every chip image needs a positive width and left and must end within the narrow table width
    // and the table height.
    for (int i = 0; i < ChipStacksDrawing::ChipImages; ++i) {
        const Twips& place = table.form()[ChipStacksDrawing::chipImage(i)].place;
        EXPECT_GT(place.width, 0) << i;
        EXPECT_GT(place.left, 0) << i;
        EXPECT_LE(place.left + place.width, tablesize::Narrow) << i;
        EXPECT_LE(place.top + place.height, tablesize::Height) << i;
    }
}

TEST(HistoryWiringTest, MenuOpensTheHistoryBesideTheTable)
{
    WiredTable table;
    table.form().place = Twips{600, 300, 19410, 10860};
    table.form().events->click(Showdown::HistoryMenuItem);
    const WindowModel& history = table.window.historyWindow().window();
    EXPECT_EQ(history.name(), "Form10");
    EXPECT_TRUE(history.visible);
    // The history window opens to the right of the table, at its left plus 15420, the width the
    // table takes when its narrow arrow shows; same top, 30 less tall.
    EXPECT_EQ(history.place.left, 600 + 15420);
    EXPECT_EQ(history.place.top, 300);
    EXPECT_EQ(history.place.height, 10860 - 30);
    EXPECT_EQ(table.form()[Showdown::HistoryMenuItem].text, "&Hand History");
}

} // namespace
} // namespace vantor
