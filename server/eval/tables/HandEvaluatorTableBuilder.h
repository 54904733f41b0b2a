#pragma once

#include "server/eval/HandEvaluatorTables.h"

#include <memory>

namespace vantor::server::detail {

// Computes the seven-card evaluator's tables (layout and rules in HandEvaluatorTables.h) from the hand
// rules of HandEvaluatorRules.h. The rank weights come from a fixed pseudo-random sequence, taking the
// first that gives every rank count of seven cards its own (bucket, field) pair and lets the
// displacements place every bucket, so every build makes the same tables. Checks every rank count and
// every flush rank set against the rules before it returns; throws std::logic_error when no weights of
// the sequence work or a check fails.
std::unique_ptr<HandEvaluatorTables> buildHandEvaluatorTables();

} // namespace vantor::server::detail
