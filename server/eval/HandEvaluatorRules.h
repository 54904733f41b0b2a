#pragma once

#include "server/eval/HandValue.h"

#include <array>
#include <cstdint>

namespace vantor::server::detail {

// Rank sets and rank counts index ranks from 0 (the two) to 12 (the ace): bit i of a rank set, entry i of
// the counts.
using RankCounts = std::array<int, 13>;

// Packs a category and up to five deciding ranks (2..14, 0 for unused) into a hand value.
HandValue packValue(HandCategory category, int r1, int r2 = 0, int r3 = 0, int r4 = 0, int r5 = 0);

// The top rank (5..14) of the best straight within a rank set, or 0 when it holds none.
int straightTop(unsigned rankSet);

// The best hand within five or more cards of one suit, given their rank set: a straight flush or a flush.
HandValue suitedValue(unsigned rankSet);

// The best hand of five to seven cards that hold no flush, given how many cards of each rank they hold.
HandValue unsuitedValue(const RankCounts& counts);

} // namespace vantor::server::detail
