#pragma once

#include "server/shard/ShardMap.h"

#include <optional>
#include <string>
#include <string_view>

namespace vantor::server {

// The nginx configuration of the front of a shared room: an upstream per shard (kept-alive connections),
// a map from the room code of the request path ("/QFX003-" + code, without regard to case, as the room
// servers read it) to the shard owning the room, and a server that listens on `listen` ("PORT" or
// "ADDRESS:PORT") and passes each request on unchanged. A room no shard owns gets 404 and the rooms of a
// shard that does not answer get 502, each with a plain message; pages outside the rooms go to the first
// shard. Meant for the http block (Debian: a file in /etc/nginx/conf.d/). Pure; none when `listen` is
// not a port or address and port.
std::optional<std::string> nginxFrontConfig(const ShardMap& map, std::string_view listen);

// The plain messages of the front's own replies.
inline constexpr std::string_view NoRoomServerText = "No room server serves this room.";
inline constexpr std::string_view RoomServerDownText = "The room server of this room does not answer.";

} // namespace vantor::server
