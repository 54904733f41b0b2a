/*
 * Builds the evaluator tables. It fills the flush table from the rules and lists every seven-card
 * rank count with its unsuited value. It then draws rank weights from a fixed pseudo-random
 * sequence until the key sums give distinct (bucket, field) pairs and every bucket finds a
 * displacement. With such weights it writes the card keys and masks, then checks each rank count
 * and each flush set through the same lookups evaluate7 uses, throwing when one disagrees. The
 * seed is fixed, so each run of this code yields the same tables.
 */
#include "server/eval/tables/HandEvaluatorTableBuilder.h"

#include "server/eval/HandEvaluatorRules.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace vantor::server::detail {

namespace {

using Tables = HandEvaluatorTables;

constexpr std::size_t bucketCount = std::size_t{1} << Tables::bucketBits;
constexpr std::size_t slotCount = std::size_t{1} << Tables::slotBits;
constexpr int rankCount = 13;
constexpr int suitCount = 4;
// Weights have these low 24 bits cleared, which leaves bits 0..23 of each key to the suit nibbles.
constexpr std::uint64_t weightLowBits = (std::uint64_t{1} << Tables::fieldShift) - 1;

// Every way to hold `left` more cards among the ranks from `index` on, at most four of each.
template <typename Visit> void forEachRankCounts(RankCounts& counts, int index, int left, Visit&& visit)
{
    // Only counts that use up exactly the seven cards are visited.
    if (index == rankCount) {
        if (left == 0) visit(counts);
        return;
    }
    // A deck holds four cards of each rank, so no rank takes more than four.
    for (int count = 0; count <= std::min(4, left); ++count) {
        counts[static_cast<std::size_t>(index)] = count;
        forEachRankCounts(counts, index + 1, left - count, visit);
    }
    // Reset on the way out, so each call leaves its part of the array zero, as it found it.
    counts[static_cast<std::size_t>(index)] = 0;
}

// A rank count of seven cards and the value of the best hand it holds without a flush.
struct RankEntry
{
    RankCounts counts;
    HandValue value;
};

std::vector<RankEntry> allRankCounts()
{
    std::vector<RankEntry> entries;
    RankCounts counts{};
    // Values come from unsuitedValue, the same rule evaluate5 applies when its cards are not all
    // of one suit.
    forEachRankCounts(counts, 0, 7, [&](const RankCounts& c) { entries.push_back({c, unsuitedValue(c)}); });
    return entries;
}

// splitmix64: a fixed sequence of well-mixed 64-bit numbers.
class WeightSequence
{
public:
    // Each call advances the state by a fixed increment and mixes it; from the fixed seed, the
    // sequence is the same on every run.
    std::uint64_t next()
    {
        m_state += 0x9e37'79b9'7f4a'7c15;
        std::uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xbf58'476d'1ce4'e5b9;
        z = (z ^ (z >> 27)) * 0x94d0'49bb'1331'11eb;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t m_state = 0x5eed'cafe'f00d'1234;
};

// Multiplying a weight by a count equals adding that many card weights, and both wrap modulo 2^64
// the same way the evaluator's additions of card keys do.
std::uint64_t keySumOf(const RankCounts& counts, const std::array<std::uint64_t, rankCount>& weights)
{
    std::uint64_t sum = 0;
    for (int rank = 0; rank < rankCount; ++rank)
        sum += weights[static_cast<std::size_t>(rank)] *
               static_cast<std::uint64_t>(counts[static_cast<std::size_t>(rank)]);
    return sum;
}

// True when no two sums share both bucket and field (no displacement could part them).
bool pairsAreDistinct(const std::vector<std::uint64_t>& sums)
{
    // The 12-bucket bits sit above the 16-field bits, so one 28-bit number identifies the pair,
    // and sorting brings duplicates together.
    std::vector<std::uint32_t> pairs(sums.size());
    std::transform(sums.begin(), sums.end(), pairs.begin(),
                   [](std::uint64_t sum) { return bucketOf(sum) << Tables::slotBits | slotFieldOf(sum); });
    std::sort(pairs.begin(), pairs.end());
    // Two sums with the same bucket share its displacement, and XOR with the same d keeps equal
    // fields equal, so no placement could separate them.
    return std::adjacent_find(pairs.begin(), pairs.end()) == pairs.end();
}

// Chooses the displacements, largest bucket first, each the smallest that puts all of the bucket's sums
// in free slots, and fills the rank values; false when some bucket finds no place.
bool placeAll(Tables& tables, const std::vector<std::uint64_t>& sums, const std::vector<RankEntry>& entries)
{
    std::vector<std::vector<std::size_t>> buckets(bucketCount);
    for (std::size_t i = 0; i < sums.size(); ++i)
        buckets[bucketOf(sums[i])].push_back(i);
    std::vector<std::uint32_t> order(bucketCount);
    std::iota(order.begin(), order.end(), 0u);
    // Buckets are placed from the largest down while the most slots are still free; stable_sort
    // keeps buckets of equal size in index order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return buckets[a].size() > buckets[b].size(); });

    std::vector<bool> used(slotCount, false);
    tables.displacement.fill(0);
    tables.rankValue.fill(0);
    std::vector<std::uint32_t> slots;
    for (const std::uint32_t bucket : order) {
        const auto& members = buckets[bucket];
        // Sizes only shrink along the order, so the first empty bucket means all later ones are
        // empty too; their displacement stays 0.
        if (members.empty()) break;
        bool placed = false;
        // XOR with a 16-bit d keeps every slot inside 0..65535.
        for (std::uint32_t d = 0; d < slotCount && !placed; ++d) {
            slots.clear();
            placed = true;
            for (const std::size_t i : members) {
                const std::uint32_t slot = slotFieldOf(sums[i]) ^ d;
                // A slot already taken by an earlier bucket rejects this d.
                if (used[slot] || std::find(slots.begin(), slots.end(), slot) != slots.end()) {
                    placed = false;
                    break;
                }
                slots.push_back(slot);
            }
            if (placed) {
                // Slots are marked and values stored only once the whole bucket fits, so a
                // rejected d leaves nothing behind.
                tables.displacement[bucket] = static_cast<std::uint16_t>(d);
                for (std::size_t k = 0; k < members.size(); ++k) {
                    used[slots[k]] = true;
                    tables.rankValue[slots[k]] = entries[members[k]].value;
                }
            }
        }
        // One bucket without a place rejects these weights; the next attempt starts over from the
        // fills at the top.
        if (!placed) return false;
    }
    return true;
}

// Evaluates every rank count as seven cards the way evaluate7 does, with the suits dealt in turn so that
// no suit holds five, and every flush rank set, and compares with the rules.
void check(const Tables& tables, const std::vector<RankEntry>& entries)
{
    for (const RankEntry& entry : entries) {
        // Rebuilds the key sum by adding card keys one by one, exactly as evaluate7 does.
        std::uint64_t sum = 0;
        int dealt = 0;
        for (int rank = 0; rank < rankCount; ++rank) {
            // Dealing suits in turn gives each suit at most two of the seven cards, so no nibble
            // reaches 5. It also gives the up to four cards of one rank four different suits, so
            // no card repeats.
            for (int k = 0; k < entry.counts[static_cast<std::size_t>(rank)]; ++k, ++dealt)
                sum += tables.cardKey[static_cast<std::size_t>(makeCard(rank + 2, dealt % suitCount))];
        }
        // A nonzero flush flag would send this hand down the flush path of evaluate7 instead of
        // the rank table.
        if (flushNibbles(sum) != 0 || tables.rankValue[rankSlotOf(tables, sum)] != entry.value)
            throw std::logic_error("hand evaluator tables: a rank count does not find its value");
    }
    for (unsigned set = 0; set < tables.flushValue.size(); ++set) {
        // A set of fewer than five ranks cannot be the rank set of a flush suit, so its entry must
        // be 0.
        const HandValue expected = std::popcount(set) >= 5 ? suitedValue(set) : 0;
        if (tables.flushValue[set] != expected)
            throw std::logic_error("hand evaluator tables: a flush rank set does not find its value");
    }
}

} // namespace

std::unique_ptr<HandEvaluatorTables> buildHandEvaluatorTables()
{
    auto tables = std::make_unique<Tables>();
    // The flush table depends only on the rules, not on the weights, so it is filled once before
    // the attempts.
    for (unsigned set = 0; set < tables->flushValue.size(); ++set)
        tables->flushValue[set] = std::popcount(set) >= 5 ? suitedValue(set) : 0;

    const std::vector<RankEntry> entries = allRankCounts();
    std::vector<std::uint64_t> sums(entries.size());
    WeightSequence sequence;
    // Each attempt takes the next 13 weights of the sequence, and gives up after 20,000 attempts.
    for (int attempt = 0; attempt < 20'000; ++attempt) {
        std::array<std::uint64_t, rankCount> weights{};
        for (auto& weight : weights)
            weight = sequence.next() & ~weightLowBits;
        std::transform(entries.begin(), entries.end(), sums.begin(),
                       [&](const RankEntry& entry) { return keySumOf(entry.counts, weights); });
        // Both tests use the sums computed from the weights, so the card keys are written only for
        // weights that passed.
        if (!pairsAreDistinct(sums) || !placeAll(*tables, sums, entries)) continue;

        for (int card = 0; card < cardCount; ++card) {
            const int rank = rankOf(static_cast<Card>(card)) - 2;
            const int suit = suitOf(static_cast<Card>(card));
            // For TD (card 33, rank index 8, suit 1), the key is weights[8] | 1 << 4, which counts
            // one card in the nibble of suit 1.
            tables->cardKey[static_cast<std::size_t>(card)] =
                weights[static_cast<std::size_t>(rank)] | std::uint64_t{1} << (4 * suit);
            // For TD, the mask is bit 16 * 1 + 8 = 24: rank 8 within the 16-bit lane of suit 1.
            tables->cardMask[static_cast<std::size_t>(card)] = std::uint64_t{1} << (16 * suit + rank);
        }
        // Throws std::logic_error on the first mismatch, so tables are returned only after the
        // check passes.
        check(*tables, entries);
        return tables;
    }
    // The four suit nibbles take bits 0..15 and must stay below fieldShift, where the weights
    // begin.
    static_assert(suitCount * 4 <= Tables::fieldShift, "the suit nibbles must stay below the rank weights");
    throw std::logic_error("hand evaluator tables: no rank weights of the sequence give a perfect hash");
}

} // namespace vantor::server::detail
