/*
 * Takes room hosts apart and puts them together purely by character counts from the end of the
 * text.
 */
#include "table/link/RoomHost.h"

#include "platform/Text.h"
#include "protocol/Pages.h"

#include <cstdio>

namespace vantor::roomhost {

std::string make(std::string_view address, std::string_view code)
{
    return std::string(address) + std::string(page::RoomPrefix) + std::string(code);
}

std::string code(std::string_view host)
{
    return rightText(host, 5);
}

std::string address(std::string_view host)
{
    // Thirteen is the eight characters of "/QFX003-" plus the five-digit code. A host of 13
    // characters or fewer gives an empty address.
    return host.size() > 13 ? std::string(host.substr(0, host.size() - 13)) : std::string();
}

std::string directory(std::string_view host)
{
    const auto slash = host.find('/');
    return slash == std::string_view::npos ? std::string() : std::string(host.substr(slash + 1));
}

std::string following(std::string_view host, int offset)
{
    // A host of five characters or fewer has no head, so the result is the digits alone.
    const std::string head = host.size() > 5 ? std::string(host.substr(0, host.size() - 5)) : std::string();
    const long long value = leadingInt(code(host)) + offset;
    char digits[32];
    // "%05lld" pads to five digits but never cuts longer values; for example, "-00998" with offset
    // 3 ends in "01001".
    std::snprintf(digits, sizeof digits, "%05lld", value);
    return head + digits;
}

} // namespace vantor::roomhost
