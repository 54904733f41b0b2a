#pragma once

#include <string_view>

namespace vantor::server {

// The pages of the room server, found from a request path by the rules the player program relies
// on: page names (protocol/Pages.h) are compared without regard to letter case, and the web pages
// are found with or without their closing "/". Pure functions, tested row by row.

// The pages outside any room.
enum class ServerPage
{
    None,
    Lobby, // "/" and page::LobbyPage
    PlayerManual
};

// The pages below a room ("/QFX003-<code>" + page).
enum class RoomPage
{
    None,
    Pull,
    Push, // the channel comes from pushChannel()
    Offline,
    OverviewPlayers,
    OverviewGames,
    SeatedPlayers,
    MultiRoomCheck,
    AvatarLogin,
    RegistrationNumber,
    Registration,
    GateCheck,
    Face, // page::FacesFolder + picture name, matched with its case
    ServerLobby,
    RoomLobby,
    RoomClub,
    RoomCharity,
    PlayerManual
};

ServerPage serverPageOf(std::string_view path);
RoomPage roomPageOf(std::string_view page);

// The channel of a push page: page::PushPrefix, a channel number from channel::First to
// channel::Last without leading zero, page::PushSuffix. 0 for any other page.
int pushChannel(std::string_view page);

} // namespace vantor::server
