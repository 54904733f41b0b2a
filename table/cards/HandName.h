#pragma once

#include "table/cards/Evaluation.h"

#include <string>

namespace vantor {

// The name of an evaluated hand as players say it, from its hand text and rank pattern:
// "Straight, Ace high", "Full House, Kings over Fives", "Pair of Nines", "High Card, Queen".
// The room's hand texts are a fixed vocabulary ("One Pair", " High Stright", ...); a text
// outside it is given back trimmed, and an empty text gives an empty name.
std::string handName(const HandEvaluation& evaluation);

} // namespace vantor
