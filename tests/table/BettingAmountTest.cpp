#include "table/betting/BettingAmount.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

struct AmountCase
{
    const char* amount;
    const char* stack;
    betting::Limits limits;
    const char* expected;
};

TEST(BettingAmountTest, AmountRuleRowByRow)
{
    const AmountCase cases[] = {
        {"0", "500", {"10", "0", "0"}, "10"},     // nothing to call: at least the minimum bet
        {"30", "500", {"10", "0", "20"}, "30"},   // a full raise is left alone
        {"25", "500", {"10", "0", "20"}, "30"},   // a raise below the minimum raise is lifted
        {"25", "28", {"10", "0", "20"}, "20"},    // ... unless the stack cannot pay it: a call
        {"70", "500", {"10", "50", "20"}, "70"},  // at the limit
        {"90", "500", {"10", "50", "20"}, "70"},  // above the limit: MaxBet + ToCall
        {"20", "15", {"10", "0", "20"}, "15"},    // more than the stack: the stack label's text
        {"A", "15", {"10", "0", "20"}, "A"},      // all in is never changed
        {"0", "5", {"10", "0", "0"}, "10"},       // a check with a short stack still reads MinBet
        {"abc", "500", {"10", "0", "20"}, "abc"}, // reads 0: a call of 0 is not lifted
        {"20", "500", {"10", "0", "20"}, "20"},   // a plain call
    };
    for (const auto& c : cases)
        EXPECT_EQ(betting::applyAmountRule(c.amount, c.stack, c.limits), c.expected)
            << c.amount << " stack " << c.stack << " call " << c.limits.ToCall;
}

TEST(BettingAmountTest, SliderRangeRowByRow)
{
    struct Case
    {
        const char* chips;
        betting::Limits limits;
        std::int64_t lowest, highest;
    } const cases[] = {
        {"500", {"10", "100", "0"}, 10, 100},  {"80", {"10", "100", "0"}, 10, 80},
        {"500", {"10", "0", "0"}, 10, 500},    {"500", {"10", "100", "20"}, 20, 120},
        {"100", {"10", "100", "20"}, 20, 100}, {"500", {"10", "0", "20"}, 20, 500},
    };
    for (const auto& c : cases) {
        const betting::SliderRange range = betting::sliderRange(c.chips, c.limits);
        EXPECT_EQ(range.lowest, c.lowest) << c.chips << " " << c.limits.MaxBet << " " << c.limits.ToCall;
        EXPECT_EQ(range.highest, c.highest) << c.chips << " " << c.limits.MaxBet << " " << c.limits.ToCall;
    }
}

TEST(BettingAmountTest, CaptionAndRaiseFieldRules)
{
    EXPECT_EQ(betting::actionCaption("10", "0"), "Bet 10 Chips");
    EXPECT_EQ(betting::actionCaption("30", "20"), "Raise 30 Chips");
    EXPECT_EQ(betting::actionCaption("20", "20"), "Call 20 Chips");
    EXPECT_EQ(betting::actionCaption("A", "20"), "Call A Chips");

    const betting::RaiseCheck low = betting::checkRaiseField("5", {"10", "0", "20"});
    EXPECT_EQ(low.field, "10");
    EXPECT_TRUE(low.minimumWarning);
    EXPECT_EQ(low.limitWarning, -1);
    const betting::RaiseCheck high = betting::checkRaiseField("80", {"10", "50", "20"});
    EXPECT_EQ(high.field, "50");
    EXPECT_FALSE(high.minimumWarning);
    EXPECT_EQ(high.limitWarning, 1);
    const betting::RaiseCheck empty = betting::checkRaiseField("", {"10", "50", "0"});
    EXPECT_EQ(empty.field, "10");
    EXPECT_EQ(empty.limitWarning, 0);
}

} // namespace
} // namespace vantor
