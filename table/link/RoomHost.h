#pragma once

#include <string>
#include <string_view>

namespace vantor {

// A room host is the room server's address, the room prefix "/QFX003-" (page::RoomPrefix) and
// the five-digit room code, as in "192.168.1.20/QFX003-32054". The code is always its last five
// characters and the address everything before its last thirteen.
namespace roomhost {

std::string make(std::string_view address, std::string_view code);
std::string code(std::string_view host);
std::string address(std::string_view host);
// The room directory: the text after the host's first "/" ("QFX003-00113").
std::string directory(std::string_view host);
// The room host of the room offset rooms further on: the last five characters replaced by their
// value plus offset, written with at least five digits (00412 + 2 = 00414; 99999 + 1 = 100000).
std::string following(std::string_view host, int offset);

} // namespace roomhost

} // namespace vantor
