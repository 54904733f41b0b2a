#pragma once

#include "table/link/LoginValues.h"

#include <string>
#include <string_view>

namespace vantor {

// The request addresses of the room server. Every address is "http://" + a room host + a page
// path and query. The room host is used as it is; every query value is percent-encoded, so a
// "&", "#", "=" or space inside a value (a talk line, a credential) can never add or change a
// query key: the server decodes the value and reads exactly the text that was sent.
namespace roomurls {

std::string pull(const LoginValues& login);
// The push of one value on a channel (1 to 14) to the page "UupdateCh<n>.asp".
std::string push(const LoginValues& login, int channel, std::string_view value);
std::string offlineNotice(const LoginValues& login);
// The room overview pages, addressed to one of the four consecutive room hosts.
std::string overviewPlayers(const LoginValues& login, std::string_view host);
std::string overviewGames(const LoginValues& login, std::string_view host);
// The seated players of table position 0, 1 or 2 of a room; no credentials.
std::string seatedPlayers(std::string_view host, int position);
std::string multiRoomCheck(const LoginValues& login);
// The room's avatar upload login for this player.
std::string avatarUploadLogin(const LoginValues& login);

} // namespace roomurls

} // namespace vantor
