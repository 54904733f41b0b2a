#pragma once

#include <string>

namespace vantor {

// The values a room key gives every room request: the player's id and two access credentials,
// the room host of the table in use (`KeyHost`, as read from the key file and later replaced by
// the seating flow), the room host of the key chosen in the lobby (`LobbyHost`, KeyHost without
// surrounding blanks) and the room server's address (`RoomIp`, KeyHost without its last
// thirteen characters).
struct LoginValues
{
    std::string PlayerId;
    std::string BrowserPN;
    std::string BrowserPP;
    std::string KeyHost;
    std::string LobbyHost;
    std::string RoomIp;

    // Sets all six values from a key's id, credentials and room host.
    static LoginValues fromKey(std::string playerId, std::string browserPN, std::string browserPP,
                               std::string keyHost);
};

} // namespace vantor
