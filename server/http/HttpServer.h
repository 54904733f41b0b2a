#pragma once

#include "server/http/HttpReply.h"
#include "server/http/HttpRequest.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace vantor::server {

// Limits of the HTTP sessions. A session waits at most readLimit for the rest of a request once
// it has started and at most idleLimit for the next request on a kept-alive connection.
struct HttpServerSettings
{
    std::chrono::seconds readLimit{30};
    std::chrono::seconds idleLimit{120};
    std::size_t headerLimit = 8192;
    // Sent in the Server header of every reply and put before the server's own log lines.
    std::string serverName = "VantorRoom";
};

// An asynchronous HTTP/1.1 server with keep-alive. A small fixed pool of threads runs every
// connection (each connection on one thread for its whole life); a connection that waits costs
// no thread. Accepting and the periodic tasks run on one more thread. Sessions only read and write: each
// parsed GET/HEAD request goes to the handler, a plain function from request to reply. A request
// that cannot be parsed gets 400, any other method 405, each with a plain-text message.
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
    // Runs the sessions on threadCount threads until stop(); returns at once.
    void start(int threadCount);
    // Stops accepting, closes every connection and joins the threads.
    void stop();
    // Runs fn on the server's threads every period (for the table timer).
    void every(std::chrono::milliseconds period, std::function<void()> fn);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace vantor::server
