/*
 * Fills the baseline evaluator's tables once. Each card gets a 64-bit key and a rank bit, and
 * every 13-bit rank set with five or more ranks gets its suited value. Every way to hold seven
 * cards by rank is then placed in rankValue through a perfect hash: multiplier candidates are
 * tried in turn, and each bucket gets a displacement that sends its keys to free slots.
 */
#include "bench/baseline/BaselineHandEvaluatorTables.h"

#include "server/eval/HandEvaluatorRules.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <vector>

namespace vantor::bench::baseline {

namespace {

using server::HandValue;
using server::detail::RankCounts;
using server::detail::suitedValue;
using server::detail::unsuitedValue;

// Builds a base-5 number with rank 12 as the most significant digit. No rank count exceeds 4, so
// distinct counts give distinct keys. Example: two cards of rank 0 and nothing else give key 2.
std::uint32_t rankKeyOf(const RankCounts& counts)
{
    std::uint32_t key = 0;
    for (int index = 12; index >= 0; --index)
        key = key * 5 + static_cast<std::uint32_t>(counts[index]);
    return key;
}

// Every way to hold `left` more cards among the ranks from `index` on, at most four of each.
template <typename Visit> void forEachRankCounts(RankCounts& counts, int index, int left, Visit&& visit)
{
    // A set is visited only when all thirteen ranks are assigned and exactly `left` cards have
    // been used.
    if (index == 13) {
        if (left == 0) visit(counts);
        return;
    }
    for (int count = 0; count <= std::min(4, left); ++count) {
        counts[static_cast<std::size_t>(index)] = count;
        forEachRankCounts(counts, index + 1, left - count, visit);
    }
    // The rank is reset to zero so the caller's later branches start from clean counts.
    counts[static_cast<std::size_t>(index)] = 0;
}

struct Entry
{
    std::uint64_t product;
    HandValue value;
};

// Chooses the displacements for one multiplier; false when some bucket cannot be placed.
bool placeAll(Tables& tables, const std::vector<std::uint32_t>& keys, const std::vector<HandValue>& values)
{
    const std::size_t bucketCount = std::size_t{1} << Tables::bucketBits;
    const std::size_t slotCount = std::size_t{1} << Tables::slotBits;
    std::vector<std::vector<Entry>> buckets(bucketCount);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::uint64_t product = keys[i] * tables.multiplier;
        buckets[tables.bucketOf(product)].push_back({product, values[i]});
    }
    std::vector<std::uint32_t> order(bucketCount);
    for (std::uint32_t b = 0; b < bucketCount; ++b)
        order[b] = b;
    // The largest buckets are placed first, while most slots are still free. The stable sort keeps
    // equal-sized buckets in index order, so the result is the same on every run.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return buckets[a].size() > buckets[b].size(); });

    std::vector<bool> used(slotCount, false);
    tables.displacement.fill(0);
    tables.rankValue.fill(0);
    std::vector<std::uint32_t> slots;
    for (const std::uint32_t b : order) {
        const auto& bucket = buckets[b];
        // The buckets are sorted by size, so the first empty one means all the rest are empty too.
        if (bucket.empty()) break;
        bool placed = false;
        for (std::uint32_t d = 0; d < slotCount && !placed; ++d) {
            slots.clear();
            placed = true;
            for (const Entry& entry : bucket) {
                const std::uint32_t slot =
                    (static_cast<std::uint32_t>(entry.product >> Tables::slotShift) ^ d) & (slotCount - 1);
                // A slot is rejected if an earlier bucket already took it or if this bucket
                // already chose it for another key.
                if (used[slot] || std::find(slots.begin(), slots.end(), slot) != slots.end()) {
                    placed = false;
                    break;
                }
                slots.push_back(slot);
            }
            if (placed) {
                tables.displacement[b] = static_cast<std::uint16_t>(d);
                for (std::size_t i = 0; i < bucket.size(); ++i) {
                    used[slots[i]] = true;
                    tables.rankValue[slots[i]] = bucket[i].value;
                }
            }
        }
        // If a bucket fits under no displacement, this multiplier fails and buildTables tries the
        // next one.
        if (!placed) return false;
    }
    return true;
}

} // namespace

void buildTables(Tables& tables)
{
    for (int card = 0; card < 52; ++card) {
        std::uint64_t power = 1;
        for (int r = 0; r < card / 4; ++r)
            power *= 5;
        // The rank is card / 4 and the suit is card % 4. Card 9, for example, gets 25 << 32 for
        // rank 2 and 1 << 8 for suit 1. Summing seven keys gives rank counts in base 5 above bit
        // 32 and one suit count per byte below it.
        tables.cardKey[card] = power << 32 | std::uint64_t{1} << (8 * (card % 4));
        tables.cardRankBit[card] = static_cast<std::uint16_t>(1u << (card / 4));
    }

    tables.flushValue.fill(0);
    for (unsigned set = 0; set < (1u << 13); ++set) {
        // Rank sets with fewer than five ranks keep value 0.
        if (std::popcount(set) >= 5) tables.flushValue[set] = suitedValue(set);
    }

    std::vector<std::uint32_t> keys;
    std::vector<HandValue> values;
    RankCounts counts{};
    forEachRankCounts(counts, 0, 7, [&](const RankCounts& c) {
        keys.push_back(rankKeyOf(c));
        values.push_back(unsuitedValue(c));
    });

    // A fixed sequence of odd multipliers (splitmix64), so the tables are the same on every start.
    std::uint64_t state = 0x5eed'cafe'f00d'1234;
    for (int attempt = 0; attempt < 64; ++attempt) {
        state += 0x9e37'79b9'7f4a'7c15;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xbf58'476d'1ce4'e5b9;
        z = (z ^ (z >> 27)) * 0x94d0'49bb'1331'11eb;
        // The `| 1` makes every multiplier odd.
        tables.multiplier = (z ^ (z >> 31)) | 1;
        if (placeAll(tables, keys, values)) return;
    }
    // This throws only if all 64 multipliers fail.
    throw std::logic_error("hand evaluator: no perfect hash found");
}

} // namespace vantor::bench::baseline
