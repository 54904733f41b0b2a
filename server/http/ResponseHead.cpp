#include "server/http/ResponseHead.h"

// Boost 1.81's status header uses std::ostream without including it.
#include <ostream>

#include <boost/beast/http/status.hpp>

namespace vantor::server {

namespace {

// A header name or value may not hold a control character (a line break would start a header
// or a body of the client's making).
bool isHeaderText(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

} // namespace

void formatResponseHead(const HttpReply& reply, bool keepAlive, unsigned version, std::string_view serverName,
                        std::string& head)
{
    namespace http = boost::beast::http;
    head.clear();
    head += version >= 11 ? "HTTP/1.1 " : "HTTP/1.0 ";
    head += std::to_string(reply.status);
    head += ' ';
    const auto reason = http::obsolete_reason(static_cast<http::status>(reply.status));
    head.append(reason.data(), reason.size());
    head += "\r\n";
    if (!serverName.empty()) {
        head += "Server: ";
        head += serverName;
        head += "\r\n";
    }
    head += "Content-Type: ";
    head += reply.contentType;
    head += "\r\nCache-Control: no-store\r\n";
    for (const auto& [name, value] : reply.headers) {
        if (name.empty() || name.find(':') != std::string::npos || !isHeaderText(name) ||
            !isHeaderText(value))
            continue;
        head += name;
        head += ": ";
        head += value;
        head += "\r\n";
    }
    if (version >= 11 && !keepAlive) head += "Connection: close\r\n";
    if (version < 11 && keepAlive) head += "Connection: keep-alive\r\n";
    head += "Content-Length: ";
    head += std::to_string(reply.bodySize());
    head += "\r\n\r\n";
}

} // namespace vantor::server
