#pragma once

#include "server/room/RoomState.h"

#include <string>
#include <vector>

namespace vantor::server {

// The answer of an admin command: the exit code of "VantorRoom admin" and what it prints.
struct AdminResult
{
    int exitCode = 0;
    std::string output;
};

// Runs one admin command (create-room, set-table, credit, debit, add-bot, remove-bot,
// list-players, list-tables; see "VantorRoom --help") on the room's state, under the room
// service's lock. A wrong command or argument gives exit code 2, a refused one 1, each with an
// "error: " line.
AdminResult applyAdminCommand(RoomState& state, const std::vector<std::string>& arguments);

} // namespace vantor::server
