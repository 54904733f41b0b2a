#include "server/eval/HandEvaluator.h"

#include "server/eval/HandEvaluatorRules.h"
#include "server/eval/HandEvaluatorTables.h"

#include <atomic>
#include <bit>
#include <mutex>

namespace vantor::server {

namespace {

using detail::HandEvaluatorTables;

// The tables live in zero-filled static storage (so lookups address them directly, with no pointer) and
// are filled once, on first use; `tablesReady` is set after they are complete.
constinit HandEvaluatorTables tables{};
std::atomic<bool> tablesReady{false};
std::once_flag tablesOnce;

[[gnu::noinline]] void buildTables()
{
    std::call_once(tablesOnce, [] {
        detail::buildHandEvaluatorTables(tables);
        tablesReady.store(true, std::memory_order_release);
    });
}

void ensureTables()
{
    if (!tablesReady.load(std::memory_order_acquire)) [[unlikely]]
        buildTables();
}

// The value of seven cards that hold a flush; `flushBits` has bit 3 set in the byte of the flush suit.
// Kept out of line: only about one hand in thirty gets here.
[[gnu::noinline]] HandValue flushValueOf(const Card* seven, std::uint32_t flushBits)
{
    const int suit = std::countr_zero(flushBits) / 8;
    unsigned rankSet = 0;
    for (int i = 0; i < 7; ++i) {
        if (suitOf(seven[i]) == suit) rankSet |= tables.cardRankBit[seven[i]];
    }
    return tables.flushValue[rankSet];
}

[[gnu::always_inline]] inline HandValue evaluate7WithTables(const Card* seven)
{
    const auto& key = tables.cardKey;
    const std::uint64_t sum = (key[seven[0]] + key[seven[1]]) + (key[seven[2]] + key[seven[3]]) +
                              (key[seven[4]] + key[seven[5]] + key[seven[6]]);
    // Adding 3 to every suit count sets bit 3 of its byte exactly when the count is 5 or more.
    const std::uint32_t flushBits = (static_cast<std::uint32_t>(sum) + 0x0303'0303u) & 0x0808'0808u;
    if (flushBits != 0) [[unlikely]]
        return flushValueOf(seven, flushBits);
    return tables.rankValue[tables.slotOf((sum >> 32) * tables.multiplier)];
}

// The first evaluation builds the tables; kept out of line so that evaluate7 needs no stack frame.
[[gnu::noinline]] HandValue evaluate7AfterBuild(const Card* seven)
{
    buildTables();
    return evaluate7WithTables(seven);
}

} // namespace

HandValue evaluate7(const Card* seven)
{
    if (!tablesReady.load(std::memory_order_acquire)) [[unlikely]]
        return evaluate7AfterBuild(seven);
    return evaluate7WithTables(seven);
}

HandValue evaluate5(const Card* five)
{
    detail::RankCounts counts{};
    unsigned rankSet = 0;
    bool suited = true;
    for (int i = 0; i < 5; ++i) {
        ++counts[static_cast<std::size_t>(rankOf(five[i]) - 2)];
        rankSet |= 1u << (rankOf(five[i]) - 2);
        suited = suited && suitOf(five[i]) == suitOf(five[0]);
    }
    return suited ? detail::suitedValue(rankSet) : detail::unsuitedValue(counts);
}

HandCategory categoryOf(HandValue value)
{
    return static_cast<HandCategory>(value >> 20);
}

int decidingRank(HandValue value, int place)
{
    if (place < 1 || place > 5) return 0;
    return static_cast<int>(value >> (4 * (5 - place)) & 0xfu);
}

void prepareHandEvaluator()
{
    ensureTables();
}

std::size_t handEvaluatorTableBytes()
{
    return sizeof(HandEvaluatorTables);
}

} // namespace vantor::server
