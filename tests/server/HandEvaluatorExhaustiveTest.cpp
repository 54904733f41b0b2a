#include "server/eval/HandEvaluator.h"

#include <gtest/gtest.h>

#include <array>

using namespace vantor::server;

// Classifies all 133,784,560 seven-card hands and checks the number of hands of each category. Takes about
// 1 s of CPU time in an optimized build and about 2 s with AddressSanitizer and UBSan (at -O2).
TEST(HandEvaluatorExhaustiveTest, AllSevenCardHandsHaveTheKnownCategoryCounts)
{
    std::array<long, 9> counts{};
    std::array<Card, 7> hand{};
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
                                ++counts[static_cast<std::size_t>(categoryOf(evaluate7(hand.data())))];
                            }
                        }
                    }
                }
            }
        }
    }
    // High card, one pair, two pair, trips, straight, flush, full house, quads, straight flush.
    const std::array<long, 9> expected = {23294460, 58627800, 31433400, 6461620, 6180020,
                                          4047644,  3473184,  224848,   41584};
    EXPECT_EQ(counts, expected);
}
