/*
 * Checks that formatResponseHead writes the status line and fixed headers into a string the caller
 * passes in. The Connection header depends on the HTTP version and on keep-alive. The Server
 * header is left out when the name is empty.
 */
#include "server/http/ResponseHead.h"

#include <gtest/gtest.h>

namespace vantor::server {
namespace {

TEST(ResponseHeadTest, StatusLineConnectionAndLengthFollowTheRequest)
{
    struct Row
    {
        int status;
        bool keepAlive;
        unsigned version;
        const char* expected;
    };
    // Only headers that differ from the version's default appear. HTTP/1.1 adds "Connection:
    // close" when closing, HTTP/1.0 adds "Connection: keep-alive" when keeping the connection, and
    // neither adds anything otherwise. Content-Length 5 comes from "hello".
    const Row rows[] = {
        {200, true, 11,
         "HTTP/1.1 200 OK\r\nServer: VantorRoom\r\nContent-Type: text/plain; charset=utf-8\r\n"
         "Cache-Control: no-store\r\nContent-Length: 5\r\n\r\n"},
        {404, false, 11,
         "HTTP/1.1 404 Not Found\r\nServer: VantorRoom\r\nContent-Type: text/plain; charset=utf-8\r\n"
         "Cache-Control: no-store\r\nConnection: close\r\nContent-Length: 5\r\n\r\n"},
        {200, true, 10,
         "HTTP/1.0 200 OK\r\nServer: VantorRoom\r\nContent-Type: text/plain; charset=utf-8\r\n"
         "Cache-Control: no-store\r\nConnection: keep-alive\r\nContent-Length: 5\r\n\r\n"},
        {405, false, 10,
         "HTTP/1.0 405 Method Not Allowed\r\nServer: VantorRoom\r\nContent-Type: text/plain; "
         "charset=utf-8\r\nCache-Control: no-store\r\nContent-Length: 5\r\n\r\n"},
    };
    // The head starts out holding stale text and is reused across the rows. Each exact match
    // therefore shows that the contents are replaced, not appended to.
    std::string head = "left over from the last reply";
    for (const auto& row : rows) {
        formatResponseHead(HttpReply::text("hello", row.status), row.keepAlive, row.version, "VantorRoom",
                           head);
        EXPECT_EQ(head, row.expected);
    }
}

TEST(ResponseHeadTest, AnEmptyServerNameLeavesTheServerHeaderOut)
{
    std::string head;
    // HttpReply::html is expected to give status 200 and the text/html content type.
    formatResponseHead(HttpReply::html("<p>"), true, 11, "", head);
    EXPECT_EQ(head, "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                    "Content-Length: 3\r\n\r\n");
}

} // namespace
} // namespace vantor::server
