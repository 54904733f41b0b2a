#include "server/http/HttpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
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
        ASSERT_EQ(::send(m_fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    }

    // Reads one response (headers and a Content-Length body); empty when the server closed.
    std::string response()
    {
        for (;;) {
            const auto end = m_buffer.find("\r\n\r\n");
            if (end != std::string::npos) {
                std::size_t length = 0;
                const auto field = m_buffer.find("Content-Length: ");
                if (field != std::string::npos && field < end)
                    length = std::stoul(m_buffer.substr(field + 16));
                const bool head = m_lastWasHead;
                const std::size_t total = end + 4 + (head ? 0 : length);
                if (m_buffer.size() >= total) {
                    std::string out = m_buffer.substr(0, total);
                    m_buffer.erase(0, total);
                    return out;
                }
            }
            if (!fill()) return {};
        }
    }
    // True when the server closed the connection (within the wait).
    bool closedWithin(int milliseconds)
    {
        pollfd poller{m_fd, POLLIN, 0};
        if (poll(&poller, 1, milliseconds) <= 0) return false;
        char byte;
        return recv(m_fd, &byte, 1, 0) == 0;
    }
    bool m_lastWasHead = false;

private:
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
    HttpServerTest()
        : m_server(
              [this](const HttpRequest& request) {
                  ++m_calls;
                  return HttpReply::text("path=" + request.path + " value=" + request.value("v") +
                                         " host=" + request.host);
              },
              settings())
    {
        m_port = m_server.listen("127.0.0.1", 0);
        m_server.start(2);
    }
    static HttpServerSettings settings()
    {
        HttpServerSettings settings;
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
        client.send("GET /p?v=a%26b%23c%20d HTTP/1.1\r\nHost: h:1\r\n\r\n");
        const std::string response = client.response();
        EXPECT_EQ(response.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << response;
        EXPECT_NE(response.find("path=/p value=a&b#c d host=h:1"), std::string::npos) << response;
    }
    EXPECT_EQ(m_calls, 3);
}

TEST_F(HttpServerTest, MalformedRequestsGet400AndNeverReachTheHandler)
{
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
    client.send("POST /p HTTP/1.1\r\nHost: h\r\nContent-Length: 2\r\n\r\nab");
    EXPECT_EQ(client.response().rfind("HTTP/1.1 405", 0), 0u);
    client.m_lastWasHead = true;
    client.send("HEAD /p?v=1 HTTP/1.1\r\nHost: h\r\n\r\n");
    const std::string head = client.response();
    EXPECT_EQ(head.rfind("HTTP/1.1 200", 0), 0u);
    EXPECT_NE(head.find("Content-Length: 22"), std::string::npos) << head;
    EXPECT_EQ(m_calls, 1);
}

TEST_F(HttpServerTest, IdleConnectionsAreClosedAfterTheirLimit)
{
    RawClient idle(m_port);
    idle.send("GET /p HTTP/1.1\r\nHost: h\r\n\r\n");
    ASSERT_FALSE(idle.response().empty());
    EXPECT_TRUE(idle.closedWithin(4000));

    RawClient closing(m_port);
    closing.send("GET /p HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n");
    EXPECT_NE(closing.response().find("Connection: close"), std::string::npos);
    EXPECT_TRUE(closing.closedWithin(2000));
}

TEST_F(HttpServerTest, Http10KeepAliveKeepsTheConnectionAndPipelinedRequestsAreAnsweredInOrder)
{
    RawClient old(m_port);
    old.send("GET /p?v=1 HTTP/1.0\r\nConnection: keep-alive\r\n\r\n");
    EXPECT_EQ(old.response().rfind("HTTP/1.0 200 OK\r\n", 0), 0u);
    old.send("GET /p?v=2 HTTP/1.0\r\nConnection: keep-alive\r\n\r\n");
    EXPECT_NE(old.response().find("value=2"), std::string::npos);

    RawClient pipelined(m_port);
    pipelined.send("GET /p?v=a HTTP/1.1\r\nHost: h\r\n\r\nGET /p?v=b HTTP/1.1\r\nHost: h\r\n\r\n");
    EXPECT_NE(pipelined.response().find("value=a"), std::string::npos);
    EXPECT_NE(pipelined.response().find("value=b"), std::string::npos);
}

TEST_F(HttpServerTest, AHalfSentRequestIsClosedAfterTheReadLimitWhileOthersAreServed)
{
    RawClient stalled(m_port);
    stalled.send("GET /p?v=1 HTTP/1.1\r\nHost: h\r\n");
    RawClient other(m_port);
    other.send("GET /p?v=2 HTTP/1.1\r\nHost: h\r\n\r\n");
    EXPECT_NE(other.response().find("value=2"), std::string::npos);
    EXPECT_TRUE(stalled.closedWithin(4000));
    EXPECT_EQ(m_calls, 1);
}

} // namespace
} // namespace vantor::server
