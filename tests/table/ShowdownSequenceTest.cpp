/*
 * Drives ShowdownSequence through start() and its timer ticks. It uses a window model of table
 * controls, a hand-history window and a host that records calls. start() reads the record's
 * winners field, fills the winners text and panel rows, resets the betting displays and pushes to
 * the host. Each tick(boardStage, gameKind) advances ShowdownTick and changes the table at fixed
 * ticks; at tick 13 the counter returns to 0 and the timer is switched off. Shown seat cards are
 * resolved into panel cards and a history record once, and resetForNewHand clears that so they can
 * be resolved again. parseWinners is tested on its own against raw winners fields.
 */
#include "table/showdown/ShowdownSequence.h"
#include "support/FixedClock.h"
#include "table/chips/ChipStacksDrawing.h"
#include "table/showdown/ShowdownControls.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using namespace showdown;

using test::FixedClock;

// Stands in for the table host: each push is stored as the channel and the record value that was
// current at that moment, and the other callbacks are counted.
class RecordingHost : public ShowdownHost
{
public:
    explicit RecordingHost(const TableRecord& record) : m_record(record) {}
    void push(int channel) override
    {
        // Channel 1 is read back from the hand command field and channel 6 from the action field,
        // the only channels these tests expect.
        const int fieldOfChannel = channel == 1 ? field::HandCommand : channel == 6 ? field::Action : -1;
        pushes.push_back({channel, m_record[fieldOfChannel]});
    }
    void setShowdownTimer(bool enabled) override { timerOn = enabled; }
    void resetActionDisplays() override { ++actionResets; }
    void suspendActionIndicator() override { ++indicatorHolds; }
    void showLeaveButtons() override { ++leaveShown; }
    void disableLeave() override { ++leaveDisabled; }
    void hideFoldLabels() override { ++foldLabelsHidden; }

    std::vector<std::pair<int, std::string>> pushes;
    bool timerOn = false;
    int actionResets = 0, indicatorHolds = 0, leaveShown = 0, leaveDisabled = 0, foldLabelsHidden = 0;

private:
    // Refers to the fixture's record, which is declared before the host and so outlives it.
    const TableRecord& m_record;
};

// "Winners List", two characters, then entries of five characters, the seat digit, a
// separator, the amount, a blank and "Chips".
std::string winnersField(const std::vector<std::pair<int, std::string>>& winners,
                         const std::string& tail = "")
{
    std::string text = "Winners List: ";
    // Example: {{3,"750"},{5,"750"}} gives "Winners List: Seat 3:750 Chips,Seat 5:750 Chips".
    for (std::size_t i = 0; i < winners.size(); ++i)
        text += (i ? "," : "") + std::string("Seat ") + std::to_string(winners[i].first) + ":" +
                winners[i].second + " Chips";
    return text + tail;
}

std::string entry(const std::string& body, const std::string& owner)
{
    // The owner cards tie an evaluation entry to the seat or hole cards that match them; the fixed
    // trailer follows.
    return body + owner + "0912345678-";
}

