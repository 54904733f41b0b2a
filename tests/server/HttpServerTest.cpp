/*
 * Exercises the HTTP server over real loopback sockets, from keep-alive and pipelining down to its
 * time, connection and memory limits. The fixture starts a server on a port the system picks, with
 * one-second idle and read limits and a handler that counts its calls in m_calls and echoes the
 * path, the decoded "v" query value and the host. RawClient writes exact bytes and cuts one
 * response at a time out of its own buffer, so leftover bytes wait for the next call. The
 * HttpServerLimits tests build a LimitedServer with their own settings and talk through
 * test::LoopbackClient, which can also bind a chosen source address. Comparing m_calls with the
 * expected count proves that rejected requests never reached the handler.
 */
#include "server/http/HttpServer.h"

#include "LoopbackClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace vantor::server {
namespace {

// A plain TCP client, so the test controls every byte that goes to the server.
class RawClient
{
public:
    explicit RawClient(unsigned short port)
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    ~RawClient() { close(m_fd); }

    void send(const std::string& text)
    {
        // A short send fails the test, since every request string here is meant to leave in one
        // call.
        ASSERT_EQ(::send(m_fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    }

    // Reads one response (headers and a Content-Length body); empty when the server closed.
    std::string response()
    {
        // Each pass checks whether a complete head is buffered and, if so, whether its body has
        // fully arrived; otherwise fill reads more. Bytes past the response stay in m_buffer,
        // which is how two pipelined responses are read one after the other.
        for (;;) {
            const auto end = m_buffer.find("\r\n\r\n");
            if (end != std::string::npos) {
                std::size_t length = 0;
                // Only a Content-Length inside the head counts, and 16 is the length of
                // "Content-Length: ". For example, a head whose blank line starts at 60 with
                // length 22 gives a total of 60 + 4 + 22 = 86 bytes.
                const auto field = m_buffer.find("Content-Length: ");
                if (field != std::string::npos && field < end)
                    length = std::stoul(m_buffer.substr(field + 16));
                // A HEAD response announces the length of a body it never sends, so the caller
                // must set m_lastWasHead first; otherwise this would wait for the missing bytes
                // until fill times out.
                const bool head = m_lastWasHead;
                const std::size_t total = end + 4 + (head ? 0 : length);
                if (m_buffer.size() >= total) {
                    std::string out = m_buffer.substr(0, total);
                    m_buffer.erase(0, total);
                    return out;
                }
            }
            // An empty result means five seconds passed with no data, or the server closed the
            // connection before a full response arrived.
            if (!fill()) return {};
        }
    }
    // True when the server closed the connection (within the wait).
    bool closedWithin(int milliseconds)
    {
        // Readable with recv returning 0 means an orderly close. A timeout, a recv error or an
        // arriving data byte (which is consumed) all give false.
        pollfd poller{m_fd, POLLIN, 0};
        if (poll(&poller, 1, milliseconds) <= 0) return false;
        char byte;
        return recv(m_fd, &byte, 1, 0) == 0;
    }
    bool m_lastWasHead = false;

private:
    // Waits up to five seconds for data and appends a single recv of at most 4096 bytes; false on
    // timeout, error or close.
    bool fill()
    {
        pollfd poller{m_fd, POLLIN, 0};
        if (poll(&poller, 1, 5000) <= 0) return false;
        char buffer[4096];
        const ssize_t count = recv(m_fd, buffer, sizeof buffer, 0);
        if (count <= 0) return false;
        m_buffer.append(buffer, static_cast<std::size_t>(count));
        return true;
    }

    int m_fd = -1;
    std::string m_buffer;
};

class HttpServerTest : public ::testing::Test
{
protected:
    // m_calls is declared before m_server, so it is initialised before the server can run the
    // handler that increments it.
    HttpServerTest()
        : m_server(
              [this](const HttpRequest& request) {
                  ++m_calls;
                  return HttpReply::text("path=" + request.path + " value=" + request.value("v") +
                                         " host=" + request.host);
              },
              settings())
    {
        // Port 0 lets the system choose a free port; the port actually bound is what listen
        // returns and what every client connects to.
        m_port = m_server.listen("127.0.0.1", 0);
        m_server.start(2);
    }
    static HttpServerSettings settings()
    {
        HttpServerSettings settings;
        // Short limits keep the idle and stalled-request tests fast; their waits of up to four
        // seconds leave room for scheduling.
        settings.idleLimit = std::chrono::seconds(1);
        settings.readLimit = std::chrono::seconds(1);
        return settings;
    }

    std::atomic<int> m_calls{0};
    HttpServer m_server;
    unsigned short m_port = 0;
};

TEST_F(HttpServerTest, KeepsTheConnectionForSeveralRequests)
{
    RawClient client(m_port);
    for (int i = 0; i < 3; ++i) {
        // %26, %23 and %20 must decode to &, # and a space, so the echoed value is "a&b#c d". All
        // three requests share one connection, hence the count of 3.
        client.send("GET /p?v=a%26b%23c%20d HTTP/1.1\r\nHost: h:1\r\n\r\n");
        const std::string response = client.response();
        EXPECT_EQ(response.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << response;
        EXPECT_NE(response.find("path=/p value=a&b#c d host=h:1"), std::string::npos) << response;
    }
    EXPECT_EQ(m_calls, 3);
}

// The first read of a request often holds only part of it: the rest is read on, wherever the
// cut falls, and the connection serves the next request as usual.
TEST_F(HttpServerTest, ARequestArrivingInPiecesIsAnsweredOnce)
{
    const std::string request = "GET /p?v=x HTTP/1.1\r\nHost: h:1\r\n\r\n";
    // Cut 1 splits the method, cut 9 leaves "GET /p?v=" with the value still to come, size - 3
    // leaves the first piece ending in "\r" of the final blank line, and size - 1 holds back only
    // the last "\n". The 50 ms pause makes the two pieces likely to arrive in separate reads.
    for (const std::size_t cut : {std::size_t(1), std::size_t(9), request.size() - 3, request.size() - 1}) {
        SCOPED_TRACE(cut);
        // The fixture's server and counter are shared by every cut, so the count is reset for each
        // one.
        m_calls = 0;
        RawClient client(m_port);
        client.send(request.substr(0, cut));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        client.send(request.substr(cut));
        std::string response = client.response();
        EXPECT_NE(response.find("path=/p value=x host=h:1"), std::string::npos) << response;
        client.send(request);
        response = client.response();
        EXPECT_NE(response.find("path=/p value=x host=h:1"), std::string::npos) << response;
        EXPECT_EQ(m_calls, 2);
    }
}

TEST_F(HttpServerTest, MalformedRequestsGet400AndNeverReachTheHandler)
{
    // In order: a request line with no target or version, a header line without a colon, an
    // invalid percent escape, an absolute URL as target, and a header line of 9000 bytes.
    const std::string requests[] = {
        "GARBAGE\r\n\r\n",
        "GET /p HTTP/1.1\r\nHost h\r\n\r\n",
        "GET /p?v=%zz HTTP/1.1\r\nHost: h\r\n\r\n",
        "GET http://h/p HTTP/1.1\r\nHost: h\r\n\r\n",
        "GET /p HTTP/1.1\r\nHost: h\r\nX: " + std::string(9000, 'x') + "\r\n\r\n",
    };
    for (const auto& request : requests) {
        SCOPED_TRACE(request.substr(0, 40));
        RawClient client(m_port);
        client.send(request);
        const std::string response = client.response();
        EXPECT_EQ(response.rfind("HTTP/1.1 400 Bad Request\r\n", 0), 0u) << response;
        EXPECT_NE(response.find("text/plain"), std::string::npos);
        EXPECT_NE(response.find("Bad request: "), std::string::npos);
    }
    EXPECT_EQ(m_calls, 0);
}

TEST_F(HttpServerTest, OtherMethodsGet405AndHeadHasNoBody)
{
    RawClient client(m_port);
    // The POST carries a two-byte body; the HEAD that follows on the same connection only gets its
    // 200 if those two bytes were not taken as the start of the next request.
    client.send("POST /p HTTP/1.1\r\nHost: h\r\nContent-Length: 2\r\n\r\nab");
    EXPECT_EQ(client.response().rfind("HTTP/1.1 405", 0), 0u);
    client.m_lastWasHead = true;
    client.send("HEAD /p?v=1 HTTP/1.1\r\nHost: h\r\n\r\n");
    const std::string head = client.response();
    EXPECT_EQ(head.rfind("HTTP/1.1 200", 0), 0u);
    // 22 is the length of "path=/p value=1 host=h", the body a GET would have returned. Only the
    // HEAD reached the handler, so the count is 1.
    EXPECT_NE(head.find("Content-Length: 22"), std::string::npos) << head;
    EXPECT_EQ(m_calls, 1);
}

TEST_F(HttpServerTest, IdleConnectionsAreClosedAfterTheirLimit)
{
    RawClient idle(m_port);
    idle.send("GET /p HTTP/1.1\r\nHost: h\r\n\r\n");
    ASSERT_FALSE(idle.response().empty());
    // With an idle limit of one second, the connection should close well within the four-second
    // wait after its reply.
    EXPECT_TRUE(idle.closedWithin(4000));

    RawClient closing(m_port);
    // Asking for "Connection: close" must be echoed in the reply and followed by the close,
    // without waiting for the idle limit.
    closing.send("GET /p HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n");
    EXPECT_NE(closing.response().find("Connection: close"), std::string::npos);
    EXPECT_TRUE(closing.closedWithin(2000));
}

TEST_F(HttpServerTest, Http10KeepAliveKeepsTheConnectionAndPipelinedRequestsAreAnsweredInOrder)
{
    RawClient old(m_port);
    // HTTP/1.0 needs no Host header here; keep-alive must hold the connection open, and the reply
    // keeps the client's version in its status line.
    old.send("GET /p?v=1 HTTP/1.0\r\nConnection: keep-alive\r\n\r\n");
    EXPECT_EQ(old.response().rfind("HTTP/1.0 200 OK\r\n", 0), 0u);
    old.send("GET /p?v=2 HTTP/1.0\r\nConnection: keep-alive\r\n\r\n");
    EXPECT_NE(old.response().find("value=2"), std::string::npos);

    RawClient pipelined(m_port);
    // Both requests go out in one send; the replies must come back in request order, the second
    // read from what is left in the client's buffer.
    pipelined.send("GET /p?v=a HTTP/1.1\r\nHost: h\r\n\r\nGET /p?v=b HTTP/1.1\r\nHost: h\r\n\r\n");
    EXPECT_NE(pipelined.response().find("value=a"), std::string::npos);
    EXPECT_NE(pipelined.response().find("value=b"), std::string::npos);
}

TEST_F(HttpServerTest, AHalfSentRequestIsClosedAfterTheReadLimitWhileOthersAreServed)
{
    RawClient stalled(m_port);
    // The head is never finished because the final blank line is missing. The read limit closes
    // this connection while the other one is answered, and only the finished request reaches the
    // handler.
    stalled.send("GET /p?v=1 HTTP/1.1\r\nHost: h\r\n");
    RawClient other(m_port);
    other.send("GET /p?v=2 HTTP/1.1\r\nHost: h\r\n\r\n");
    EXPECT_NE(other.response().find("value=2"), std::string::npos);
    EXPECT_TRUE(stalled.closedWithin(4000));
    EXPECT_EQ(m_calls, 1);
}

// A server of its own settings whose pages answer "big" with a body of bigBytes and anything else
// with a short text.
class LimitedServer
{
public:
    // bigBytes is captured by value, so each server keeps its own body size; the peer address in
    // the short text lets tests check which source address the server saw.
    explicit LimitedServer(HttpServerSettings settings, std::size_t bigBytes = 0)
        : m_server(
              [bigBytes](const HttpRequest& request) {
                  if (request.path == "/big") return HttpReply::text(std::string(bigBytes, 'b'));
                  return HttpReply::text("ok " + request.path + " from " + request.peer);
              },
              settings)
    {
        m_port = m_server.listen("127.0.0.1", 0);
        m_server.start(2);
    }
    unsigned short port() const { return m_port; }
    HttpServer& server() { return m_server; }

private:
    HttpServer m_server;
    unsigned short m_port = 0;
};

// Builds a complete HTTP/1.1 GET with a fixed Host, ready to send as one piece.
std::string get(const std::string& target)
{
    return "GET " + target + " HTTP/1.1\r\nHost: h\r\n\r\n";
}

// Read limit 1 s and idle limit 6 s: a pause of 1.5 s between whole requests falls under the idle
// limit only, while a head left unfinished must be cut after about 1 s, checked here as under 3 s.
TEST(HttpServerLimits, EachRequestOfAKeptAliveConnectionMustArriveWithinTheReadLimitOfItsFirstByte)
{
    HttpServerSettings settings;
    settings.readLimit = std::chrono::seconds(1);
    settings.idleLimit = std::chrono::seconds(6);
    LimitedServer server(settings);
    test::LoopbackClient resting(server.port());
    resting.send(get("/first"));
    ASSERT_NE(resting.response().find("ok /first from 127.0.0.1"), std::string::npos);
    // Resting longer than the read limit between requests is allowed...
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    resting.send(get("/second"));
    EXPECT_NE(resting.response().find("ok /second"), std::string::npos);

    // ...but a request begun and never finished is cut off after the read limit, not the idle limit.
    test::LoopbackClient slow(server.port());
    slow.send(get("/first"));
    ASSERT_FALSE(slow.response().empty());
    slow.send("GET /second HTTP/1.1\r\nHost: h\r\nX-Slow: ");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(slow.closedWithin(std::chrono::seconds(4)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

// A 100 Continue interim reply and its blank line must arrive before the body is sent. Without a
// Content-Length no interim reply may come, so the first status read is 200. A POST is refused at
// once, an unknown expectation gets 417 and a close, and a 100000-byte body is refused with 413
// instead of a go-ahead.
TEST(HttpServerLimits, ExpectContinueIsAnsweredBeforeTheBodyAndOtherExpectationsGet417)
{
    LimitedServer server({});
    test::LoopbackClient waiting(server.port());
    waiting.send("GET /p HTTP/1.1\r\nHost: h\r\nContent-Length: 3\r\nExpect: 100-continue\r\n\r\n");
    EXPECT_EQ(waiting.line(std::chrono::seconds(3)), "HTTP/1.1 100 Continue");
    EXPECT_EQ(waiting.line(), "");
    waiting.send("abc");
    EXPECT_EQ(test::responseStatus(waiting.response()), 200);
    waiting.send(get("/again"));
    EXPECT_NE(waiting.response().find("ok /again"), std::string::npos);

    test::LoopbackClient noBody(server.port());
    noBody.send("GET /p HTTP/1.1\r\nHost: h\r\nExpect: 100-continue\r\n\r\n");
    EXPECT_EQ(test::responseStatus(noBody.response()), 200);

    test::LoopbackClient post(server.port());
    post.send("POST /p HTTP/1.1\r\nHost: h\r\nContent-Length: 3\r\nExpect: 100-continue\r\n\r\n");
    EXPECT_EQ(test::responseStatus(post.response()), 405); // at once, without the body

    test::LoopbackClient other(server.port());
    other.send("GET /p HTTP/1.1\r\nHost: h\r\nExpect: something-else\r\n\r\n");
    EXPECT_EQ(test::responseStatus(other.response()), 417);
    EXPECT_TRUE(other.closedWithin(std::chrono::seconds(2)));

    test::LoopbackClient large(server.port());
    large.send("GET /p HTTP/1.1\r\nHost: h\r\nContent-Length: 100000\r\nExpect: 100-continue\r\n\r\n");
    EXPECT_EQ(test::responseStatus(large.response()), 413);
}

TEST(HttpServerLimits, AnAddressGetsItsShareAndANewcomerIsServedWhenTheServerIsFull)
{
    HttpServerSettings settings;
    settings.maxConnections = 6;
    settings.maxConnectionsPerAddress = 3;
    LimitedServer server(settings);
    std::vector<test::LoopbackClient> held;
    for (const char* source : {"127.0.0.2", "127.0.0.3"}) {
        for (int i = 0; i < 3; ++i) {
            held.emplace_back(server.port(), source);
            held.back().send(get("/hold"));
            ASSERT_FALSE(held.back().response().empty());
        }
    }
    // A fourth connection from the same address is closed at once; the others stay.
    test::LoopbackClient extra(server.port(), "127.0.0.2");
    EXPECT_TRUE(extra.closedWithin(std::chrono::seconds(2)));
    EXPECT_EQ(server.server().openConnections(), 6u);

    // The server is full: a newcomer is served, and one held connection made room.
    test::LoopbackClient player(server.port(), "127.0.0.1");
    player.send(get("/pull"));
    EXPECT_NE(player.response().find("ok /pull from 127.0.0.1"), std::string::npos);
    int closed = 0;
    for (auto& connection : held)
        if (connection.closedWithin(std::chrono::milliseconds(300))) ++closed;
    EXPECT_EQ(closed, 1);
    EXPECT_LE(server.server().openConnections(), 6u);
}

// Budget 6 MiB (6291456 bytes) and replies of 4 MiB. The stalled client's reply mostly waits in
// the server, so a second 4 MiB reply would pass the budget and gets 503 with Retry-After, while a
// short reply still fits. Once the write limit of two seconds drops the stalled client, the budget
// comes free. Up to three tries allow for release lagging just behind the connection count.
TEST(HttpServerLimits, ClientsThatNeverReadHoldBoundedMemoryAndAreCutOffAfterTheWriteLimit)
{
    HttpServerSettings settings;
    settings.writeLimit = std::chrono::seconds(2);
    settings.maxPendingReplyBytes = 6 * 1024 * 1024;
    // A client that never reads holds a few hundred kilobytes in the kernel's buffers; the rest of
    // a reply of 4 MB waits in the server.
    LimitedServer server(settings, 4 * 1024 * 1024);
    test::LoopbackClient stalled(server.port(), "127.0.0.2");
    stalled.send(get("/big"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // A second large reply would pass the budget: refused for now; small replies still go out.
    const std::string refused = test::httpGet(server.port(), "/big", "127.0.0.3");
    EXPECT_EQ(test::responseStatus(refused), 503);
    EXPECT_NE(refused.find("Retry-After: 1\r\n"), std::string::npos);
    EXPECT_NE(test::httpGet(server.port(), "/small").find("ok /small"), std::string::npos);
    // The stalled reader is cut off after the write limit, and its share comes free.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.server().openConnections() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(server.server().openConnections(), 0u);
    int status = 0;
    for (int attempt = 0; attempt < 3 && status != 200; ++attempt)
        status = test::responseStatus(test::httpGet(server.port(), "/big", "127.0.0.3"));
    EXPECT_EQ(status, 200);
}

} // namespace
} // namespace vantor::server
