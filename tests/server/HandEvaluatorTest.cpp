#include "server/eval/HandEvaluator.h"
#include "server/eval/Card.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace vantor::server;

namespace {

// A plain five-card evaluator written independently of the tables: sort the ranks by how often they
// occur, then by rank, and read the category off the counts; the seven-card reference is the best of
// the 21 five-card hands.
HandValue referenceValue5(const std::array<Card, 5>& five)
{
    std::array<int, 15> countByRank{};
    for (const Card card : five)
        ++countByRank[static_cast<std::size_t>(rankOf(card))];
    // (count, rank) of each rank held, largest group first, then highest rank.
    std::array<std::pair<int, int>, 5> groups{};
    std::size_t groupCount = 0;
    for (int rank = 2; rank <= 14; ++rank) {
        if (countByRank[static_cast<std::size_t>(rank)] > 0) {
            groups[groupCount++] = {countByRank[static_cast<std::size_t>(rank)], rank};
        }
    }
    std::sort(groups.begin(), groups.end(), std::greater<>()); // unused (0, 0) places sort last

    const bool flush =
        std::all_of(five.begin(), five.end(), [&](Card card) { return suitOf(card) == suitOf(five[0]); });
    int straightTop = 0;
    if (groupCount == 5) {
        if (groups[0].second - groups[4].second == 4) straightTop = groups[0].second;
        if (groups[0].second == 14 && groups[1].second == 5) straightTop = 5; // A 5 4 3 2
    }

    HandCategory category = HandCategory::HighCard;
    if (straightTop != 0 && flush)
        category = HandCategory::StraightFlush;
    else if (groups[0].first == 4)
        category = HandCategory::Quads;
    else if (groups[0].first == 3 && groups[1].first == 2)
        category = HandCategory::FullHouse;
    else if (flush)
        category = HandCategory::Flush;
    else if (straightTop != 0)
        category = HandCategory::Straight;
    else if (groups[0].first == 3)
        category = HandCategory::Trips;
    else if (groups[0].first == 2 && groups[1].first == 2)
        category = HandCategory::TwoPair;
    else if (groups[0].first == 2)
        category = HandCategory::OnePair;

    HandValue value = static_cast<HandValue>(category) << 20;
    if (straightTop != 0) return value | static_cast<HandValue>(straightTop) << 16;
    for (std::size_t i = 0; i < groupCount; ++i) {
        value |= static_cast<HandValue>(groups[i].second) << (16 - 4 * i);
    }
    return value;
}

HandValue referenceValue7(const std::array<Card, 7>& seven)
{
    HandValue best = 0;
    // Leave out two of the seven cards in every possible way.
    for (int out1 = 0; out1 < 7; ++out1) {
        for (int out2 = out1 + 1; out2 < 7; ++out2) {
            std::array<Card, 5> five{};
            int n = 0;
            for (int i = 0; i < 7; ++i) {
                if (i != out1 && i != out2)
                    five[static_cast<std::size_t>(n++)] = seven[static_cast<std::size_t>(i)];
            }
            best = std::max(best, referenceValue5(five));
        }
    }
    return best;
}

template <std::size_t N> std::array<Card, N> cards(const std::string& codes)
{
    std::istringstream words(codes);
    std::array<Card, N> result{};
    std::string code;
    for (std::size_t i = 0; i < N; ++i) {
        words >> code;
        const auto card = parseCard(code);
        EXPECT_TRUE(card.has_value()) << code;
        result[i] = card.value_or(0);
    }
    return result;
}

std::array<Card, 7> randomHand(std::mt19937_64& random)
{
    std::array<Card, 52> deck{};
    for (int i = 0; i < 52; ++i)
        deck[static_cast<std::size_t>(i)] = static_cast<Card>(i);
    std::array<Card, 7> hand{};
    for (std::size_t i = 0; i < 7; ++i) {
        std::uniform_int_distribution<std::size_t> pick(i, 51);
        std::swap(deck[i], deck[pick(random)]);
        hand[i] = deck[i];
    }
    return hand;
}

} // namespace