class ShowdownTest : public ::testing::Test
{
protected:
    // Members are initialised in declaration order, which puts record, table, cards and clock
    // before the history, the host and the sequence that take references to them.
    ShowdownTest()
        : table("Form1", "", {}), history(cards, clock), host(record),
          showdown(record, table, history, cards, host)
    {
        // Label2(9) is the pot label, where the ticks write their status words.
        table.add("Label2(9)", ControlKind::Label, {}, "$ 0");
        table.add("Picture16", ControlKind::Picture, {}).visible = false;
        table.add("Image35", ControlKind::Picture, {});
        for (int i = 0; i < 6; ++i)
            table.add(actionButton(i), ControlKind::Picture, {});
        for (int p = 0; p < 9; ++p) {
            table.add(betLabel(p), ControlKind::Label, {}).visible = false;
            table.add(highlightFrame(p), ControlKind::Shape, {});
            table.add(seatCard1(p), ControlKind::Picture, {});
            table.add(seatCard2(p), ControlKind::Picture, {});
        }
        // Adds the controls that the sequence and the chip drawing look up by name before any
        // start.
        ShowdownSequence::addControls(table);
        ChipStacksDrawing::addControls(table);

        // Hand command "5" lets start's overwrite with "0" be seen.
        record.set(field::HandCommand, "5");
        record.set(field::OwnSeat, "3");
        record.set(field::Pot, "1500");
        record.set(field::Flop, "KH9S2C");
        record.set(field::Turn, "9D");
        record.set(field::River, "4H");
        record.set(field::HoleCards, "QCJD");
        for (int seat = 1; seat <= 9; ++seat)
            record.set(field::SeatNames + seat - 1, "Player" + std::to_string(seat));
        // Seat fields are indexed from seat 1 at offset 0, so seat 3 is +2.
        record.set(field::SeatShownCards + 2, "9HKD"); // seat 3
        record.set(field::SeatShownCards + 4, "AHAD"); // seat 5
        // The owners match seat 3's shown cards, seat 5's shown cards and the player's hole cards,
        // in that order.
        record.set(field::Evaluations, entry("KEY000019\\K Full House", "9HKD") +
                                           entry("KEY00002A\\9\\K Two Pair", "AHAD") +
                                           entry("KEY000039\\K\\Q\\J One Pair", "QCJD"));
    }

    // The defaults are board stage 4 and game kind "C". Other tests pass stage 2 or 3, or kind
    // "P".
    void runTicks(int count, int boardStage = 4, const char* gameKind = "C")
    {
        for (int i = 0; i < count; ++i)
            showdown.tick(boardStage, gameKind);
    }
    // Lists each visible panel card as "index=picture ".
    std::string panelCards() const
    {
        std::string shown;
        for (int i = 0; i < ShowdownSequence::PanelCards; ++i)
            if (table[panelCard(i)].visible)
                shown += std::to_string(i) + "=" + table[panelCard(i)].picture + " ";
        return shown;
    }
    std::string historyCards(int from, int to) const
    {
        std::string shown;
        for (int i = from; i <= to; ++i) {
            const Control& image = history.window()[HandHistoryWindow::cardImage(i)];
            // substr(5) drops the five-character "card/" prefix so only the number is compared; a
            // hidden image shows ".".
            shown += image.visible ? image.picture.substr(5) : std::string(".");
            shown += ' ';
        }
        return shown;
    }
    std::string highlights() const
    {
        std::string shown;
        for (int p = 0; p < 9; ++p)
            shown += table[winnerHighlight(p)].visible ? '1' : '0';
        return shown;
    }

    TableRecord record;
    WindowModel table;
    CardLookup cards;
    FixedClock clock;
    HandHistoryWindow history;
    RecordingHost host;
    ShowdownSequence showdown;
};

TEST_F(ShowdownTest, FirstWinnerPushesShowCardsOnceAtTheStart)
{
    record.set(field::Winners, winnersField({{3, "1500"}}));
    showdown.start();
    // The own seat 3 is the first winner, so start pushes the hand command 0 on channel 1 and then
    // "S" on channel 6.
    EXPECT_EQ(host.pushes, (std::vector<std::pair<int, std::string>>{{1, "0"}, {6, "S"}}));
    runTicks(13);
    // The ticks after start push nothing more.
    EXPECT_EQ(host.pushes.size(), 2u) << "the timer pushes nothing";
}

TEST_F(ShowdownTest, SecondWinnerDoesNotPushShowCards)
{
    record.set(field::Winners, winnersField({{5, "750"}, {3, "750"}}));
    showdown.start();
    // Seat 3 is only the second winner here, so only channel 1 is pushed and the action field
    // stays empty.
    EXPECT_EQ(host.pushes, (std::vector<std::pair<int, std::string>>{{1, "0"}}));
    EXPECT_EQ(record[field::Action], "");
}

TEST_F(ShowdownTest, WatcherWithoutSeatDoesNotPushShowCards)
{
    // With no own seat and no entries, only channel 1 is pushed.
    record.set(field::OwnSeat, "");
    record.set(field::Winners, "Winners List");
    showdown.start();
    EXPECT_EQ(host.pushes.size(), 1u);
}

