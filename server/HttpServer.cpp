/*
 * Runs an HTTP/1.1 server on Boost.Beast and Asio. An acceptor hands each connection to a Session,
 * which reads requests, passes GET and HEAD requests to a single handler and writes the replies.
 * All sessions and periodic timers share one io_context run by a pool of threads. Each connection
 * gets its own strand, so one session's steps never overlap, but the handler can be called from
 * several threads at once. listen opens the acceptor that start begins accepting on; stop ends the
 * io_context and joins the threads.
 */
#include "server/HttpServer.h"

#include "server/AcceptorListen.h"
#include "server/RequestTarget.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <iostream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vantor {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

// Sessions hold references to handler and settings, so both live here for as long as the server
// does.
struct HttpServer::Impl
{
    Handler handler;
    HttpServerSettings settings;
    net::io_context io;
    tcp::acceptor acceptor{io};
    std::vector<std::thread> threads;
    // Timers are held by unique_ptr so their addresses stay fixed as the vector grows; schedule's
    // callbacks keep a reference to the timer.
    std::vector<std::unique_ptr<net::steady_timer>> timers;
    bool running = false;

    void accept();
    void schedule(net::steady_timer& timer, std::chrono::milliseconds period, std::function<void()> fn);
};

namespace {

// One connection: reads a request, hands it to the handler, writes the reply, and waits for the
// next request until the client closes, a time limit passes or the request asks to close.
class Session : public std::enable_shared_from_this<Session>
{
public:
    Session(tcp::socket socket, const HttpServer::Handler& handler, const HttpServerSettings& settings)
        : m_stream(std::move(socket)), m_handler(handler), m_settings(settings)
    {}

    void start()
    {
        // The first read runs on the socket's strand executor. The shared_from_this capture here
        // and in each handler keeps the session alive while any operation is pending.
        net::dispatch(m_stream.get_executor(), [self = shared_from_this()] { self->read(); });
    }

private:
    void read()
    {
        // A fresh parser is made for each request, since a Beast parser reads one message only.
        // Bodies above 4096 bytes are refused by the parser.
        m_parser.emplace();
        m_parser->header_limit(static_cast<std::uint32_t>(m_settings.headerLimit));
        m_parser->body_limit(4096);
        // The first request must arrive within readLimit; between requests on a kept-alive
        // connection, idleLimit applies.
        m_stream.expires_after(m_first ? m_settings.readLimit : m_settings.idleLimit);
        m_first = false;
        http::async_read(
            m_stream, m_buffer, *m_parser,
            [self = shared_from_this()](beast::error_code error, std::size_t) { self->onRead(error); });
    }

    void onRead(beast::error_code error)
    {
        // Close, timeout, abort and reset end the session quietly, with no reply.
        if (error == http::error::end_of_stream || error == beast::error::timeout ||
            error == net::error::operation_aborted || error == net::error::connection_reset ||
            error == net::error::eof) {
            close();
            return;
        }
        if (error) {
            // Anything the parser could not read as HTTP/1.1 gets a plain 400 and the connection
            // is closed, since the rest of the stream cannot be trusted.
            HttpReply reply = HttpReply::badRequest("the request could not be read");
            // 11 is HTTP/1.1 in Beast's version encoding, and keepAlive false closes the
            // connection after the write.
            write(reply, false, 11, false);
            return;
        }
        const auto& request = m_parser->get();
        const bool keepAlive = request.keep_alive();
        const bool head = request.method() == http::verb::head;
        HttpReply reply;
        // Other methods get 405 while the connection still follows the request's keep-alive.
        if (request.method() != http::verb::get && !head) {
            reply = HttpReply::text("Method not allowed: only GET and HEAD are served\n", 405);
        } else if (auto parsed = parseRequestTarget(
                       std::string_view(request.target().data(), request.target().size()))) {
            // The handler sees the method and Host through the parsed target; with no Host header,
            // host stays as parseRequestTarget left it.
            parsed->method = head ? "HEAD" : "GET";
            const auto host = request.find(http::field::host);
            if (host != request.end()) parsed->host = std::string(host->value());
            // Exceptions from the handler become a 500 reply instead of leaving the io thread.
            try {
                reply = m_handler(*parsed);
            } catch (const std::exception& e) {
                std::cerr << "VantorRoom: page failed: " << e.what() << std::endl;
                reply = HttpReply::text("Internal error\n", 500);
            }
        } else {
            reply = HttpReply::badRequest("malformed request target");
        }
        write(reply, keepAlive, request.version(), head);
    }