TEST(HandEvaluatorTest, TrickyHandsGetTheirCategoryAndDecidingRanks)
{
    struct Row
    {
        std::string seven;
        HandCategory category;
        std::array<int, 5> ranks;
    };
    const std::vector<Row> rows = {
        {"AH 2C 3D 4S 5H 9C KD", HandCategory::Straight, {5, 0, 0, 0, 0}},       // wheel
        {"AH 2C 3D 4S 5H 6C KD", HandCategory::Straight, {6, 0, 0, 0, 0}},       // six high beats wheel
        {"AS 2S 3S 4S 5S 9C KD", HandCategory::StraightFlush, {5, 0, 0, 0, 0}},  // steel wheel
        {"AS KS QS JS TS 9S 8S", HandCategory::StraightFlush, {14, 0, 0, 0, 0}}, // royal among seven
        {"9H TH JH QH KD 2H 8C", HandCategory::Flush, {12, 11, 10, 9, 2}},       // flush over straight
        {"3S 4S 5S 6S 8S 9S 7D", HandCategory::Flush, {9, 8, 6, 5, 4}},          // six suited, straight off
        {"KH KD KS 7C 7D 7H 2S", HandCategory::FullHouse, {13, 7, 0, 0, 0}},     // two trips
        {"QH QD 8S 8C 3D 3H AS", HandCategory::TwoPair, {12, 8, 14, 0, 0}},      // three pairs
        {"QH QD 8S 8C 3D 3H 2S", HandCategory::TwoPair, {12, 8, 3, 0, 0}},       // third pair is kicker
        {"9C 9D 9H 9S KC KD KH", HandCategory::Quads, {9, 13, 0, 0, 0}},         // quads with trips
        {"5C 5D 5H 5S 2C 3D 4H", HandCategory::Quads, {5, 4, 0, 0, 0}},          // quads beat the straight
        {"JC JD JH 4S 4C 4D 4H", HandCategory::Quads, {4, 11, 0, 0, 0}},         // quads, trips kicker
        {"TC TD 2H 2S 2C 6D 7H", HandCategory::FullHouse, {2, 10, 0, 0, 0}},     // low trips, high pair
        {"TC JD QH KS 9C 9D 9H", HandCategory::Straight, {13, 0, 0, 0, 0}},      // straight over trips
        {"6C 6D 6H AS QC 3D 2H", HandCategory::Trips, {6, 14, 12, 0, 0}},
        {"AC AD 7H 6S 4C 3D 2H", HandCategory::OnePair, {14, 7, 6, 4, 0}},
        {"AC KD 9H 7S 5C 3D 2H", HandCategory::HighCard, {14, 13, 9, 7, 5}},
    };
    for (const auto& row : rows) {
        const auto seven = cards<7>(row.seven);
        const HandValue value = evaluate7(seven.data());
        EXPECT_EQ(categoryOf(value), row.category) << row.seven;
        for (int place = 1; place <= 5; ++place) {
            EXPECT_EQ(decidingRank(value, place), row.ranks[static_cast<std::size_t>(place - 1)])
                << row.seven << " place " << place;
        }
        EXPECT_EQ(value, referenceValue7(seven)) << row.seven;
    }
}

