#pragma once

#include "server/eval/Card.h"

#include <cstdint>

namespace vantor::server {

// The kinds of poker hands, weakest first.
enum class HandCategory
{
    HighCard,
    OnePair,
    TwoPair,
    Trips,
    Straight,
    Flush,
    FullHouse,
    Quads,
    StraightFlush
};

// The value of a hand: the higher value wins, equal values tie. Encoded as
//   category << 20 | r1 << 16 | r2 << 12 | r3 << 8 | r4 << 4 | r5
// where r1..r5 are the ranks (2..14) that decide the hand, most significant first, and unused places are 0:
//   straight and straight flush: the top rank only (5 for a straight from the ace to the five);
//   quads: the rank of the four, the kicker; full house: the rank of the three, the rank of the pair;
//   trips: the rank of the three, two kickers; two pair: the higher pair, the lower pair, the kicker;
//   one pair: the rank of the pair, three kickers; flush and high card: the five ranks.
// The evaluation entries of the table record write it as their ranking key, so the encoding is fixed.
using HandValue = std::uint32_t;

} // namespace vantor::server
