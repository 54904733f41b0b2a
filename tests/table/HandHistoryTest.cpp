/*
 * Checks the hand history store. formatEndTime renders a std::tm as time of day followed by
 * month-day-year. HandHistory::store splits a dash-separated history text into card fields 1-19
 * and keeps the descriptions, pot, raw text and end time in fields 41-48. Parameterised rows trace
 * which group of the text fills which fields. Two plain tests check that only twelve hands are
 * kept, newest first, and that a reused slot keeps nothing of the hand it held before.
 */
#include "table/history/HandHistory.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// One parameter row: a calendar time and the exact text formatEndTime must give for it.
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

// Applies the offsets std::tm expects: years count from 1900 and months from 0, so at(2026, 12,
// 13, ...) sets tm_year 126 and tm_mon 11.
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

// Only the text, river flag and pot vary between hands; descriptions 0 to 4 land in fields 41 to
// 45, which is why "own" reads back from 41 and "w2" from 43.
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
    // Bars go only between fields, so a hand with no cards reads as eighteen bars.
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
    // store writes nothing into fields 20 to 40 for any of these texts.
    for (int f = 20; f <= 40; ++f)
        EXPECT_EQ(history.field(1, f), "");
}

// In the River row the dash groups map as board to 1-5, own hole cards to 6-7, own five to 8-12, a
// winner's hole cards to 13-14 and that winner's five to 15-19; the two further groups are not
// stored.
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
    // Each hand is tagged by its pot, 1 to 13; hand 1 is the newest, so hand h holds pot 14 - h
    // and the hand with pot 1 is gone.
    for (int n = 1; n <= 13; ++n)
        history.store(recorded("-", false, std::to_string(n)));
    for (int hand = 1; hand <= 12; ++hand)
        EXPECT_EQ(history.field(hand, 46), std::to_string(14 - hand));
    EXPECT_EQ(history.field(12, 46), "2");
    EXPECT_EQ(history.field(13, 46), "");
    // Hand 13, field 0 and field 49 lie outside the store and read as empty.
    EXPECT_EQ(history.field(1, 0), "");
    EXPECT_EQ(history.field(1, 49), "");
}

TEST(HandHistory, StoringEmptiesTheFieldsOfTheNewHand)
{
    HandHistory history;
    history.store(recorded("KH9S2C9D4H-9HKD-9S9D9HKHKD-AHAD-AHAD9S9D4H", true));
    // Twelve stores fill every slot, so the thirteenth lands where the river hand was.
    for (int n = 0; n < 11; ++n)
        history.store(recorded("-", false));
    history.store(recorded("2C3C4C-", false)); // the river hand is dropped; nothing of it remains
    EXPECT_EQ(cardFields(history, 1), "2C|3C|4C||||||||||||||||");
}

} // namespace
} // namespace vantor
