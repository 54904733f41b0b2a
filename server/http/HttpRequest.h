#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantor::server {

// A parsed HTTP request as the page handlers see it: the method, the path and the query values
// already percent-decoded, the Host header (used to build addresses of the server's own
// pictures), the Range and If-Range headers (for the pages that serve files in parts) and the
// client's address (for per-address limits; see ClientAddress.h). Query names keep their case;
// lookups ignore it.
struct HttpRequest
{
    std::string method = "GET";
    std::string path;
    std::vector<std::pair<std::string, std::string>> query;
    std::string host;
    std::string range;   // the Range header as sent, "" when there was none
    std::string ifRange; // the If-Range header as sent, "" when there was none
    std::string peer; // the client's IP address as text; empty when unknown

    // The first value of the query name (compared without case), or nothing.
    const std::string* find(std::string_view name) const;
    // The value, or an empty text when the name is missing.
    std::string value(std::string_view name) const;
};

} // namespace vantor::server
