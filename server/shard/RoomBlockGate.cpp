/*
 * Answers a room request with the 421 refusal only when blocks were given and the path yields a
 * nonempty room code outside them. Empty blocks, a path with no room code, or an owned room all
 * give none.
 */
#include "server/shard/RoomBlockGate.h"

#include "server/room/RoomCode.h"

namespace vantor::server {

std::optional<HttpReply> roomBlockRefusal(const RoomBlocks& blocks, std::string_view path)
{
    if (blocks.empty()) return std::nullopt;
    const auto roomPath = roomcode::splitPath(path);
    if (!roomPath || roomPath->code.empty() || blocks.owns(roomPath->code)) return std::nullopt;
    return HttpReply::text("Misdirected request: room " + roomPath->code +
                               " is not served by this room server (it serves rooms " + blocks.text() +
                               ").\n",
                           421);
}

} // namespace vantor::server
