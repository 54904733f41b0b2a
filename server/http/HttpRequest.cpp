/*
 * Looks up query values by name without regard to case, taking the first match in order.
 */
#include "server/http/HttpRequest.h"

#include <strings.h>

namespace vantor::server {

const std::string* HttpRequest::find(std::string_view name) const
{
    for (const auto& [key, value] : query) {
        // Checking the size first keeps strncasecmp from reading past the shorter name.
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0)
            return &value;
    }
    return nullptr;
}

std::string HttpRequest::value(std::string_view name) const
{
    const std::string* found = find(name);
    return found ? *found : std::string();
}

} // namespace vantor::server
