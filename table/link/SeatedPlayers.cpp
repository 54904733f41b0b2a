/*
 * Serves room requests over the lobby connection. fetch maps an overview row to a room host and a
 * table position and reads that page; listItems then splits the reply and prefixes each player
 * item with "00 ".
 */
#include "table/link/SeatedPlayers.h"

#include "protocol/ReplyText.h"
#include "table/link/RoomHost.h"
#include "table/link/RoomUrls.h"

namespace vantor {

namespace seatedplayers {

std::vector<std::string> listItems(std::string_view reply)
{
    std::vector<std::string> items = reply::splitFields(reply);
    for (auto& item : items)
        if (item != reply::NoSeatedPlayers) item = "00 " + item;
    return items;
}

std::optional<std::vector<std::string>> fetch(HttpConnection& lobby, const std::string& lobbyHost, int row)
{
    if (row < 1 || row > 12) return std::nullopt;
    // Row 5 gives room offset (5 - 1) / 3 = 1 and position (5 - 1) % 3 = 1, the second table of
    // the room after the lobby host.
    const std::string host = roomhost::following(lobbyHost, (row - 1) / 3);
    const std::string reply = lobby.getText(roomurls::seatedPlayers(host, (row - 1) % 3));
    if (reply.empty()) return std::nullopt;
    return listItems(reply);
}

} // namespace seatedplayers

std::string multiRoomCheck(HttpConnection& lobby, const LoginValues& login)
{
    return lobby.getText(roomurls::multiRoomCheck(login));
}

} // namespace vantor
