#pragma once

#include "server/eval/HandValue.h"

#include <cstddef>

namespace vantor::bench::baseline {

// The room server's seven-card evaluator as it was before the lookup tables became constant data made
// at build time: a 64-bit key per card (rank counts in base 5 above bit 32, suit counts in bytes below),
// a perfect hash of the base-5 rank key (multiply, 14-bit buckets, 16-bit slots) into 32-bit values and
// a flush path that scans the seven cards. Kept unchanged, only renamed, as the baseline of
// bench_evaluator and of the test that compares the evaluators; the room server no longer uses it.
// Same values as vantor::server::evaluate7.
server::HandValue evaluate7(const server::Card* seven);

// Builds the tables now rather than on the first evaluation.
void prepare();

// The memory held by the lookup tables, in bytes.
std::size_t tableBytes();

} // namespace vantor::bench::baseline
