/*
 * Tests ForwardedHeads, a filter built with the client address that rewrites each HTTP request
 * head passing through it. It puts one X-Forwarded-For line with that address right after the
 * request line and drops the client's own X-Forwarded-For and X-Real-IP lines, in any case and
 * with space before the colon. feed takes any slice of the stream and returns what can be passed
 * on so far, and bodies sized by Content-Length pass untouched. bad marks a stream it refuses,
 * such as a chunked body, conflicting or non-numeric lengths, a folded line, a line without a
 * colon, or a head longer than the limit. From then on feed returns nothing.
 */
#include "maker/ForwardedHeads.h"

#include <gtest/gtest.h>

namespace vantor::maker {
namespace {

struct Row
{
    std::string what;
    std::string in;
    std::string out;
    bool bad;
};

TEST(ForwardedHeads, EachHeadNamesTheClientAndNoOther)
{
    // Each row runs on a fresh filter; a refused stream returns nothing at all, not even the part
    // before the fault.
    const Row rows[] = {
        {"plain GET", "GET /a HTTP/1.1\r\nHost: m\r\n\r\n",
         "GET /a HTTP/1.1\r\nX-Forwarded-For: 192.0.2.7\r\nHost: m\r\n\r\n", false},
        {"the client's own forwarded lines are dropped",
         "GET /a HTTP/1.1\r\nX-Forwarded-For: 10.0.0.1\r\nhost: m\r\nx-real-ip : 10.0.0.2\r\n"
         "X-FORWARDED-FOR: 10.0.0.3, 10.0.0.4\r\n\r\n",
         "GET /a HTTP/1.1\r\nX-Forwarded-For: 192.0.2.7\r\nhost: m\r\n\r\n", false},
        {"two requests in one read", "GET /a HTTP/1.1\r\n\r\nGET /b HTTP/1.1\r\n\r\n",
         "GET /a HTTP/1.1\r\nX-Forwarded-For: 192.0.2.7\r\n\r\n"
         "GET /b HTTP/1.1\r\nX-Forwarded-For: 192.0.2.7\r\n\r\n",
         false},
        {"a body passes untouched, also one that looks like a head",
         "POST /a HTTP/1.1\r\nContent-Length: 29\r\n\r\nX-Forwarded-For: 1.2.3.4\r\n\r\n",
         "POST /a HTTP/1.1\r\nX-Forwarded-For: 192.0.2.7\r\nContent-Length: 29\r\n\r\nX-Forwarded-For: "
         "1.2.3.4\r\n\r\n",
         false},
        {"empty lines before a request", "\r\nGET /a HTTP/1.1\r\n\r\n",
         "GET /a HTTP/1.1\r\nX-Forwarded-For: 192.0.2.7\r\n\r\n", false},
        {"a chunked body", "POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "", true},
        {"two different lengths", "POST /a HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", "",
         true},
        {"a length that is no number", "POST /a HTTP/1.1\r\nContent-Length: -1\r\n\r\n", "", true},
        {"a folded line", "GET /a HTTP/1.1\r\nX-A: 1\r\n X-Forwarded-For: 1.2.3.4\r\n\r\n", "", true},
        {"a line without colon", "GET /a HTTP/1.1\r\nnonsense\r\n\r\n", "", true},
    };
    for (const auto& row : rows) {
        ForwardedHeads heads("192.0.2.7");
        // Each row's input is fed in one call.
        EXPECT_EQ(heads.feed(row.in), row.out) << row.what;
        EXPECT_EQ(heads.bad(), row.bad) << row.what;
    }
}

TEST(ForwardedHeads, ByteByByteGivesTheSameStream)
{
    // The 4-byte body "body" must pass untouched, and the GET right after it must be read as a new
    // head.
    const std::string in = "GET /a HTTP/1.1\r\nX-Real-IP: 9.9.9.9\r\nHost: m\r\n\r\n"
                           "POST /b HTTP/1.1\r\nContent-Length: 4\r\n\r\nbody"
                           "GET /c HTTP/1.1\r\n\r\n";
    ForwardedHeads whole("192.0.2.7");
    const std::string expected = whole.feed(in);
    ForwardedHeads pieces("192.0.2.7");
    std::string out;
    // Feeding one byte at a time must give the same output, so the filter keeps partial heads and
    // the remaining body length between calls.
    for (char c : in)
        out += pieces.feed(std::string_view(&c, 1));
    EXPECT_FALSE(pieces.bad());
    EXPECT_EQ(out, expected);
    EXPECT_EQ(out, "GET /a HTTP/1.1\r\nX-Forwarded-For: 192.0.2.7\r\nHost: m\r\n\r\n"
                   "POST /b HTTP/1.1\r\nX-Forwarded-For: 192.0.2.7\r\nContent-Length: 4\r\n\r\nbody"
                   "GET /c HTTP/1.1\r\nX-Forwarded-For: 192.0.2.7\r\n\r\n");
}

TEST(ForwardedHeads, AHeadPastTheLimitEndsTheStream)
{
    ForwardedHeads heads("192.0.2.7", 64);
    // 17 bytes of request line plus 28 bytes of header make 45, under the limit of 64, so the
    // bytes are held back without error.
    EXPECT_EQ(heads.feed("GET /a HTTP/1.1\r\nX-Long: " + std::string(20, 'x')), "");
    EXPECT_FALSE(heads.bad());
    // 40 more bytes make 85, over 64, so the stream is marked bad.
    EXPECT_EQ(heads.feed(std::string(40, 'x')), "");
    EXPECT_TRUE(heads.bad());
    // Once bad, even a completed head returns nothing.
    EXPECT_EQ(heads.feed("\r\n\r\n"), "");
}

} // namespace
} // namespace vantor::maker