TEST(HandEvaluatorTest, OrdersAndTiesHands)
{
    struct Row
    {
        std::string stronger;
        std::string weaker; // empty: not used
        std::string equal;  // empty: not used
    };
    const std::vector<Row> rows = {
        {"2C 3D 4H 5S 6C KD JH", "AC 2D 3H 4S 5C KD JH", ""}, // six-high straight beats the wheel
        {"2S 3S 4S 5S AS KD JH", "KS QS JS TS 8S 2D 3H", ""}, // steel wheel beats a king-high flush
        {"AC AD KH KS 2C 3D 4H", "AC AD QH QS JC JD 4H", ""}, // kings up beat queens up with jacks
        {"AC AD 7H 6S 5C 3D 2H", "AC AD 7H 6S 4C 3D 2H", ""}, // third kicker decides
        {"AC KD 9H 7S 5C 3D 2H", "", "AD KC 9S 7H 5D 3C 2S"}, // same ranks, other suits tie
        {"KC KD 4H 4S 9C 9D AH", "", "KH KS 9H 9S 4C 4D AC"}, // best two of three pairs tie
        {"TC JD QH KS AC 2D 2H", "", "TD JC QS KH AD 3D 3H"}, // equal straights, other pairs
    };
    for (const auto& row : rows) {
        const HandValue strong = evaluate7(cards<7>(row.stronger).data());
        if (!row.weaker.empty()) {
            EXPECT_GT(strong, evaluate7(cards<7>(row.weaker).data())) << row.stronger;
        }
        if (!row.equal.empty()) {
            EXPECT_EQ(strong, evaluate7(cards<7>(row.equal).data())) << row.stronger;
        }
    }
}

TEST(HandEvaluatorTest, AllFiveCardHandsMatchTheReference)
{
    std::array<long, 9> counts{};
    std::vector<bool> seen(std::size_t{1} << 24, false);
    long distinct = 0;
    std::array<Card, 5> five{};
    long mismatches = 0;
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c)
                for (int d = c + 1; d < 52; ++d)
                    for (int e = d + 1; e < 52; ++e) {
                        five = {static_cast<Card>(a), static_cast<Card>(b), static_cast<Card>(c),
                                static_cast<Card>(d), static_cast<Card>(e)};
                        const HandValue value = evaluate5(five.data());
                        if (value != referenceValue5(five) && ++mismatches <= 5) {
                            ADD_FAILURE() << cardCode(five[0]) << cardCode(five[1]) << cardCode(five[2])
                                          << cardCode(five[3]) << cardCode(five[4]);
                        }
                        ++counts[static_cast<std::size_t>(categoryOf(value))];
                        if (!seen[value]) {
                            seen[value] = true;
                            ++distinct;
                        }
                    }
    EXPECT_EQ(mismatches, 0);
    const std::array<long, 9> expected = {1302540, 1098240, 123552, 54912, 10200, 5108, 3744, 624, 40};
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(distinct, 7462); // the number of distinct five-card hand strengths
}

TEST(HandEvaluatorTest, RandomSevenCardHandsMatchTheBestOfTwentyOne)
{
    std::mt19937_64 random(7);
    long mismatches = 0;
    for (int i = 0; i < 200'000; ++i) {
        const auto seven = randomHand(random);
        const HandValue value = evaluate7(seven.data());
        if (value != referenceValue7(seven) && ++mismatches <= 5) {
            std::string codes;
            for (const Card card : seven)
                codes += cardCode(card) + " ";
            ADD_FAILURE() << codes << value << " != " << referenceValue7(seven);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(HandEvaluatorTest, EveryFlushRankSetMatchesTheReference)
{
    // Seven cards of one suit (and five or six with other-suit fillers) are rare in random samples:
    // check every way to hold five to seven cards of spades, the rest filled with low clubs and diamonds.
    long checked = 0;
    for (unsigned set = 0; set < (1u << 13); ++set) {
        const int size = std::popcount(set);
        if (size < 5 || size > 7) continue;
        std::array<Card, 7> seven{};
        std::size_t n = 0;
        for (int index = 0; index < 13; ++index) {
            if (set >> index & 1u) seven[n++] = makeCard(index + 2, 3);
        }
        for (int filler = 0; n < 7; ++filler)
            seven[n++] = makeCard(2 + filler, filler % 2);
        EXPECT_EQ(evaluate7(seven.data()), referenceValue7(seven)) << set;
        ++checked;
    }
    EXPECT_EQ(checked, 1287 + 1716 + 1716);
}
