/*
 * Validates a room address and a five-digit room code, builds the gate-check URL from the room
 * host and the page path, and compares the reply with the code. check runs both guards before the
 * request, so a rejected input sends nothing. The comparison reads the first five characters of
 * the reply and the code as integers.
 */
#include "lobby/GateCheck.h"

#include "platform/Text.h"
#include "protocol/Pages.h"
#include "table/link/RoomHost.h"

#include <algorithm>

namespace vantor::gatecheck {

bool isRoomCode(std::string_view code)
{
    // Exactly five ASCII digits: "00042" passes, while "4242", "123456" and "12a45" fail.
    return code.size() == 5 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isRoomAddress(std::string_view address)
{
    const auto hostCharacter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '-' || c == ':';
    };
    // Only letters, digits, dots, hyphens and colons are allowed, so a slash, space or "@" rejects
    // the whole address.
    return !address.empty() && std::all_of(address.begin(), address.end(), hostCharacter);
}

std::string url(std::string_view address, std::string_view code)
{
    return "http://" + roomhost::make(address, code) + std::string(page::GateCheck);
}

bool replyMatches(std::string_view reply, std::string_view code)
{
    // Without this guard an empty reply would read as 0 and would match the code 00000.
    if (reply.empty()) return false;
    // Both sides are read as integers, so a reply beginning "00042" matches the code "00042", and
    // a reply beginning with a letter reads 0.
    return leadingInt(leftText(reply, 5)) == leadingInt(code);
}

bool check(HttpConnection& connection, std::string_view address, std::string_view code)
{
    if (!isRoomAddress(address) || !isRoomCode(code)) return false;
    return replyMatches(connection.getText(url(address, code)), code);
}

} // namespace vantor::gatecheck
