#pragma once

#include "server/http/HttpReply.h"
#include "server/shard/RoomBlocks.h"

#include <optional>
#include <string_view>

namespace vantor::server {

// The answer of a room server that owns only some blocks of rooms to a request for a room it does not own
// (a front that routes wrongly, or a player program that bypasses the front): 421 with a plain message
// naming the room and the rooms it serves. None when the request is for one of its rooms, for a page
// outside the rooms, or when it owns every room (no blocks given). Pure.
std::optional<HttpReply> roomBlockRefusal(const RoomBlocks& blocks, std::string_view path);

} // namespace vantor::server