TEST_F(ShowdownTest, StartResetsBettingDisplaysAndShowsTheWayOut)
{
    record.set(field::Winners, winnersField({{5, "1500"}}));
    showdown.start();
    for (int p = 0; p < 9; ++p) {
        EXPECT_TRUE(table[betLabel(p)].visible);
        EXPECT_FALSE(table[highlightFrame(p)].visible);
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(table[actionButton(i)].visible);
    EXPECT_EQ(host.actionResets, 1);
    EXPECT_EQ(host.indicatorHolds, 1);
    EXPECT_EQ(host.leaveShown, 1);
    EXPECT_TRUE(table[ExitNotice].visible);
    EXPECT_EQ(table[ExitNotice].text, "If your done playing Please Exit Now");
    EXPECT_TRUE(table[EvaluationPanel].visible);
    EXPECT_TRUE(table[WinnersText].visible);
    EXPECT_FALSE(table[WinnersPanel].visible) << "the panel waits for tick 13";
    // The countdown starts at 8 and drops by one per tick.
    EXPECT_EQ(table[Countdown].text, "8");
    EXPECT_TRUE(host.timerOn);
    // start writes 0 into the hand command before pushing channel 1, which is why RecordingHost
    // read "0".
    EXPECT_EQ(record[field::HandCommand], "0");
}

TEST_F(ShowdownTest, BoardStageTwoIsADefaultWinWithoutWinnerCards)
{
    record.set(field::Winners, winnersField({{3, "1500"}}));
    showdown.start();
    // At board stage 2 every result line reads "Default WIN" and no panel cards are drawn.
    runTicks(1, 2);
    for (int row = 1; row <= 9; ++row) {
        EXPECT_EQ(table[resultLine(row)].text, "Default WIN");
        EXPECT_TRUE(table[resultLine(row)].visible);
    }
    EXPECT_EQ(panelCards(), "");
    // Only the flop and the hole cards are stored; the groups for turn, river and winner cards
    // stay empty.
    EXPECT_EQ(history.historyText(), "KH9S2C-QCJD---");
    EXPECT_EQ(historyCards(0, 19), "46 31 0 . . 40 37 . . . . . . . . . . . . . ");
    const HandHistory& stored = history.history();
    EXPECT_EQ(stored.field(1, 1), "KH");
    EXPECT_EQ(stored.field(1, 4), "");
    EXPECT_EQ(stored.field(1, 6), "QC");
    for (int f = 8; f <= 19; ++f)
        EXPECT_EQ(stored.field(1, f), "") << f;
    // Field 41 gets the hand mark and field 46 the pot.
    EXPECT_EQ(stored.field(1, 41), "WINNER");
    EXPECT_EQ(stored.field(1, 46), "1500");
}

TEST_F(ShowdownTest, TwoWinnersWithRiverFillPanelRowsAndHistoryImages)
{
    record.set(field::Winners, winnersField({{3, "750"}, {5, "750"}}));
    showdown.start();
    runTicks(1);
    // row 1: 9S 9D 9H KH KD; row 2: AH AD 9S 9D KH
    EXPECT_EQ(panelCards(), "0=card/31 1=card/29 2=card/30 3=card/46 4=card/45 "
                            "5=card/50 6=card/49 7=card/31 8=card/29 9=card/46 ");
    EXPECT_EQ(historyCards(12, 25), "30 45 31 29 30 46 45 50 49 50 49 31 29 46 ");
    // The groups are the board, the hole cards, their best five, then for each winner in order the
    // shown cards and that winner's best five.
    EXPECT_EQ(history.historyText(), "KH9S2C9D4H-QCJD-9S9DKHQCJD-9HKD-9S9D9HKHKD-AHAD-AHAD9S9DKH");
    for (int row = 1; row <= 9; ++row)
        EXPECT_FALSE(table[resultLine(row)].visible);
    const HandHistory& stored = history.history();
    EXPECT_EQ(stored.field(1, 13), "9H");
    EXPECT_EQ(stored.field(1, 19), "KD");
    // Field 41 joins the player's evaluation name with the hand mark. Fields 42 and 43 hold the
    // winners' evaluation names in winner order.
    EXPECT_EQ(stored.field(1, 41), "One PairWINNER");
    EXPECT_EQ(stored.field(1, 42), "Full House");
    EXPECT_EQ(stored.field(1, 43), "Two Pair");
    EXPECT_TRUE(showdown.SeatCardsHeld);
}

TEST_F(ShowdownTest, WinnerWithoutEvaluationShowsNoCards)
{
    // Seat 5's new cards match no evaluation owner.
    record.set(field::SeatShownCards + 4, "2D3D"); // seat 5's cards have no entry
    record.set(field::Winners, winnersField({{5, "750"}, {3, "750"}}));
    showdown.start();
    runTicks(1);
    // Only the second panel row (cards 5 to 9) is drawn, for seat 3, and the first winner's row
    // stays empty.
    EXPECT_EQ(panelCards(), "5=card/31 6=card/29 7=card/30 8=card/46 9=card/45 ");
    EXPECT_EQ(historyCards(12, 18), "1 5 . . . . . ");
    EXPECT_EQ(history.history().field(1, 42), "");
    EXPECT_EQ(history.history().field(1, 15), "");
}

TEST_F(ShowdownTest, LongNameIsCutToFourteenAndTrailingCommaLeavesAnEmptyLine)
{
    record.set(field::SeatNames + 4, "ABCDEFGHIJKLMNOPQRST"); // seat 5, 20 characters
    record.set(field::Winners, winnersField({{5, "1500"}}, ","));
    showdown.start();
    EXPECT_EQ(table[rowName(1)].text, "ABCDEFGHIJKLMN");
    // The amount is padded to ten characters and the name cut to fourteen.
    EXPECT_EQ(table[rowAmount(1)].text, "1500      ");
    EXPECT_EQ(table[rowSeat(1)].text, "5");
    // A box line is the amount padded to 10, a blank, the name padded to 14, four blanks and the
    // seat. The trailing comma adds an empty entry, so CRLF ends the text.
    EXPECT_EQ(table[WinnersText].text, "1500       ABCDEFGHIJKLMN    5\r\n");
    EXPECT_EQ(table[EvaluationPanel].place.height, 1890);
    // PanelBottom sits BottomPictureHeight above the panel's lower edge, moved down by 60.
    EXPECT_EQ(table[PanelBottom].place.top, 1890 - ShowdownSequence::BottomPictureHeight + 60);
}

TEST_F(ShowdownTest, HighlightSitsAtTheWinnersDisplayPosition)
{
    record.set(field::OwnSeat, "7");
    record.set(field::Winners, winnersField({{2, "1500"}}));
    showdown.start();
    // The own seat is drawn at position 4, so seat s lands at (s - own + 4) mod 9. For winner 2
    // and own seat 7 that is (2-7+4) mod 9 = 8.
    EXPECT_EQ(highlights(), "000000001");
}

TEST_F(ShowdownTest, SameSeatCardsAreNotResolvedTwice)
{
    record.set(field::Winners, winnersField({{3, "1500"}}));
    showdown.start();
    // The first resolution records these seat cards with pot 1500.
    runTicks(13);
    ASSERT_EQ(history.history().field(1, 46), "1500");

    record.set(field::Pot, "999");
    record.set(field::Winners, winnersField({{5, "999"}}));
    showdown.start();
    // The shown cards are unchanged, so the new start neither draws nor records.
    runTicks(2);
    EXPECT_EQ(panelCards(), "") << "no cards are drawn";
    EXPECT_EQ(history.history().field(1, 46), "1500") << "nothing new is recorded";
    EXPECT_EQ(history.history().field(2, 46), "");

    // New cards at seat 1 make the set differ, so the next tick resolves it with pot 999.
    record.set(field::SeatShownCards, "2C2D"); // a new hand's cards
    runTicks(1);
    EXPECT_EQ(history.history().field(1, 46), "999");
    // The newest record is row 1, and the earlier one moves to row 2.
    EXPECT_EQ(history.history().field(2, 46), "1500");
}

TEST_F(ShowdownTest, NewHandAllowsResolvingTheSameSeatCardsAgain)
{
    record.set(field::Winners, winnersField({{3, "1500"}}));
    showdown.start();
    runTicks(13);
    // The reset forgets the resolved cards, so the same ones resolve again.
    showdown.resetForNewHand();
    record.set(field::Pot, "40");
    showdown.start();
    runTicks(1);
    EXPECT_EQ(history.history().field(1, 46), "40");
    EXPECT_EQ(history.history().field(2, 46), "1500");
}

struct TickStep
{
    int tick;
    const char* status; // the pot label
    const char* lights;
    // The value of ShowdownTick after the step.
    int showdownTick;
    const char* countdown;
    bool timerOn;
};

TEST_F(ShowdownTest, StatusWordsAndLightsFollowTheTicks)
{
    record.set(field::Winners, winnersField({{5, "1500"}}));
    showdown.start();
    const std::vector<TickStep> steps = {
        {1, "PAYOUT", "0000", 1, "7", true},   {2, "PAYOUT", "0000", 2, "6", true},
        {3, "UNSEAT", "1000", 3, "5", true},   {5, "UNSEAT", "1000", 5, "3", true},
        {6, "SEAT", "1100", 6, "2", true},     {8, "SEAT", "1100", 8, "0", true},
        {9, "SECURE", "1110", 9, "-1", true},  {11, "SECURE", "1110", 11, "-3", true},
        {12, "READY", "1111", 12, "-4", true}, {13, "READY", "1111", 0, "-5", false},
    };
    int done = 0;
    for (const TickStep& step : steps) {
        // Runs only the ticks since the previous step.
        runTicks(step.tick - done);
        done = step.tick;
        std::string lights;
        for (int light = 1; light <= 4; ++light)
            lights += table[progressLight(light)].visible ? '1' : '0';
        EXPECT_EQ(table["Label2(9)"].text, step.status) << "tick " << step.tick;
        EXPECT_EQ(lights, step.lights) << "tick " << step.tick;
        EXPECT_EQ(showdown.ShowdownTick, step.showdownTick) << "tick " << step.tick;
        EXPECT_EQ(table[Countdown].text, step.countdown) << "tick " << step.tick;
        EXPECT_EQ(host.timerOn, step.timerOn) << "tick " << step.tick;
    }
}

TEST_F(ShowdownTest, TimerStepsChangeTheTableAtTicksOneEightNineTenAndThirteen)
{
    record.set(field::Winners, winnersField({{3, "1500"}}));
    // Draws a pot stack first so that its showing at tick 8 and its clearing at tick 9 can be
    // seen.
    ChipStacksDrawing::ChipShow(table, "1500", ChipStacksDrawing::PotBase);
    showdown.start();
    runTicks(1);
    EXPECT_TRUE(table[ProgressBoard].visible);
    EXPECT_TRUE(showdown.PayoutShowing);
    EXPECT_TRUE(table[actionButton(0)].visible) << "Quit Table offered";
    EXPECT_EQ(showdown.ShowdownKey, "");
    // At tick 8 the leave offer goes, the host disables leaving, status picture 3 shows and
    // Image35 hides.
    runTicks(7); // tick 8
    EXPECT_FALSE(table[actionButton(0)].visible);
    EXPECT_EQ(host.leaveDisabled, 1);
    EXPECT_EQ(table["Picture16"].picture, "status/3");
    EXPECT_TRUE(table["Picture16"].visible);
    EXPECT_FALSE(table["Image35"].visible);
    EXPECT_TRUE(table[ChipStacksDrawing::chipImage(63)].visible);
    // At tick 9 the chips, seat cards and evaluation panel are cleared, and the highlight stays at
    // position 4 for the own seat 3.
    runTicks(1); // tick 9
    EXPECT_FALSE(table[ChipStacksDrawing::chipImage(63)].visible);
    EXPECT_FALSE(table[seatCard1(4)].visible);
    EXPECT_FALSE(table[seatCard2(0)].visible);
    EXPECT_FALSE(table[EvaluationPanel].visible);
    EXPECT_EQ(highlights(), "000010000");
    // At tick 10 the status picture changes, the highlight goes and the host hides the fold
    // labels.
    runTicks(1); // tick 10
    EXPECT_EQ(table["Picture16"].picture, "status/2");
    EXPECT_EQ(highlights(), "000000000");
    EXPECT_EQ(host.foldLabelsHidden, 1);
    // At tick 13 the winners panel shows, with the cash backdrop for game kind "C".
    runTicks(3); // tick 13
    EXPECT_TRUE(table[WinnersPanel].visible);
    EXPECT_TRUE(table[WinnerPicture].visible);
    EXPECT_EQ(table[WinnerPicture].picture, "winner/cash");
}

// Own seat 3: seat 5 is drawn at position 6, seat 3 (the player) at position 4, seat 4 at 5.
struct ShownCardsCase
{
    int boardStage;
    const char* shownPositions; // positions 0-8 whose cards stay after the resolution
};

class ShownSeatCardsTest : public ShowdownTest, public ::testing::WithParamInterface<ShownCardsCase>
{
};

// The cards that seats show stay on the table while the showdown holds the seat cards (after the
// river); the other seats' cards are put away; at tick 9 the table is cleared of all of them.
TEST_P(ShownSeatCardsTest, ShownCardsStayUntilTheTableIsCleared)
{
    record.set(field::Winners, winnersField({{5, "1500"}}));
    // Card states are indexed by seat minus 1: "2" shows and "1" is folded.
    record.set(field::SeatCardStates + 4, "2"); // seat 5 shows
    record.set(field::SeatCardStates + 2, "2"); // the player shows too
    record.set(field::SeatCardStates + 3, "1"); // seat 4 folded
    showdown.start();
    // SeatCardsHeld is set at both stages. Only stage 4 keeps the showing seats' cards, at
    // positions 4 and 6.
    runTicks(1, GetParam().boardStage);
    ASSERT_TRUE(showdown.SeatCardsHeld);
    std::string shown;
    for (int p = 0; p < 9; ++p) {
        EXPECT_EQ(table[seatCard1(p)].visible, table[seatCard2(p)].visible) << p;
        shown += table[seatCard1(p)].visible ? '1' : '0';
    }
    EXPECT_EQ(shown, GetParam().shownPositions);
    // Eight more ticks reach tick 9.
    runTicks(8, GetParam().boardStage); // tick 9
    for (int p = 0; p < 9; ++p)
        EXPECT_FALSE(table[seatCard1(p)].visible) << p;
}

INSTANTIATE_TEST_SUITE_P(Stages, ShownSeatCardsTest,
                         ::testing::Values(ShownCardsCase{4, "000010100"}, ShownCardsCase{3, "000000000"}));

// The exit notice goes with the leave plate at tick 8 and stays away in the next hand.
TEST_F(ShowdownTest, ExitNoticeLastsWhileTheTableCanBeLeft)
{
    record.set(field::Winners, winnersField({{5, "1500"}}));
    showdown.start();
    // The notice stays through ticks 1 to 7.
    runTicks(7);
    EXPECT_TRUE(table[ExitNotice].visible);
    runTicks(1); // tick 8
    EXPECT_FALSE(table[ExitNotice].visible);
    // A new start shows the notice again, and only resetForNewHand puts it away.
    showdown.start();
    EXPECT_TRUE(table[ExitNotice].visible);
    showdown.resetForNewHand();
    EXPECT_FALSE(table[ExitNotice].visible);
}

TEST_F(ShowdownTest, PracticeTableGetsThePracticeBackdrop)
{
    record.set(field::Winners, winnersField({{3, "1500"}}));
    showdown.start();
    // Game kind "P" chooses the practice backdrop at tick 13.
    runTicks(13, 4, "P");
    EXPECT_EQ(table[WinnerPicture].picture, "winner/practice");
}

TEST_F(ShowdownTest, SecondStartBeforeTheEndRestartsTheTimer)
{
    record.set(field::Winners, winnersField({{3, "1500"}}));
    showdown.start();
    runTicks(5);
    // The restart sets ShowdownTick back to 0, so the timer is still on after 12 more ticks and
    // off after the 13th.
    showdown.start();
    EXPECT_EQ(showdown.ShowdownTick, 0);
    runTicks(12);
    EXPECT_TRUE(host.timerOn);
    runTicks(1);
    EXPECT_FALSE(host.timerOn);
}

TEST_F(ShowdownTest, NewHandResetClearsTheShowdown)
{
    record.set(field::Winners, winnersField({{3, "1500"}}));
    // Sets a mark so that the reset can be seen to clear it.
    history.MyHandMark = "WINNER";
    showdown.start();
    // Stops before tick 13 so the timer and the board are still up when the reset runs.
    runTicks(12, 2);
    showdown.resetForNewHand();
    EXPECT_FALSE(host.timerOn);
    EXPECT_FALSE(showdown.PayoutShowing);
    EXPECT_FALSE(showdown.SeatCardsHeld);
    EXPECT_EQ(history.MyHandMark, "");
    EXPECT_FALSE(table[ProgressBoard].visible);
    EXPECT_FALSE(table[progressLight(4)].visible);
    EXPECT_FALSE(table[EvaluationPanel].visible);
    for (int row = 1; row <= 9; ++row)
        EXPECT_EQ(table[resultLine(row)].text, "Resolving Cards");
}

struct ParseCase
{
    const char* name;
    // The raw winners field.
    const char* field20;
    std::vector<std::string> seats;
    std::string box;
};

class ParseWinnersTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseWinnersTest, EntriesBecomeWinnersAndLines)
{
    TableRecord record;
    // Only seats 2 and 9 have names, so seat "x" gets a blank name.
    record.set(field::SeatNames + 1, "Anna");                        // seat 2
    record.set(field::SeatNames + 8, "A name that is far too long"); // seat 9
    record.set(field::Winners, GetParam().field20);
    const WinnersList list = parseWinners(record);
    std::vector<std::string> seats;
    for (const WinnerRow& row : list.winners)
        seats.push_back(row.seat);
    EXPECT_EQ(seats, GetParam().seats);
    EXPECT_EQ(list.boxText, GetParam().box);
}

