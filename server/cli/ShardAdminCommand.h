#pragma once

#include "server/shard/ShardMap.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace vantor::server {

// What "VantorRoom admin --shard-map FILE [--room CODE] COMMAND ..." does, decided from the map and the
// arguments after FILE: the command runs on the data folder of the shard owning the room, which is the
// room the command names (create-room, set-table, add-bot, remove-bot) or else the room given by --room
// (for the player commands: a room where the player registered, as each shard keeps its own players).
// "which-shard CODE" only answers "CODE HOST:PORT DATA-FOLDER". create-room takes only the first room of
// one of the shard's blocks, so that the rooms it creates are the block's four. Pure.
struct ShardAdminPlan
{
    int exitCode = 0;    // non-zero: message says what is wrong
    std::string message; // the error, or the answer of which-shard
    const Shard* shard = nullptr;
    std::vector<std::string> command; // the admin command to run on the shard's data folder
};
ShardAdminPlan planShardAdmin(const ShardMap& map, const std::vector<std::string>& arguments);

// Reads the shard map file (arguments[0]) and runs the plan: the command on the shard's data folder, which
// must be on this machine (otherwise the message names the server to run it on). Returns the exit code.
int runShardAdminCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// Reads and parses a shard map file; none, with the reason in error, when it cannot.
std::optional<ShardMap> loadShardMap(const std::string& file, std::string& error);

} // namespace vantor::server
