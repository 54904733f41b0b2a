/*
 * Finds a player's seat index by scanning every seat, skipping empty and departed ones; -1 when
 * absent.
 */
#include "server/holdem/HoldemTableState.h"

namespace vantor::server {

int HoldemTableState::indexOf(const std::string& playerId) const
{
    for (int i = 0; i < HoldemTable::SeatCount; ++i)
        if (seats[i].occupied && !seats[i].departed && seats[i].playerId == playerId) return i;
    return -1;
}

} // namespace vantor::server
