#pragma once

#include "server/http/ReplyFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantor::server {

// The reply of a page handler. An empty body with status 200 is the room server's way to say
// "refused" to the player program, which treats an empty reply as a failure. Error pages are
// plain text and never echo what the client sent as it came: a name of the client's is shown
// with every byte outside printable ASCII (and "%") written as %XX.
struct HttpReply
{
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    // Further header lines (name, value); one holding a control character is left out.
    std::vector<std::pair<std::string, std::string>> headers;
    // When set, the body is the chosen part of this file, sent piece by piece, and body is unused.
    std::shared_ptr<ReplyFile> file;

    std::uint64_t bodySize() const { return file ? file->length() : body.size(); }

    static HttpReply text(std::string body, int status = 200);
    static HttpReply html(std::string body);
    static HttpReply empty() { return text({}); }
    static HttpReply notFound(std::string_view what);
    static HttpReply badRequest(std::string_view what);
    // 503 with Retry-After: the client may try again after retryAfterSeconds.
    static HttpReply unavailable(std::string_view why, int retryAfterSeconds);
};

// The text with control characters, bytes outside ASCII and "%" written as %XX, cut to at most
// limit characters of the source ("..." marks a cut).
std::string visibleText(std::string_view text, std::size_t limit = 200);

} // namespace vantor::server
