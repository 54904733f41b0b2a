#pragma once

#include "server/eval/HandValue.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace vantor::server::detail {

// Lookup tables of the seven-card evaluator: constant data, computed when the library is built by
// vantor_eval_tablegen (server/eval/tables) and compiled in from the build folder, so no evaluation ever
// waits for them or checks that they are ready.
//
// Card key (64 bits): the card's rank weight in bits 24..63 (its low 24 bits are zero) and a count of one
// in the nibble 4 * suit. The sum of seven keys holds in its low nibbles how many cards of each suit there
// are (at most 7, so a nibble never carries into the next), and in bits 24..63 the sum of the seven rank
// weights, which depends only on how many cards of each rank the hand holds. A nibble of 5 or more is a
// flush (adding 3 sets its top bit); then the seven card masks (the 13 ranks of suit s in bits
// 16 * s .. 16 * s + 12) ORed give the rank set of the flush suit, and the flush table gives the value
// (seven cards holding a flush hold nothing better than a straight flush).
//
// Otherwise the sum goes through a perfect hash (hash and displace): its top bucketBits bits choose a
// bucket, its slotBits bits from fieldShift up xor the bucket's displacement give the slot of the rank
// value table. The weights are chosen so that the 49,205 possible rank counts of seven cards give distinct
// (bucket, field) pairs, and the displacements so that they fill distinct slots. The evaluation thus needs
// no multiplication, one small table that stays in the first-level cache (the displacements) and one
// read of the rank values.
struct alignas(64) HandEvaluatorTables
{
    static constexpr int bucketBits = 12;
    static constexpr int slotBits = 16;
    static constexpr int fieldShift = 24;
    static constexpr int flushSetBits = 13;

    std::array<std::uint64_t, cardCount> cardKey;
    std::array<std::uint64_t, cardCount> cardMask;
    std::array<std::uint16_t, std::size_t{1} << bucketBits> displacement;
    std::array<HandValue, std::size_t{1} << slotBits> rankValue;
    std::array<HandValue, std::size_t{1} << flushSetBits> flushValue; // by the rank set of the flush suit
};

// The tables, defined in the generated source.
extern const HandEvaluatorTables handEvaluatorTables;

// The suit nibbles of a key sum with their top bit set where the suit holds five or more cards; 0 when the
// seven cards hold no flush.
constexpr std::uint32_t flushNibbles(std::uint64_t keySum)
{
    return (static_cast<std::uint32_t>(keySum) + 0x3333u) & 0x8888u;
}

// The rank set of the flush suit, given the ORed card masks and the flush nibbles (the lowest flagged suit
// when, impossibly for seven cards, two were flagged).
constexpr unsigned flushRankSet(std::uint64_t cardMasks, std::uint32_t flushNibbles)
{
    const int suit = std::countr_zero(flushNibbles) / 4;
    return static_cast<unsigned>(cardMasks >> (16 * suit)) & ((1u << HandEvaluatorTables::flushSetBits) - 1);
}

constexpr std::uint32_t bucketOf(std::uint64_t keySum)
{
    return static_cast<std::uint32_t>(keySum >> (64 - HandEvaluatorTables::bucketBits));
}

constexpr std::uint32_t slotFieldOf(std::uint64_t keySum)
{
    return static_cast<std::uint32_t>(keySum >> HandEvaluatorTables::fieldShift) &
           ((1u << HandEvaluatorTables::slotBits) - 1);
}

// The slot of the rank value table for a key sum without a flush.
inline std::uint32_t rankSlotOf(const HandEvaluatorTables& tables, std::uint64_t keySum)
{
    return slotFieldOf(keySum) ^ tables.displacement[bucketOf(keySum)];
}

} // namespace vantor::server::detail
