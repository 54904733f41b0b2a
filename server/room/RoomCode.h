#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantor::server {

// Room codes are decimal texts of at least five digits ("00113"); the room after 99999 is
// "100000". Pages of a room live under page::RoomPrefix + code.
namespace roomcode {

// A valid code: five or six digits.
bool isValid(std::string_view code);
// The code offset rooms further on, written with at least five digits; nothing when invalid.
std::optional<std::string> following(std::string_view code, int offset);

// A request path split into its room code and the page below the room ("/gameplay/x.asp").
struct RoomPath
{
    std::string code; // empty: the path is not under a room
    std::string page;
};
// "/QFX003-00113/gameplay/x.asp" (page::RoomPrefix, matched without regard to case) gives {"00113",
// "/gameplay/x.asp"}; a path outside any room gives {"", path}; nothing when the path names a room with an
// invalid code.
std::optional<RoomPath> splitPath(std::string_view path);

} // namespace roomcode

} // namespace vantor::server
