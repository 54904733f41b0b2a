#pragma once

#include "server/eval/Card.h"
#include "server/eval/HandEvaluatorTables.h"
#include "server/eval/HandValue.h"

#include <cstddef>

namespace vantor::server {

// The value of the best five of seven distinct cards (each 0..51), in any order. Inline, as the engine's
// showdown and the bots evaluate many hands: seven card keys summed, a flush test, then a displacement
// and a rank value read (with a flush: the seven card masks and a flush value read instead).
inline HandValue evaluate7(const Card* seven)
{
    const auto& tables = detail::handEvaluatorTables;
    const auto& key = tables.cardKey;
    const std::uint64_t sum = (key[seven[0]] + key[seven[1]]) + (key[seven[2]] + key[seven[3]]) +
                              (key[seven[4]] + key[seven[5]] + key[seven[6]]);
    if (const std::uint32_t flush = detail::flushNibbles(sum)) [[unlikely]] {
        const auto& mask = tables.cardMask;
        const std::uint64_t masks = (mask[seven[0]] | mask[seven[1]]) | (mask[seven[2]] | mask[seven[3]]) |
                                    (mask[seven[4]] | mask[seven[5]] | mask[seven[6]]);
        return tables.flushValue[detail::flushRankSet(masks, flush)];
    }
    return tables.rankValue[detail::rankSlotOf(tables, sum)];
}

// The value of five distinct cards, on the same scale as evaluate7.
HandValue evaluate5(const Card* five);

HandCategory categoryOf(HandValue value);

// The ranks r1..r5 of a value, most significant first; unused places are 0.
int decidingRank(HandValue value, int place);

// Kept for callers that time start-up: the tables are constant data, so there is nothing left to build.
void prepareHandEvaluator();

// The memory held by the lookup tables, in bytes.
std::size_t handEvaluatorTableBytes();

} // namespace vantor::server
