#pragma once

#include "platform/HttpConnection.h"

#include <string>
#include <string_view>

namespace vantor {

// The invitation check of a room: the room server answers "/secure/GateCheck.html" under the room
// host with a page that begins with the room code. An invitation is valid when the first five
// characters of that page, read as a number, equal the typed code read as a number ("32054 ok"
// matches 32054, "x..." reads 0).
//
// Two guards keep a failure from passing as success: an empty reply (no server, time-out, error
// status) never matches, even for the code 00000; and the check is only made for a code of five
// digits and an address made of host name characters (letters, digits, ".", "-", ":"), so a typed
// text cannot rewrite the request or name a room that cannot exist.
namespace gatecheck {

// True when the code is exactly five decimal digits.
bool isRoomCode(std::string_view code);
// True when the address is a non-empty host or IP address with an optional port.
bool isRoomAddress(std::string_view address);
// "http://" + address + "/QFX003-" + code + "/secure/GateCheck.html".
std::string url(std::string_view address, std::string_view code);
// The numeric comparison of a reply with the typed code.
bool replyMatches(std::string_view reply, std::string_view code);
// Fetches the page on the connection and compares it; false without a request when the address or
// the code is not acceptable.
bool check(HttpConnection& connection, std::string_view address, std::string_view code);

} // namespace gatecheck

} // namespace vantor
