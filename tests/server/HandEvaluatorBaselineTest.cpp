#include "bench/baseline/BaselineHandEvaluator.h"
#include "server/eval/Card.h"
#include "server/eval/HandEvaluator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace vantor::server;
namespace baseline = vantor::bench::baseline;

// The room server's evaluator against the one it replaced (bench/baseline, the benchmark's baseline):
// the same value for every hand, whatever the order of the cards.
namespace {

std::string codesOf(const std::array<Card, 7>& seven)
{
    std::string codes;
    for (const Card card : seven)
        codes += cardCode(card) + " ";
    return codes;
}

std::array<Card, 7> parseSeven(const std::string& codes)
{
    std::istringstream words(codes);
    std::array<Card, 7> seven{};
    std::string code;
    for (Card& card : seven) {
        words >> code;
        const auto parsed = parseCard(code);
        EXPECT_TRUE(parsed.has_value()) << code;
        card = parsed.value_or(0);
    }
    return seven;
}

} // namespace

// All 133,784,560 seven-card hands, in increasing card order. About 1 s in an optimized build.
TEST(HandEvaluatorBaselineTest, EverySevenCardHandHasTheBaselineValue)
{
    std::array<Card, 7> hand{};
    long mismatches = 0;
    long hands = 0;
    for (int a = 0; a < 52; ++a) {
        hand[0] = static_cast<Card>(a);
        for (int b = a + 1; b < 52; ++b) {
            hand[1] = static_cast<Card>(b);
            for (int c = b + 1; c < 52; ++c) {
                hand[2] = static_cast<Card>(c);
                for (int d = c + 1; d < 52; ++d) {
                    hand[3] = static_cast<Card>(d);
                    for (int e = d + 1; e < 52; ++e) {
                        hand[4] = static_cast<Card>(e);
                        for (int f = e + 1; f < 52; ++f) {
                            hand[5] = static_cast<Card>(f);
                            for (int g = f + 1; g < 52; ++g) {
                                hand[6] = static_cast<Card>(g);
                                ++hands;
                                const HandValue value = evaluate7(hand.data());
                                const HandValue expected = baseline::evaluate7(hand.data());
                                if (value != expected && ++mismatches <= 5)
                                    ADD_FAILURE() << codesOf(hand) << value << " != " << expected;
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(hands, 133'784'560);
    EXPECT_EQ(mismatches, 0);
}

// Random hands in the order a deal gives them, each also reversed.
TEST(HandEvaluatorBaselineTest, RandomHandsInAnyOrderHaveTheBaselineValue)
{
    std::mt19937_64 random(1729);
    std::array<Card, 52> deck{};
    for (int i = 0; i < 52; ++i)
        deck[static_cast<std::size_t>(i)] = static_cast<Card>(i);
    long mismatches = 0;
    for (int i = 0; i < 2'000'000; ++i) {
        std::array<Card, 7> seven{};
        for (std::size_t k = 0; k < 7; ++k) {
            std::uniform_int_distribution<std::size_t> pick(k, 51);
            std::swap(deck[k], deck[pick(random)]);
            seven[k] = deck[k];
        }
        const HandValue expected = baseline::evaluate7(seven.data());
        const HandValue value = evaluate7(seven.data());
        std::reverse(seven.begin(), seven.end());
        const HandValue reversed = evaluate7(seven.data());
        if ((value != expected || reversed != expected) && ++mismatches <= 5)
            ADD_FAILURE() << codesOf(seven) << value << " / " << reversed << " != " << expected;
    }
    EXPECT_EQ(mismatches, 0);
}

// Hands where evaluators go wrong: straights around the ace, flushes beside straights, a flush suit of six
// or seven, two trips, three pairs, quads beside trips or a straight; each in every rotation of its cards.
TEST(HandEvaluatorBaselineTest, EdgeCasesHaveTheBaselineValueInEveryRotation)
{
    const std::vector<std::string> hands = {
        "AH 2C 3D 4S 5H 9C KD", // wheel
        "AS 2S 3S 4S 5S 9C KD", // steel wheel
        "AS 2S 3S 4S 5S 6S KS", // six-high straight flush among seven spades
        "AS KS QS JS TS 9S 8S", // royal among seven of a suit
        "AD KD QD JD TC 9D 2D", // flush with an off-suit broadway straight
        "9H TH JH QH KD 2H 8C", // flush over straight
        "3C 4C 5C 6C 8C 9C 7D", // six suited, the straight off-suit
        "AC 2C 3C 4C 6C 5D 7H", // flush with an off-suit straight to seven
        "KH KD KS 7C 7D 7H 2S", // two trips
        "QH QD 8S 8C 3D 3H AS", // three pairs, kicker above
        "QH QD 8S 8C 3D 3H 2S", // three pairs, third pair is the kicker
        "9C 9D 9H 9S KC KD KH", // quads with trips
        "5C 5D 5H 5S 2C 3D 4H", // quads beside a straight
        "2C 2D 2H 2S 3C 3D 3H", // lowest quads, trips kicker
        "TC JD QH KS AC 2D 2H", // broadway with a pair
        "AC AD AH AS KC KD KH", // highest quads
        "2C 3D 4H 5S 7C 8D 9H", // lowest high card of seven
        "AC KC QC JC 9D 8D 7D", // two suits of four, no flush
    };
    for (const std::string& codes : hands) {
        std::array<Card, 7> seven = parseSeven(codes);
        const HandValue expected = baseline::evaluate7(seven.data());
        for (int turn = 0; turn < 7; ++turn) {
            EXPECT_EQ(evaluate7(seven.data()), expected) << codes << " rotation " << turn;
            std::rotate(seven.begin(), seven.begin() + 1, seven.end());
        }
    }
}

// The tables stay well inside a second-level cache (512 KiB and more on the machines a room runs on):
// no larger than the baseline's.
TEST(HandEvaluatorBaselineTest, TablesTakeNoMoreMemoryThanTheBaseline)
{
    EXPECT_LE(handEvaluatorTableBytes(), baseline::tableBytes());
}
