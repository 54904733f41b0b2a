/*
 * Drives HandHistoryWindow through a showdown in three calls: clearForShowdown with the pot,
 * recordBoardAndOwnHand with board stage, evaluations and winners, then store with whether the
 * river was dealt. The tests check the history text it builds, the fields of the stored hand, the
 * card images and labels it shows, and how MyHandMark enters the own description. They also check
 * paging with the arrow buttons, which wraps between 1 and 12, and where open places the window. A
 * FixedClock fixes the end time, and localEndTime rebuilds that text for comparison.
 */
#include "table/history/HandHistoryWindow.h"

#include "support/FixedClock.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::FixedClock;

// Fields 1-19 of a stored hand joined with "|".
std::string cardFields(const HandHistory& history, int hand)
{
    std::string joined;
    for (int f = 1; f <= 19; ++f)
        joined += history.field(hand, f) + (f < 19 ? "|" : "");
    return joined;
}

// Converts the fixed instant to local calendar time with the POSIX localtime_r and formats it as
// the window does, so the comparison holds in any time zone.
std::string localEndTime(const FixedClock& clock)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(clock.time);
    std::tm local{};
    localtime_r(&t, &local);
    return formatEndTime(local);
}

class HistoryWindowTest : public ::testing::Test
{
protected:
    HistoryWindowTest() : window(cards, clock) {}

    // Lists only visible images as "index=picture ", so an empty result means no card image is
    // shown.
    std::string shownCards() const
    {
        std::string shown;
        for (int i = 0; i < HandHistoryWindow::CardImages; ++i) {
            const Control& image = window.window()[HandHistoryWindow::cardImage(i)];
            if (image.visible) shown += std::to_string(i) + "=" + image.picture + " ";
        }
        return shown;
    }
    const std::string& text(const std::string& control) const { return window.window()[control].text; }

    // The calls run in showdown order, and stage 4 alone counts as a dealt river when the hand is
    // stored.
    void recordHand(const TableRecord& record, int boardStage, const std::vector<std::string>& evaluations,
                    const std::vector<std::string>& winners)
    {
        window.clearForShowdown(record[field::Pot]);
        window.recordBoardAndOwnHand(record, boardStage, evaluations, winners);
        window.store(boardStage == 4);
    }

    CardLookup cards;
    FixedClock clock;
    HandHistoryWindow window;
};

// Board 9S8S7S 9D 6S, own hole cards 5S9H at seat 3, pot 640.
TableRecord riverRecord()
{
    TableRecord record;
    record.set(field::Flop, "9S8S7S");
    record.set(field::Turn, "9D");
    record.set(field::River, "6S");
    record.set(field::HoleCards, "5S9H");
    record.set(field::OwnSeat, "3");
    record.set(field::Pot, "640");
    return record;
}

const std::vector<std::string> kStraightFlush = {"KEY000039: High Stright Flush S Suited5S9H0912345678"};

TEST_F(HistoryWindowTest, OwnStraightFlushFillsFiveFields)
{
    // Own seat 3 is not among the winners, yet the own description still comes from the
    // evaluation.
    recordHand(riverRecord(), 4, kStraightFlush, {"5"});
    EXPECT_EQ(window.historyText(), "9S8S7S9D6S-5S9H-9S8S7S6S5S");
    const HandHistory& history = window.history();
    EXPECT_EQ(cardFields(history, 1), "9S|8S|7S|9D|6S|5S|9H|9S|8S|7S|6S|5S|||||||");
    EXPECT_EQ(history.field(1, 41), "9: High Stright Flush S Suited");
    EXPECT_EQ(history.field(1, 46), "640");
    EXPECT_EQ(history.field(1, 48), localEndTime(clock));
    EXPECT_EQ(text("EndedLabel"), "Hand Ended : " + localEndTime(clock));
    EXPECT_EQ(text("PageLabel"), "1");
    // images 0-6 board and hole cards, 7-11 the five
    EXPECT_EQ(shownCards(), "0=card/31 1=card/27 2=card/23 3=card/29 4=card/19 5=card/15 6=card/30 7=card/31 "
                            "8=card/27 9=card/23 10=card/19 11=card/15 ");
}

