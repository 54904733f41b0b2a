#pragma once

#include "server/holdem/HoldemTableState.h"

#include <string>
#include <vector>

namespace vantor::server {

// Writes every game field of the record of the player at seat index viewer (-1: a player who is
// not seated, who sees the table as an onlooker). Other seats' hole cards and evaluations appear
// only once shown at the showdown. Fields beyond the end of fields are left out.
void writeRecord(const HoldemTableState& state, int viewer, const std::string& playerId,
                 std::vector<std::string>& fields);

} // namespace vantor::server
