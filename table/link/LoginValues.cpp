/*
 * Builds a room key's six login values, deriving the lobby host and room address from the key's
 * room host.
 */
#include "table/link/LoginValues.h"

#include "platform/Text.h"
#include "table/link/RoomHost.h"

namespace vantor {

LoginValues LoginValues::fromKey(std::string playerId, std::string browserPN, std::string browserPP,
                                 std::string keyHost)
{
    LoginValues values;
    values.PlayerId = std::move(playerId);
    values.BrowserPN = std::move(browserPN);
    values.BrowserPP = std::move(browserPP);
    // Both derived values are taken before keyHost is moved into KeyHost, after which keyHost is a
    // moved-from string.
    values.LobbyHost = trimSpaces(keyHost);
    values.RoomIp = roomhost::address(keyHost);
    values.KeyHost = std::move(keyHost);
    return values;
}

} // namespace vantor
