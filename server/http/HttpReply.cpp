/*
 * Builds the plain replies of the page handlers and the escaping that keeps client text printable
 * in error pages.
 */
#include "server/http/HttpReply.h"

namespace vantor::server {

std::string visibleText(std::string_view text, std::size_t limit)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    const std::size_t kept = std::min(text.size(), limit);
    out.reserve(kept + 8);
    for (std::size_t i = 0; i < kept; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // "%" is escaped too, so a literal "%41" from the client cannot pass for an escape; a byte
        // 0xE9 becomes %E9.
        if (c < 0x20 || c >= 0x7F || c == '%') {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    // The limit counts source bytes, so the output can be up to three times longer, plus the mark.
    if (kept < text.size()) out += "...";
    return out;
}

HttpReply HttpReply::text(std::string body, int status)
{
    HttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

HttpReply HttpReply::html(std::string body)
{
    HttpReply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = std::move(body);
    return reply;
}

HttpReply HttpReply::notFound(std::string_view what)
{
    return text("Not found: " + visibleText(what) + "\n", 404);
}

HttpReply HttpReply::badRequest(std::string_view what)
{
    return text("Bad request: " + visibleText(what) + "\n", 400);
}

HttpReply HttpReply::unavailable(std::string_view why, int retryAfterSeconds)
{
    HttpReply reply = text("Unavailable: " + visibleText(why) + "\n", 503);
    // A zero or negative wait is sent as 1.
    reply.headers.emplace_back("Retry-After", std::to_string(retryAfterSeconds < 1 ? 1 : retryAfterSeconds));
    return reply;
}

} // namespace vantor::server
