/*
 * Validates room codes, steps from one code to another, and splits request paths into room code
 * and page. following() and splitPath() both rest on isValid(), so a code that is not five or six
 * digits never reaches them.
 */
#include "server/room/RoomCode.h"

#include "protocol/Pages.h"

#include <cstdio>
#include <strings.h>

namespace vantor::server::roomcode {

bool isValid(std::string_view code)
{
    if (code.size() < 5 || code.size() > 6) return false;
    for (char c : code)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<std::string> following(std::string_view code, int offset)
{
    if (!isValid(code)) return std::nullopt;
    // isValid() has already bounded the text to six digits, so stol cannot overflow here.
    const long value = std::stol(std::string(code)) + offset;
    if (value < 0 || value > 999999) return std::nullopt;
    char digits[16];
    // The code is padded to at least five digits: "00113" with offset 2 is 115, giving "00115";
    // "99999" with offset 1 gives "100000".
    std::snprintf(digits, sizeof digits, "%05ld", value);
    return std::string(digits);
}

std::optional<RoomPath> splitPath(std::string_view path)
{
    constexpr std::string_view prefix = page::RoomPrefix;
    // A path shorter than the prefix, or one that does not start with it, is a page outside any
    // room.
    if (path.size() < prefix.size() || strncasecmp(path.data(), prefix.data(), prefix.size()) != 0)
        return RoomPath{"", std::string(path)};
    const std::string_view rest = path.substr(prefix.size());
    const auto slash = rest.find('/');
    const std::string_view code = rest.substr(0, slash);
    if (!isValid(code)) return std::nullopt;
    // A path ending right after the code, with no slash, is the room's root page "/".
    return RoomPath{std::string(code),
                    slash == std::string_view::npos ? "/" : std::string(rest.substr(slash))};
}

} // namespace vantor::server::roomcode
