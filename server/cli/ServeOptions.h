#pragma once

#include "server/cli/LimitOptions.h"
#include "server/holdem/TableTiming.h"
#include "server/shard/RoomBlocks.h"

#include <optional>
#include <string>
#include <vector>

namespace vantor::server {

// The options of "VantorRoom serve". Port 0 picks any free port.
struct ServeOptions
{
    std::string listen = "0.0.0.0";
    int port = 80;
    std::string data;
    bool demo = false;
    int threads = 2;
    int ftpPort = -1; // -1: no FTP server; 0: any free port
    // The FTP login, read from the settings file of the data folder (never from the command
    // line, where the process list would show the password).
    std::string ftpUser;
    std::string ftpPassword;
    // The table clocks: "--pace real|fast" picks a set (see TablePace.h), "--action-limit-ms N"
    // then sets how long the server waits for a player's action (1000 to 600000 ms).
    TableTiming timing;
    // Connection, time and rate limits (LimitOptions.h).
    ServeLimits limits;
    // "--room-blocks LIST": the blocks of rooms this server owns when several share the rooms
    // (RoomBlocks.h); requests for other rooms get 421. Empty: every room.
    RoomBlocks roomBlocks;
};

// Parses the arguments after "serve"; on failure error says what is wrong.
std::optional<ServeOptions> parseServeOptions(const std::vector<std::string>& arguments, std::string& error);

} // namespace vantor::server