    void write(const HttpReply& reply, bool keepAlive, unsigned version, bool head)
    {
        m_response = {};
        m_response.version(version);
        m_response.result(static_cast<http::status>(reply.status));
        m_response.set(http::field::server, "VantorRoom");
        m_response.set(http::field::content_type, reply.contentType);
        m_response.set(http::field::cache_control, "no-store");
        m_response.keep_alive(keepAlive);
        m_response.content_length(reply.body.size());
        // For HEAD the Content-Length of the full body is still sent, but the body is not.
        if (!head) m_response.body() = reply.body;
        // The write is bounded by readLimit as well; a timeout arrives as an error and closes the
        // session.
        m_stream.expires_after(m_settings.readLimit);
        http::async_write(m_stream, m_response,
                          [self = shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
                              if (error || !keepAlive) {
                                  self->close();
                                  return;
                              }
                              self->read();
                          });
    }

    // Errors are ignored because the session ends either way. No further read is started, so the
    // session is freed once its pending handlers finish.
    void close()
    {
        beast::error_code ignored;
        m_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        m_stream.socket().close(ignored);
    }

    beast::tcp_stream m_stream;
    beast::flat_buffer m_buffer;
    std::optional<http::request_parser<http::string_body>> m_parser;
    http::response<http::string_body> m_response;
    const HttpServer::Handler& m_handler;
    const HttpServerSettings& m_settings;
    bool m_first = true;
};

} // namespace

void HttpServer::Impl::accept()
{
    // Each accepted socket gets a new strand. Once stop has closed the acceptor the loop ends
    // instead of accepting again, and an accept error only skips that connection.
    acceptor.async_accept(net::make_strand(io), [this](beast::error_code error, tcp::socket socket) {
        if (!acceptor.is_open()) return;
        if (!error) std::make_shared<Session>(std::move(socket), handler, settings)->start();
        accept();
    });
}

void HttpServer::Impl::schedule(net::steady_timer& timer, std::chrono::milliseconds period,
                                std::function<void()> fn)
{
    timer.expires_after(period);
    // Re-arms after each run, so the period counts from the end of fn rather than on a fixed grid.
    // A cancelled or failed wait ends the cycle, while exceptions from fn are logged and the timer
    // keeps going.
    timer.async_wait([this, &timer, period, fn = std::move(fn)](beast::error_code error) mutable {
        if (error) return;
        try {
            fn();
        } catch (const std::exception& e) {
            std::cerr << "VantorRoom: timer task failed: " << e.what() << std::endl;
        }
        schedule(timer, period, std::move(fn));
    });
}

HttpServer::HttpServer(Handler handler, HttpServerSettings settings) : m_impl(std::make_unique<Impl>())
{
    m_impl->handler = std::move(handler);
    m_impl->settings = settings;
}

HttpServer::~HttpServer()
{
    // Stopping here joins the io threads before Impl and the objects they use are destroyed.
    stop();
}

unsigned short HttpServer::listen(const std::string& address, unsigned short port)
{
    return listenAcceptor(m_impl->acceptor, address, port, "");
}

void HttpServer::start(int threadCount)
{
    // A second start while running does nothing.
    if (m_impl->running) return;
    m_impl->running = true;
    m_impl->accept();
    // At least one thread runs the io_context, even for a count of 0 or less.
    for (int i = 0; i < std::max(1, threadCount); ++i)
        m_impl->threads.emplace_back([this] { m_impl->io.run(); });
}

void HttpServer::every(std::chrono::milliseconds period, std::function<void()> fn)
{
    m_impl->timers.push_back(std::make_unique<net::steady_timer>(m_impl->io));
    m_impl->schedule(*m_impl->timers.back(), period, std::move(fn));
}

void HttpServer::stop()
{
    if (!m_impl) return;
    // Closing the acceptor and cancelling the timers are queued as a handler on the io_context.
    // io.stop then makes every run() return so the threads can be joined.
    net::post(m_impl->io, [this] {
        beast::error_code ignored;
        m_impl->acceptor.close(ignored);
        for (auto& timer : m_impl->timers)
            timer->cancel();
    });
    m_impl->io.stop();
    for (auto& thread : m_impl->threads)
        thread.join();
    m_impl->threads.clear();
    m_impl->running = false;
}

} // namespace vantor
