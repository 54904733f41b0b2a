#include "server/holdem/Pot.h"

#include <gtest/gtest.h>

#include <numeric>

namespace vantor::server {
namespace {

std::int64_t total(const std::vector<Pot>& pots)
{
    std::int64_t sum = 0;
    for (const Pot& pot : pots)
        sum += pot.amount;
    return sum;
}

TEST(PotTest, ThreeAllInsOfDifferentSizesMakeSidePots)
{
    // Seats 1..3 all in for 50, 120 and 300; seat 4 calls 300; seat 5 folded after putting in 20.
    SeatAmounts in{50, 120, 300, 300, 20, 0, 0, 0, 0};
    SeatFlags live{true, true, true, true, false, false, false, false, false};
    const std::vector<Pot> pots = buildPots(in, live);
    ASSERT_EQ(pots.size(), 3u);
    EXPECT_EQ(pots[0], (Pot{4 * 50 + 20, {0, 1, 2, 3}}));
    EXPECT_EQ(pots[1], (Pot{3 * 70, {1, 2, 3}}));
    EXPECT_EQ(pots[2], (Pot{2 * 180, {2, 3}}));
    EXPECT_EQ(total(pots), std::accumulate(in.begin(), in.end(), std::int64_t{0}));
    EXPECT_EQ(potsText(pots), "Main Pot 220, Side Pot 1 210, Side Pot 2 360");

    // The shortest stack has the best hand, the middle one the second best, the two big stacks tie.
    SeatStrengths strength{900, 800, 500, 500, 0, 0, 0, 0, 0};
    const SeatAmounts won = awardPots(pots, strength, 0);
    EXPECT_EQ(won[0], 220);
    EXPECT_EQ(won[1], 210);
    EXPECT_EQ(won[2], 180);
    EXPECT_EQ(won[3], 180);
    EXPECT_EQ(won[4], 0);
}

TEST(PotTest, AShortStackThatLosesLeavesTheSidePotToTheBest)
{
    SeatAmounts in{0, 40, 100, 100, 0, 0, 0, 0, 0};
    SeatFlags live{false, true, true, true, false, false, false, false, false};
    const std::vector<Pot> pots = buildPots(in, live);
    SeatStrengths strength{0, 100, 300, 200, 0, 0, 0, 0, 0};
    const SeatAmounts won = awardPots(pots, strength, 5);
    EXPECT_EQ(won[2], 240);
    EXPECT_EQ(won[1] + won[3], 0);
}

struct OddChipRow
{
    int button;
    std::int64_t pot;
    std::vector<int> winners;
    SeatAmounts expected;
};

// Odd chips go one at a time to the winners clockwise from the seat left of the button.
TEST(PotTest, OddChipsGoClockwiseFromTheButton)
{
    const OddChipRow rows[] = {
        {0, 101, {2, 5}, {0, 0, 51, 0, 0, 50, 0, 0, 0}}, {3, 101, {2, 5}, {0, 0, 50, 0, 0, 51, 0, 0, 0}},
        {5, 101, {2, 5}, {0, 0, 51, 0, 0, 50, 0, 0, 0}}, // the button itself comes last
        {8, 11, {0, 4, 7}, {4, 0, 0, 0, 4, 0, 0, 3, 0}}, {0, 100, {2, 5}, {0, 0, 50, 0, 0, 50, 0, 0, 0}},
    };
    for (const OddChipRow& row : rows) {
        SCOPED_TRACE(row.button);
        SeatStrengths strength{};
        for (int seat : row.winners)
            strength[seat] = 7;
        std::vector<int> eligible = row.winners;
        eligible.push_back(1); // a loser
        strength[1] = 3;
        const SeatAmounts won = awardPots({Pot{row.pot, eligible}}, strength, row.button);
        SeatAmounts expected = row.expected;
        EXPECT_EQ(won, expected);
    }
}

TEST(PotTest, FoldedChipsAboveEveryLiveStakeStayInTheLastPot)
{
    // Seat 1 folded after betting 80; the two live seats put in 30 (all in) and 60.
    SeatAmounts in{80, 30, 60, 0, 0, 0, 0, 0, 0};
    SeatFlags live{false, true, true, false, false, false, false, false, false};
    const std::vector<Pot> pots = buildPots(in, live);
    ASSERT_EQ(pots.size(), 2u);
    EXPECT_EQ(pots[0], (Pot{90, {1, 2}}));
    EXPECT_EQ(pots[1], (Pot{80, {2}}));
    EXPECT_EQ(total(pots), 170);
}

TEST(PotTest, OneLiveSeatTakesEverything)
{
    SeatAmounts in{10, 20, 5, 0, 0, 0, 0, 0, 0};
    SeatFlags live{false, true, false, false, false, false, false, false, false};
    const std::vector<Pot> pots = buildPots(in, live);
    SeatStrengths strength{};
    strength[1] = 1;
    const SeatAmounts won = awardPots(pots, strength, 0);
    EXPECT_EQ(won[1], 35);
    EXPECT_EQ(potsText(pots), "Main Pot 35");
}

} // namespace
} // namespace vantor::server
