/*
 * Checks readTableStakes against a table of description strings. Each row says whether the string
 * is accepted and, if so, whether it is a cash game and what its minimum and maximum buy-in are.
 */
#include "server/holdem/TableStakes.h"

#include <gtest/gtest.h>

namespace vantor::server {
namespace {

TEST(TableStakesTest, ReadsKindAndBuyInRangeLikeThePlayerProgram)
{
    struct Row
    {
        const char* description;
        bool valid;
        bool cash;
        std::int64_t min;
        std::int64_t max;
    };
    // Both the labelled form and the bare dash-separated form are accepted, and blanks around
    // fields are tolerated but a tab is not. The kind is cash only for "Cash" spelt exactly;
    // "cash" still parses, but not as cash. A zero minimum, a minimum above the maximum, a missing
    // maximum, a non-digit or a stray character in a field rejects the whole string.
    const Row rows[] = {
        {"Game:Cash-Buy:100/500-Lim:NL-Amt:4-Style:blinds", true, true, 100, 500},
        {"Cash-100/500-2/4-4-blinds", true, true, 100, 500},
        {"Game:Practice-Buy:1000/1000-Lim:NL-Amt:20-Style:blinds", true, false, 1000, 1000},
        {" Game: Cash -Buy: 10/20", true, true, 10, 20},
        {"Game:cash-Buy:10/20", true, false, 10, 20},
        {"Game:Cash-Buy:500/100", false, false, 0, 0},
        {"Game:Cash-Buy:0/100", false, false, 0, 0},
        {"Game:Cash-Buy:100", false, false, 0, 0},
        {"Game:Cash", false, false, 0, 0},
        {"Game:Cash-Buy:1x/100", false, false, 0, 0},
        {"Game:Cash|X-Buy:10/20", false, false, 0, 0},
        {"Game:Cash\t-Buy:10/20", false, false, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.description);
        const auto stakes = readTableStakes(row.description);
        // ASSERT ends the test at the first row whose acceptance is wrong, before the empty
        // optional could be dereferenced.
        ASSERT_EQ(stakes.has_value(), row.valid);
        if (!stakes) continue;
        EXPECT_EQ(stakes->cash, row.cash);
        EXPECT_EQ(stakes->minBuyIn, row.min);
        EXPECT_EQ(stakes->maxBuyIn, row.max);
    }
}

} // namespace
} // namespace vantor::server
