/*
 * Looks up query parameters by name and builds plain-text, HTML and error replies.
 */
#include "server/HttpMessage.h"

#include <strings.h>

namespace vantor::server {

// Names match case-insensitively and must have equal length. The first matching pair in iteration
// order wins, so a repeated parameter yields its first value; nullptr means absent.
const std::string* HttpRequest::find(std::string_view name) const
{
    for (const auto& [key, value] : query) {
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0)
            return &value;
    }
    return nullptr;
}

std::string HttpRequest::value(std::string_view name) const
{
    const std::string* found = find(name);
    // An absent parameter and an empty one both give an empty string.
    return found ? *found : std::string();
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
    // The reason is appended to the body as given, followed by a newline.
    return text("Not found: " + std::string(what) + "\n", 404);
}

HttpReply HttpReply::badRequest(std::string_view what)
{
    return text("Bad request: " + std::string(what) + "\n", 400);
}

} // namespace vantor::server
