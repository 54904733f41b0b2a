#pragma once

#include "platform/HttpConnection.h"
#include "table/link/LoginValues.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// The room requests made on the lobby connection: the seated players of one overview row and
// the multi-room check.
//
// Overview row r (1 to 12) is table position (r - 1) mod 3 of the room (r - 1) div 3 rooms after
// LobbyHost. Its reply is cut like a table pull ("|" ends an item, CR/LF skipped, items trimmed);
// the item "No Seated Players" is listed unchanged, every other item as "00 " + item.
namespace seatedplayers {

std::vector<std::string> listItems(std::string_view reply);
// The list of row r, or nothing when the reply is empty (the list then keeps what it shows) or
// the row is not 1 to 12.
std::optional<std::vector<std::string>> fetch(HttpConnection& lobby, const std::string& lobbyHost, int row);

} // namespace seatedplayers

// The reply of the multi-room check for this player (read by the seating flow).
std::string multiRoomCheck(HttpConnection& lobby, const LoginValues& login);

} // namespace vantor