TEST_F(HistoryWindowTest, FoldedPlayerWithRiverGetsHandTextAndFolded)
{
    // With a river the mark is appended to the evaluated description and then cleared.
    window.MyHandMark = "FOLDED";
    recordHand(riverRecord(), 4, kStraightFlush, {"5"});
    EXPECT_EQ(window.history().field(1, 41), "9: High Stright Flush S SuitedFOLDED");
    EXPECT_EQ(window.MyHandMark, "") << "emptied after its use with a river";
}

TEST_F(HistoryWindowTest, WinnerWithoutRiverReadsWinnerAndKeepsTheMark)
{
    TableRecord record = riverRecord();
    // Stage 2 keeps only the flop; seat 3 is among the winners, so the description is WINNER, and
    // the mark keeps it since no river was dealt.
    recordHand(record, 2, kStraightFlush, {"5", "3"});
    EXPECT_EQ(window.history().field(1, 41), "WINNER");
    EXPECT_EQ(window.MyHandMark, "WINNER");
    EXPECT_EQ(cardFields(window.history(), 1), "9S|8S|7S|||5S|9H||||||||||||");
}

TEST_F(HistoryWindowTest, NoOwnEntryShowsTheMarkOnlyAndNoFiveCards)
{
    window.MyHandMark = "FOLDED";
    // The only evaluation given is not taken as the own hand's, so the description is the mark
    // alone and the own-five group stays empty.
    recordHand(riverRecord(), 4, {"KEY000019\\K Full House9HKD0912345678"}, {"5"});
    EXPECT_EQ(window.history().field(1, 41), "FOLDED");
    EXPECT_EQ(window.historyText(), "9S8S7S9D6S-5S9H-");
    EXPECT_EQ(cardFields(window.history(), 1), "9S|8S|7S|9D|6S|5S|9H||||||||||||");
}

TEST_F(HistoryWindowTest, PagingRunsRoundBothEnds)
{
    // Three hands with pots 10, 20 and 30 and no winners; the newest, pot 30, is page 1.
    for (int n = 1; n <= 3; ++n) {
        TableRecord record = riverRecord();
        record.set(field::Pot, std::to_string(n * 10));
        recordHand(record, 4, kStraightFlush, {});
    }
    EXPECT_EQ(window.HistoryShown, 1);
    // Left from page 1 wraps to 12, a slot no hand has filled, so every label is blank and the end
    // time is empty.
    window.click("LeftArrow");
    EXPECT_EQ(window.HistoryShown, 12);
    EXPECT_EQ(text("PageLabel"), "12");
    EXPECT_EQ(shownCards(), "") << "an unrecorded hand shows no cards";
    EXPECT_EQ(text("PotLabel"), "");
    EXPECT_EQ(text("Description(0)"), "");
    EXPECT_EQ(text("EndedLabel"), "Hand Ended : ");

    window.click("RightArrow");
    EXPECT_EQ(window.HistoryShown, 1);
    EXPECT_EQ(text("PotLabel"), "30");
    EXPECT_EQ(text("Description(0)"), "9: High Stright Flush S Suited");
    EXPECT_EQ(text("EndedLabel"), "Hand Ended : " + localEndTime(clock));
    EXPECT_NE(shownCards().find("11=card/15"), std::string::npos);

    // Page 2 is the next older hand, pot 20.
    window.click("RightArrow");
    EXPECT_EQ(text("PotLabel"), "20");
    window.HistoryShown = 12;
    window.click("RightArrow");
    EXPECT_EQ(window.HistoryShown, 1);
    window.click("LeftArrow");
    // Left twice from 1 goes to 12, then 11.
    window.click("LeftArrow");
    EXPECT_EQ(window.HistoryShown, 11);
}

TEST_F(HistoryWindowTest, OpeningPlacesTheWindowBesideTheTable)
{
    // With this rectangle the window's left comes out at 16420, which is 120 past 1000 + 15300;
    // its top is 500 and its height 11370, 30 less than the fourth value.
    window.open({1000, 500, 15300, 11400});
    EXPECT_TRUE(window.window().visible);
    EXPECT_EQ(window.window().place.left, 16420);
    EXPECT_EQ(window.window().place.top, 500);
    EXPECT_EQ(window.window().place.height, 11370);
    window.click("CloseButton");
    EXPECT_FALSE(window.window().visible);
}

} // namespace
} // namespace vantor
