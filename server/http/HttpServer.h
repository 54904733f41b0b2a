#pragma once

#include "server/http/HttpReply.h"
#include "server/http/HttpRequest.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace vantor::server {

// Limits of the HTTP server, so that no client, and no crowd of idle or slow clients, can take
// more than its share of descriptors, memory or time.
struct HttpServerSettings
{
    // A request must arrive whole within readLimit of its first byte (the header deadline, for
    // every request of a connection); a new connection must send its first byte within it too.
    std::chrono::seconds readLimit{10};
    // A kept-alive connection waits at most idleLimit for the first byte of its next request. A
    // player program pulls every few seconds; its push connection may rest longer and simply
    // connects again.
    std::chrono::seconds idleLimit{15};
    // A reply must be taken by the client within writeLimit; a reply streamed from a file
    // (HttpReply::file), piece by piece, each piece within writeLimit.
    std::chrono::seconds writeLimit{10};
    std::size_t headerLimit = 8192;
    std::size_t bodyLimit = 4096;
    // Open connections in total (0: as many as the descriptor limit allows after
    // descriptorReserve) and per client address; see ConnectionTable.h for what happens at each.
    std::size_t maxConnections = 0;
    std::size_t maxConnectionsPerAddress = 64;
    // Descriptors left to everything else of the process (store, files, an FTP server's share).
    std::size_t descriptorReserve = 128;
    // The kernel's send buffer of each connection, so a client that never reads holds little.
    int sendBufferBytes = 64 * 1024;
    // Bytes of reply bodies written but not yet taken by their clients, over all connections (a
    // reply streamed from a file counts one piece). A reply of more than SmallReplyBytes that
    // would pass it gets 503 and Retry-After instead, so pulls always go out.
    std::size_t maxPendingReplyBytes = 64 * 1024 * 1024;
    static constexpr std::size_t SmallReplyBytes = 16 * 1024;
    // Comma-separated addresses of reverse proxies in front of the server: for their requests
    // the client address is taken from X-Forwarded-For (or X-Real-IP), and they have no
    // per-address connection limit.
    std::string trustedProxies;
    // Sent in the Server header of every reply and put before the server's own log lines.
    std::string serverName = "VantorRoom";
};

// An asynchronous HTTP/1.1 server with keep-alive. A small fixed pool of threads runs every
// connection (each connection on one thread for its whole life); a connection that waits costs
// no thread. Accepting and the periodic tasks run on one more thread. Sessions only read and
// write, each step within its time limit: each parsed GET/HEAD request goes to the handler, a
// plain function from request to reply. A request that cannot be parsed gets 400, any other
// method 405, a body over the limit 413, an Expect other than "100-continue" 417, each with a
// plain-text message; "Expect: 100-continue" on a request with a body is answered with
// "100 Continue" before the body is read.
class HttpServer
{
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    HttpServer(Handler handler, HttpServerSettings settings = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and listens; returns the port (useful with port 0). Throws std::runtime_error when
    // the address cannot be bound.
    unsigned short listen(const std::string& address, unsigned short port);
    // Runs the sessions on threadCount threads until stop(); returns at once. Raises the
    // process's descriptor limit to its hard limit first.
    void start(int threadCount);
    // Stops accepting, closes every connection and joins the threads.
    void stop();
    // Runs fn on the server's threads every period (for the table timer).
    void every(std::chrono::milliseconds period, std::function<void()> fn);

    // The connections the server keeps open at most (known after start()).
    std::size_t connectionLimit() const;
    // Connections open now.
    std::size_t openConnections() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The process's descriptor limit after raising the soft limit to the hard one.
std::size_t raiseDescriptorLimit();

} // namespace vantor::server
