#pragma once

#include <string>
#include <string_view>

namespace vantor::server {

// The reply of a page handler. An empty body with status 200 is the room server's way to say
// "refused" to the player program, which treats an empty reply as a failure.
struct HttpReply
{
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;

    static HttpReply text(std::string body, int status = 200);
    static HttpReply html(std::string body);
    static HttpReply empty() { return text({}); }
    static HttpReply notFound(std::string_view what);
    static HttpReply badRequest(std::string_view what);
};

} // namespace vantor::server
