#pragma once

#include "server/eval/HandValue.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vantor::bench::baseline {

// Lookup tables of the baseline evaluator, built at start-up.
//
// Each card has a 64-bit key: the high 32 bits hold 5^(rank index), the low 32 bits hold a count of 1 in
// the byte of the card's suit. The sum of seven keys therefore gives in its high half, in base 5, how many
// cards of each rank there are (never more than 4, so digits never carry; the sum stays below 2^32), and
// in its low bytes how many cards of each suit (at most 7, so bytes never carry). A suit byte of 5 or more
// is a flush: the flush table, indexed by the rank set of the flush suit, gives its value (seven cards
// holding a flush hold no better hand than a straight flush). Otherwise the base-5 rank key is looked up
// through a perfect hash (hash and displace): the top bits of key * multiplier choose a bucket, another
// bit field of the product xor the bucket's displacement gives the slot, and the displacements are chosen
// so that the 49,205 possible seven-card rank keys fill distinct slots.
struct Tables
{
    static constexpr int bucketBits = 14;
    static constexpr int slotBits = 16;
    static constexpr int slotShift = 24;

    std::array<std::uint64_t, 52> cardKey{};
    std::array<std::uint16_t, 52> cardRankBit{};
    std::uint64_t multiplier = 0;
    std::array<std::uint16_t, std::size_t{1} << bucketBits> displacement{};
    std::array<server::HandValue, std::size_t{1} << slotBits> rankValue{};
    std::array<server::HandValue, std::size_t{1} << 13> flushValue{}; // by rank set

    std::uint32_t bucketOf(std::uint64_t product) const
    {
        return static_cast<std::uint32_t>(product >> (64 - bucketBits));
    }
    std::uint32_t slotOf(std::uint64_t product) const
    {
        return (static_cast<std::uint32_t>(product >> slotShift) ^ displacement[bucketOf(product)]) &
               ((1u << slotBits) - 1);
    }
};

// Fills the tables (about 330 KiB).
void buildTables(Tables& tables);

} // namespace vantor::bench::baseline
