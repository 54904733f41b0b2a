#include "bench/baseline/BaselineHandEvaluator.h"

#include "bench/baseline/BaselineHandEvaluatorTables.h"

#include <atomic>
#include <bit>
#include <mutex>

namespace vantor::bench::baseline {

namespace {

using server::Card;
using server::HandValue;

// The tables live in zero-filled static storage (so lookups address them directly, with no pointer) and
// are filled once, on first use; `tablesReady` is set after they are complete.
constinit Tables tables{};
std::atomic<bool> tablesReady{false};
std::once_flag tablesOnce;

[[gnu::noinline]] void buildTablesOnce()
{
    std::call_once(tablesOnce, [] {
        buildTables(tables);
        tablesReady.store(true, std::memory_order_release);
    });
}

// The value of seven cards that hold a flush; `flushBits` has bit 3 set in the byte of the flush suit.
// Kept out of line: only about one hand in thirty gets here.
[[gnu::noinline]] HandValue flushValueOf(const Card* seven, std::uint32_t flushBits)
{
    const int suit = std::countr_zero(flushBits) / 8;
    unsigned rankSet = 0;
    for (int i = 0; i < 7; ++i) {
        if (server::suitOf(seven[i]) == suit) rankSet |= tables.cardRankBit[seven[i]];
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
    buildTablesOnce();
    return evaluate7WithTables(seven);
}

} // namespace

HandValue evaluate7(const Card* seven)
{
    if (!tablesReady.load(std::memory_order_acquire)) [[unlikely]]
        return evaluate7AfterBuild(seven);
    return evaluate7WithTables(seven);
}

void prepare()
{
    if (!tablesReady.load(std::memory_order_acquire)) buildTablesOnce();
}

std::size_t tableBytes()
{
    return sizeof(Tables);
}

} // namespace vantor::bench::baseline
