// Replies streamed from a file by the HTTP server: the whole file or the asked part, to a client
// that takes longer than the write limit as long as it keeps taking bytes.
#include "server/http/ByteRange.h"
#include "server/http/HttpServer.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace vantor::server {
namespace {

using namespace std::chrono_literals;

// A client with a small receive buffer that reads a response at its own pace.
class SlowClient
{
public:
    explicit SlowClient(unsigned short port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The receive buffer is set before connect because the window the connection advertises is
        // settled when it opens. The small buffer makes the server's writes stall while this
        // client sleeps.
        const int small = 8 * 1024;
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    ~SlowClient() { ::close(m_fd); }

    void send(const std::string& text)
    {
        ASSERT_EQ(::send(m_fd, text.data(), text.size(), 0), ssize_t(text.size()));
    }

    // Reads until the server closes or wanted bytes came, at most chunk bytes every pause; gives
    // up when nothing comes for ten seconds.
    std::string read(std::size_t wanted, std::size_t chunk, std::chrono::milliseconds pause)
    {
        std::string got;
        std::string buffer(chunk, '\0');
        while (got.size() < wanted) {
            pollfd poller{m_fd, POLLIN, 0};
            // Ten seconds without data, or a poll error, ends the read with what has come so far.
            if (::poll(&poller, 1, 10000) <= 0) break;
            const ssize_t count = ::recv(m_fd, buffer.data(), buffer.size(), 0);
            // Zero means the server closed the connection and a negative count is an error; both
            // end the read.
            if (count <= 0) break;
            got.append(buffer.data(), static_cast<std::size_t>(count));
            std::this_thread::sleep_for(pause);
        }
        return got;
    }

    bool closedWithin(std::chrono::milliseconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        char buffer[65536];
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd poller{m_fd, POLLIN, 0};
            if (::poll(&poller, 1, 100) <= 0) continue;
            const ssize_t count = ::recv(m_fd, buffer, sizeof buffer, 0);
            // Data that arrives is drained and dropped; only end of stream or a receive error
            // counts as closed.
            if (count <= 0) return true;
        }
        return false;
    }

private:
    int m_fd = -1;
};

std::string headOf(const std::string& response)
{
    return response.substr(0, response.find("\r\n\r\n") + 4);
}

std::string bodyOf(const std::string& response)
{
    const auto end = response.find("\r\n\r\n");
    // Without a blank line there is no body, so an empty string is returned.
    return end == std::string::npos ? std::string() : response.substr(end + 4);
}

class FileReplyTest : public ::testing::Test
{
protected:
    FileReplyTest()
    {
        // Letters vary with position and shift every thousand bytes, so a part sent from the wrong
        // offset cannot match.
        for (std::size_t i = 0; i < FileSize; ++i)
            content += static_cast<char>('a' + (i * 7 + i / 1000) % 26);
        folder.write("file", content);
        HttpServerSettings settings;
        // The one-second write limit is far shorter than the time the slow client needs to read
        // the whole megabyte.
        settings.writeLimit = 1s;
        settings.idleLimit = 2s;
        server = std::make_unique<HttpServer>(
            [this](const HttpRequest& request) {
                HttpReply reply;
                reply.file = ReplyFile::open(folder / "file");
                // Only a Part answer sets 206 and a Content-Range header, but choose is called in
                // every case with the range the choice holds.
                const RangeChoice choice = chooseByteRange(request.range, reply.file->size());
                if (choice.answer == RangeAnswer::Part) {
                    reply.status = 206;
                    reply.headers.emplace_back("Content-Range", contentRange(choice, reply.file->size()));
                }
                reply.file->choose(choice.first, choice.length);
                return reply;
            },
            settings);
        // Port 0 lets the system pick a free port, which listen returns for the clients to connect
        // to.
        port = server->listen("127.0.0.1", 0);
        server->start(1);
    }

    static constexpr std::size_t FileSize = 1024 * 1024;
    test::TempFolder folder;
    std::string content;
    std::unique_ptr<HttpServer> server;
    unsigned short port = 0;
};

TEST_F(FileReplyTest, AClientSlowerThanTheWriteLimitGetsTheWholeFile)
{
    SlowClient client(port);
    client.send("GET /file HTTP/1.1\r\nHost: h\r\n\r\n");
    const auto started = std::chrono::steady_clock::now();
    // What the small receive buffer holds (a few KB) every 20 ms: seconds for the megabyte, well
    // over the write limit.
    const std::string response = client.read(FileSize + 300, 16 * 1024, 20ms);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_NE(headOf(response).find("Content-Length: " + std::to_string(FileSize) + "\r\n"),
              std::string::npos)
        << headOf(response);
    EXPECT_TRUE(bodyOf(response) == content) << "got " << bodyOf(response).size() << " bytes";
    EXPECT_GT(took, 1s) << "the client was not slower than the write limit, so this proves nothing";
}

TEST_F(FileReplyTest, ARangeHeaderReachesThePageAndThePartIsSent)
{
    SlowClient client(port);
    client.send("GET /file HTTP/1.1\r\nHost: h\r\nRange: bytes=1000000-\r\nConnection: close\r\n\r\n");
    // Connection: close makes the server end the stream after the part, so the read stops there
    // rather than waiting for a full megabyte.
    const std::string response = client.read(FileSize, 64 * 1024, 0ms);
    EXPECT_EQ(response.rfind("HTTP/1.1 206 ", 0), 0u) << headOf(response);
    // A 1048576-byte file spans bytes 0 to 1048575, so the open range from 1000000 covers the last
    // 48576 bytes.
    EXPECT_NE(response.find("Content-Range: bytes 1000000-1048575/1048576\r\n"), std::string::npos);
    EXPECT_TRUE(bodyOf(response) == content.substr(1000000));
}

TEST_F(FileReplyTest, HeadSendsTheLengthAndNoBody)
{
    SlowClient client(port);
    client.send("HEAD /file HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n");
    const std::string response = client.read(FileSize, 64 * 1024, 0ms);
    // HEAD still reports the file's full length in Content-Length.
    EXPECT_NE(response.find("Content-Length: " + std::to_string(FileSize) + "\r\n"), std::string::npos);
    EXPECT_EQ(bodyOf(response), "");
}

TEST_F(FileReplyTest, AClientThatStopsTakingBytesIsCutOffAfterTheWriteLimit)
{
    SlowClient client(port);
    client.send("GET /file HTTP/1.1\r\nHost: h\r\n\r\n");
    // Takes a little, then nothing: the server's piece waits more than the write limit.
    const std::string start = client.read(32 * 1024, 16 * 1024, 0ms);
    ASSERT_FALSE(start.empty());
    // Sleeping 2.5 seconds goes past both the one-second write limit and the two-second idle
    // limit.
    std::this_thread::sleep_for(2500ms);
    // closedWithin drains whatever the server had already sent before the close can be seen.
    EXPECT_TRUE(client.closedWithin(10s));
}

} // namespace
} // namespace vantor::server
