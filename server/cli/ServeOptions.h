#pragma once

#include "server/cli/LimitOptions.h"
#include "server/holdem/TableTiming.h"
#include "server/shard/RoomBlocks.h"

#include <cstdint>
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
    // Chips on the balance of every newly registered player: "--starting-balance N", else
    // DemoStartingBalance with "--demo" and 0 without.
    std::int64_t startingBalance = 0;
    // Connection, time and rate limits (LimitOptions.h).
    ServeLimits limits;
    // "--room-blocks LIST": the blocks of rooms this server owns when several share the rooms
    // (RoomBlocks.h); requests for other rooms get 421. Empty: every room.
    RoomBlocks roomBlocks;
    // "--videos DIR": the live videos the demo rooms offer (Dealer.mp4, Seat1.mp4 to Seat9.mp4).
    // Empty: "assets/Video" beside the program, when it exists.
    std::string videos;
};

// What "--demo" puts on the balance of every newly registered player.
inline constexpr std::int64_t DemoStartingBalance = 1000;

// Parses the arguments after "serve"; on failure error says what is wrong.
std::optional<ServeOptions> parseServeOptions(const std::vector<std::string>& arguments, std::string& error);

} // namespace vantor::server
