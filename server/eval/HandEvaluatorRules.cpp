/*
 * Computes hand values directly from rank sets and rank counts. The table builder fills the lookup
 * tables with these results, and evaluate5 calls them for each hand, so the table lookups are
 * built to return the same values. Each function scans ranks from the ace down, which makes the
 * first rank it finds the highest.
 */
#include "server/eval/HandEvaluatorRules.h"

#include <bit>

namespace vantor::server::detail {

namespace {

// Bit i stands for rank i + 2: the ace is bit 12, and the five down to the two are bits 3..0.
constexpr unsigned wheelSet = 0b1'0000'0000'1111; // ace, five, four, three, two

// The ranks (2..14) of the highest `wanted` members of a rank set, skipping the ranks in `skip`.
std::array<int, 5> highestRanks(unsigned rankSet, int wanted, unsigned skip = 0)
{
    std::array<int, 5> ranks{};
    int found = 0;
    // When fewer than `wanted` ranks qualify, the rest of the array stays 0, which packs as an
    // unused place.
    for (int index = 12; index >= 0 && found < wanted; --index) {
        if ((rankSet >> index & 1u) && !(skip >> index & 1u)) ranks[found++] = index + 2;
    }
    return ranks;
}

} // namespace

HandValue packValue(HandCategory category, int r1, int r2, int r3, int r4, int r5)
{
    // Each rank is at most 14, so it fits its four bits without reaching the next place.
    return static_cast<HandValue>(static_cast<int>(category)) << 20 | static_cast<HandValue>(r1) << 16 |
           static_cast<HandValue>(r2) << 12 | static_cast<HandValue>(r3) << 8 |
           static_cast<HandValue>(r4) << 4 | static_cast<HandValue>(r5);
}

int straightTop(unsigned rankSet)
{
    // The runs are tested from ace-high (bits 8..12) down to six-high (bits 0..4), with the wheel
    // last; A 2 3 4 5 6 therefore gives 6, not 5.
    for (int top = 12; top >= 4; --top) {
        const unsigned run = 0b11111u << (top - 4);
        if ((rankSet & run) == run) return top + 2;
    }
    return (rankSet & wheelSet) == wheelSet ? 5 : 0;
}

HandValue suitedValue(unsigned rankSet)
{
    // Any straight within the suited set outranks every flush of it.
    if (const int top = straightTop(rankSet)) return packValue(HandCategory::StraightFlush, top);
    const auto r = highestRanks(rankSet, 5);
    return packValue(HandCategory::Flush, r[0], r[1], r[2], r[3], r[4]);
}

HandValue unsuitedValue(const RankCounts& counts)
{
    unsigned present = 0;
    int quads = 0;
    int trips[2] = {0, 0};
    int pairs[3] = {0, 0, 0};
    int tripCount = 0;
    int pairCount = 0;
    for (int index = 12; index >= 0; --index) {
        const int count = counts[static_cast<std::size_t>(index)];
        if (count > 0) present |= 1u << index;
        // Seven cards can hold quads with trips, as in four nines and three kings; the three kings
        // then only serve as the kicker through present.
        if (count == 4 && quads == 0)
            quads = index + 2;
        else if (count == 3 && tripCount < 2)
            trips[tripCount++] = index + 2;
        else if (count == 2 && pairCount < 3)
            pairs[pairCount++] = index + 2;
    }
    const auto bit = [](int rank) { return 1u << (rank - 2); };

    if (quads != 0) {
        return packValue(HandCategory::Quads, quads, highestRanks(present, 1, bit(quads))[0]);
    }
    // A full house needs trips plus a pair, or two trips, where the lower trips acts as the pair.
    if (tripCount > 0 && (tripCount > 1 || pairCount > 0)) {
        // Seven cards can hold two trips and no pair, giving pairs[0] = 0, or trips with two
        // pairs, as in 999 KK 44, where the pair is K.
        const int pair = tripCount > 1 && trips[1] > pairs[0] ? trips[1] : pairs[0];
        return packValue(HandCategory::FullHouse, trips[0], pair);
    }
    // The straight is tested only after quads and full house, which outrank it, and before trips,
    // which it outranks.
    if (const int top = straightTop(present)) return packValue(HandCategory::Straight, top);
    if (tripCount > 0) {
        const auto k = highestRanks(present, 2, bit(trips[0]));
        return packValue(HandCategory::Trips, trips[0], k[0], k[1]);
    }
    if (pairCount > 1) {
        // Seven cards can hold three pairs; only the top two are skipped, so in KK 99 44 2 the
        // lowest pair gives kicker 4, while in KK 99 44 A the kicker is A.
        const auto k = highestRanks(present, 1, bit(pairs[0]) | bit(pairs[1]));
        return packValue(HandCategory::TwoPair, pairs[0], pairs[1], k[0]);
    }
    if (pairCount == 1) {
        const auto k = highestRanks(present, 3, bit(pairs[0]));
        return packValue(HandCategory::OnePair, pairs[0], k[0], k[1], k[2]);
    }
    const auto r = highestRanks(present, 5);
    return packValue(HandCategory::HighCard, r[0], r[1], r[2], r[3], r[4]);
}

} // namespace vantor::server::detail