// An entry counts only when it ends in "Chips", and its seat text is kept even when it is no
// digit.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseWinnersTest,
    ::testing::Values(
        ParseCase{"One", "Winners List: Seat 2:300 Chips", {"2"}, "300        Anna              2"},
        ParseCase{"Two",
                  "Winners List: Seat 2:5 Chips,Seat 9:1234567890 Chips",
                  {"2", "9"},
                  "5          Anna              2\r\n1234567890 A name that is    9"},
        // the name may sit later in the field; the text 14 characters after it is read
        ParseCase{"NameLater", "xxWinners List: Seat 2:300 Chips", {"2"}, "300        Anna              2"},
        // without the name the text from character 14 is read
        ParseCase{"NoName", "0123456789012Seat 2:300 Chips", {"2"}, "300        Anna              2"},
        ParseCase{"Empty", "", {}, ""}, ParseCase{"NoEntries", "Winners List", {}, ""},
        ParseCase{
            "TrailingComma", "Winners List: Seat 2:300 Chips,", {"2"}, "300        Anna              2\r\n"},
        // characters after "Chips" do not count the entry again
        ParseCase{
            "TextAfterChips", "Winners List: Seat 2:300 Chips!!", {"2"}, "300        Anna              2"},
        ParseCase{"NotAWinner", "Winners List: Seat 2:300 Chip", {}, ""},
        ParseCase{"BadSeat",
                  "Winners List: Seat x:300 Chips",
                  {"x"},
                  "300        " + std::string(14, ' ') + "    x"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vantor
