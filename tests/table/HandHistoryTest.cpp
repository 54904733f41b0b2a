#include "table/history/HandHistoryWindow.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

class FixedClock : public Clock
{
public:
    std::chrono::system_clock::time_point now() const override { return time; }
    std::chrono::system_clock::time_point time = std::chrono::system_clock::from_time_t(1781000000);
};

std::string localEndTime(const FixedClock& clock)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(clock.time);
    std::tm local{};
    localtime_r(&t, &local);
    return formatEndTime(local);
}

struct TimeCase
{
    std::tm time;
    const char* text;
};

class EndTimeTest : public ::testing::TestWithParam<TimeCase>
{
};

TEST_P(EndTimeTest, TimeOfDayThenMonthDayYear)
{
    EXPECT_EQ(formatEndTime(GetParam().time), GetParam().text);
}

std::tm at(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

INSTANTIATE_TEST_SUITE_P(Rows, EndTimeTest,
                         ::testing::Values(TimeCase{at(2026, 12, 13, 9, 5, 7), "09:05:07 12-13-2026"},
                                           TimeCase{at(2027, 1, 2, 23, 59, 59), "23:59:59 01-02-2027"},
                                           TimeCase{at(2026, 7, 31, 0, 0, 0), "00:00:00 07-31-2026"}));

HandHistory::Recorded recorded(const std::string& text, bool river, const std::string& pot = "100")
{
    HandHistory::Recorded hand;
    hand.historyText = text;
    hand.riverDealt = river;
    hand.pot = pot;
    hand.descriptions = {"own", "w1", "w2", "", ""};
    hand.endTime = "10:00:00 12-13-2026";
    return hand;
}

// Fields 1-19 of a stored hand joined with "|".
std::string cardFields(const HandHistory& history, int hand)
{
    std::string joined;
    for (int f = 1; f <= 19; ++f)
        joined += history.field(hand, f) + (f < 19 ? "|" : "");
    return joined;
}

struct StoreCase
{
    const char* name;
    const char* text;
    bool river;
    const char* fields; // 1-19
};

class StoreTest : public ::testing::TestWithParam<StoreCase>
{
};

TEST_P(StoreTest, CardFieldsComeFromTheGroupsOfTheHistoryText)
{
    HandHistory history;
    history.store(recorded(GetParam().text, GetParam().river));
    EXPECT_EQ(cardFields(history, 1), GetParam().fields);
    EXPECT_EQ(history.field(1, 47), GetParam().text);
    EXPECT_EQ(history.field(1, 41), "own");
    EXPECT_EQ(history.field(1, 43), "w2");
    EXPECT_EQ(history.field(1, 46), "100");
    EXPECT_EQ(history.field(1, 48), "10:00:00 12-13-2026");
    for (int f = 20; f <= 40; ++f)
        EXPECT_EQ(history.field(1, f), "");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StoreTest,
    ::testing::Values(StoreCase{"River", "KH9S2C9D4H-9HKD-9S9D9HKHKD-AHAD-AHAD9S9D4H-QCQD-QCQD9S9DKH", true,
                                "KH|9S|2C|9D|4H|9H|KD|9S|9D|9H|KH|KD|AH|AD|AH|AD|9S|9D|4H"},
                      // won without a river: the dealt board and own hole cards only
                      StoreCase{"FlopOnly", "KH9S2C-9HKD---", false, "KH|9S|2C|||9H|KD||||||||||||"},
                      StoreCase{"Turn", "KH9S2C9D-9HKD---", false, "KH|9S|2C|9D||9H|KD||||||||||||"},
                      StoreCase{"NoBoard", "-9HKD---", false, "|||||9H|KD||||||||||||"},
                      // a watcher has no hole cards and no evaluation: the groups stay empty
                      StoreCase{"NoOwnCards", "KH9S2C9D4H---AHAD-AHAD9S9D4H", true,
                                "KH|9S|2C|9D|4H||||||||AH|AD|AH|AD|9S|9D|4H"},
                      StoreCase{"NoOwnFive", "KH9S2C9D4H-9HKD--AHAD-AHAD9S9D4H", true,
                                "KH|9S|2C|9D|4H|9H|KD||||||AH|AD|AH|AD|9S|9D|4H"},
                      StoreCase{"Empty", "", false, "||||||||||||||||||"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HandHistory, ThirteenHandsDropTheFirst)
{
    HandHistory history;
    for (int n = 1; n <= 13; ++n)
        history.store(recorded("-", false, std::to_string(n)));
    for (int hand = 1; hand <= 12; ++hand)
        EXPECT_EQ(history.field(hand, 46), std::to_string(14 - hand));
    EXPECT_EQ(history.field(12, 46), "2");
    EXPECT_EQ(history.field(13, 46), "");
    EXPECT_EQ(history.field(1, 0), "");
    EXPECT_EQ(history.field(1, 49), "");
}

TEST(HandHistory, StoringEmptiesTheFieldsOfTheNewHand)
{
    HandHistory history;
    history.store(recorded("KH9S2C9D4H-9HKD-9S9D9HKHKD-AHAD-AHAD9S9D4H", true));
    for (int n = 0; n < 11; ++n)
        history.store(recorded("-", false));
    history.store(recorded("2C3C4C-", false)); // the river hand is dropped; nothing of it remains
    EXPECT_EQ(cardFields(history, 1), "2C|3C|4C||||||||||||||||");
}

class HistoryWindowTest : public ::testing::Test
{
protected:
    HistoryWindowTest() : window(cards, clock) {}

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
    window.MyHandMark = "FOLDED";
    recordHand(riverRecord(), 4, kStraightFlush, {"5"});
    EXPECT_EQ(window.history().field(1, 41), "9: High Stright Flush S SuitedFOLDED");
    EXPECT_EQ(window.MyHandMark, "") << "emptied after its use with a river";
}

TEST_F(HistoryWindowTest, WinnerWithoutRiverReadsWinnerAndKeepsTheMark)
{
    TableRecord record = riverRecord();
    recordHand(record, 2, kStraightFlush, {"5", "3"});
    EXPECT_EQ(window.history().field(1, 41), "WINNER");
    EXPECT_EQ(window.MyHandMark, "WINNER");
    EXPECT_EQ(cardFields(window.history(), 1), "9S|8S|7S|||5S|9H||||||||||||");
}

TEST_F(HistoryWindowTest, NoOwnEntryShowsTheMarkOnlyAndNoFiveCards)
{
    window.MyHandMark = "FOLDED";
    recordHand(riverRecord(), 4, {"KEY000019\\K Full House9HKD0912345678"}, {"5"});
    EXPECT_EQ(window.history().field(1, 41), "FOLDED");
    EXPECT_EQ(window.historyText(), "9S8S7S9D6S-5S9H-");
    EXPECT_EQ(cardFields(window.history(), 1), "9S|8S|7S|9D|6S|5S|9H||||||||||||");
}

TEST_F(HistoryWindowTest, PagingRunsRoundBothEnds)
{
    for (int n = 1; n <= 3; ++n) {
        TableRecord record = riverRecord();
        record.set(field::Pot, std::to_string(n * 10));
        recordHand(record, 4, kStraightFlush, {});
    }
    EXPECT_EQ(window.HistoryShown, 1);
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

    window.click("RightArrow");
    EXPECT_EQ(text("PotLabel"), "20");
    window.HistoryShown = 12;
    window.click("RightArrow");
    EXPECT_EQ(window.HistoryShown, 1);
    window.click("LeftArrow");
    window.click("LeftArrow");
    EXPECT_EQ(window.HistoryShown, 11);
}

TEST_F(HistoryWindowTest, OpeningPlacesTheWindowBesideTheTable)
{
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
