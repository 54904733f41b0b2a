#include "server/http/HttpServer.h"

#include "server/http/ListenAcceptor.h"
#include "server/http/RequestTarget.h"
#include "server/http/ResponseHead.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>

#include <array>
#include <iostream>
#include <list>
#include <optional>
#include <stdexcept>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace vantor::server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using SteadyClock = std::chrono::steady_clock;

namespace {

class Session;

// One I/O thread with its own event loop and the connections it serves. A connection stays on
// its worker for its whole life, so its handlers never run on two threads at once and need no
// strand. Instead of a timer per read and write, each connection keeps a deadline that the
// worker's sweep checks a few times a second.
struct Worker
{
    std::list<Session*> sessions; // declared first: sessions leave it while io is destroyed
    net::io_context io{1};
    net::steady_timer sweep{io};
    std::chrono::milliseconds sweepPeriod{1000};

    void startSweep();
};

// One connection: reads a request, hands it to the handler, writes the reply, and waits for the
// next request until the client closes, a time limit passes or the request asks to close.
class Session : public std::enable_shared_from_this<Session>
{
public:
    Session(tcp::socket socket, Worker& worker, const HttpServer::Handler& handler,
            const HttpServerSettings& settings)
        : m_socket(std::move(socket)), m_worker(worker), m_handler(handler), m_settings(settings)
    {
        m_place = m_worker.sessions.insert(m_worker.sessions.end(), this);
        beast::error_code ignored;
        m_socket.set_option(tcp::no_delay(true), ignored);
    }
    ~Session() { m_worker.sessions.erase(m_place); }

    void start() { read(); }

    // Closes the connection when its deadline has passed; its pending operation then ends.
    void expireBy(SteadyClock::time_point now)
    {
        if (now >= m_deadline) close();
    }

private:
    void read()
    {
        m_parser.emplace();
        m_parser->header_limit(static_cast<std::uint32_t>(m_settings.headerLimit));
        m_parser->body_limit(4096);
        m_deadline = SteadyClock::now() + (m_first ? m_settings.readLimit : m_settings.idleLimit);
        m_first = false;
        http::async_read(
            m_socket, m_buffer, *m_parser,
            [self = shared_from_this()](beast::error_code error, std::size_t) { self->onRead(error); });
    }

    void onRead(beast::error_code error)
    {
        if (error == http::error::end_of_stream || error == net::error::operation_aborted ||
            error == net::error::connection_reset || error == net::error::eof ||
            error == net::error::bad_descriptor || !m_socket.is_open()) {
            close();
            return;
        }
        if (error) {
            // Anything the parser could not read as HTTP/1.1 gets a plain 400 and the connection
            // is closed, since the rest of the stream cannot be trusted.
            write(HttpReply::badRequest("the request could not be read"), false, 11, false);
            return;
        }
        const auto& request = m_parser->get();
        const bool keepAlive = request.keep_alive();
        const bool head = request.method() == http::verb::head;
        HttpReply reply;
        if (request.method() != http::verb::get && !head) {
            reply = HttpReply::text("Method not allowed: only GET and HEAD are served\n", 405);
        } else if (auto parsed = parseRequestTarget(
                       std::string_view(request.target().data(), request.target().size()))) {
            parsed->method = head ? "HEAD" : "GET";
            const auto host = request.find(http::field::host);
            if (host != request.end()) parsed->host = std::string(host->value());
            try {
                reply = m_handler(*parsed);
            } catch (const std::exception& e) {
                std::cerr << m_settings.serverName << ": page failed: " << e.what() << std::endl;
                reply = HttpReply::text("Internal error\n", 500);
            }
        } else {
            reply = HttpReply::badRequest("malformed request target");
        }
        write(std::move(reply), keepAlive, request.version(), head);
    }

    void write(HttpReply reply, bool keepAlive, unsigned version, bool head)
    {
        formatResponseHead(reply, keepAlive, version, m_settings.serverName, m_head);
        m_body = head ? std::string() : std::move(reply.body);
        m_deadline = SteadyClock::now() + m_settings.readLimit;
        const std::array<net::const_buffer, 2> buffers = {net::buffer(m_head), net::buffer(m_body)};
        net::async_write(m_socket, buffers,
                         [self = shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
                             if (error || !keepAlive) {
                                 self->close();
                                 return;
                             }
                             self->read();
                         });
    }

    void close()
    {
        if (!m_socket.is_open()) return;
        beast::error_code ignored;
        m_socket.shutdown(tcp::socket::shutdown_send, ignored);
        m_socket.close(ignored);
    }

    tcp::socket m_socket;
    Worker& m_worker;
    std::list<Session*>::iterator m_place;
    beast::flat_buffer m_buffer;
    std::optional<http::request_parser<http::string_body>> m_parser;
    std::string m_head;
    std::string m_body;
    const HttpServer::Handler& m_handler;
    const HttpServerSettings& m_settings;
    SteadyClock::time_point m_deadline;
    bool m_first = true;
};

void Worker::startSweep()
{
    sweep.expires_after(sweepPeriod);
    sweep.async_wait([this](beast::error_code error) {
        if (error) return;
        const auto now = SteadyClock::now();
        for (auto it = sessions.begin(); it != sessions.end();) {
            Session* session = *it++; // closing may not remove it yet, but never removes others
            session->expireBy(now);
        }
        startSweep();
    });
}

} // namespace

struct HttpServer::Impl
{
    Handler handler;
    HttpServerSettings settings;
    // Declared before the acceptor's loop: a pending accept holds a socket of a worker's loop,
    // so the workers must outlive it.
    std::vector<std::unique_ptr<Worker>> workers;
    // The acceptor and the periodic tasks run on their own loop and thread, so a long table
    // timer never holds up the connections.
    net::io_context io{1};
    tcp::acceptor acceptor{io};
    net::steady_timer retry{io};
    std::size_t nextWorker = 0;
    std::vector<std::thread> threads;
    std::vector<std::unique_ptr<net::steady_timer>> timers;
    bool running = false;

    void accept();
    void schedule(net::steady_timer& timer, std::chrono::milliseconds period, std::function<void()> fn);
};

void HttpServer::Impl::accept()
{
    Worker& worker = *workers[nextWorker];
    nextWorker = (nextWorker + 1) % workers.size();
    acceptor.async_accept(worker.io, [this, &worker](beast::error_code error, tcp::socket socket) {
        if (!acceptor.is_open()) return;
        if (error) {
            // Out of file descriptors or a similar passing trouble: try again shortly instead of
            // spinning on an error that repeats at once.
            retry.expires_after(std::chrono::milliseconds(50));
            retry.async_wait([this](beast::error_code waitError) {
                if (!waitError && acceptor.is_open()) accept();
            });
            return;
        }
        net::post(worker.io, [this, &worker, socket = std::move(socket)]() mutable {
            std::make_shared<Session>(std::move(socket), worker, handler, settings)->start();
        });
        accept();
    });
}

void HttpServer::Impl::schedule(net::steady_timer& timer, std::chrono::milliseconds period,
                                std::function<void()> fn)
{
    timer.expires_after(period);
    timer.async_wait([this, &timer, period, fn = std::move(fn)](beast::error_code error) mutable {
        if (error) return;
        try {
            fn();
        } catch (const std::exception& e) {
            std::cerr << settings.serverName << ": timer task failed: " << e.what() << std::endl;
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
    stop();
}

unsigned short HttpServer::listen(const std::string& address, unsigned short port)
{
    return listenAcceptor(m_impl->acceptor, address, port, "");
}

void HttpServer::start(int threadCount)
{
    if (m_impl->running) return;
    m_impl->running = true;
    // Every kept-alive connection holds a descriptor: allow as many as the system lets us.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    const auto shortest = std::min(m_impl->settings.readLimit, m_impl->settings.idleLimit);
    const auto sweepPeriod = std::clamp(std::chrono::duration_cast<std::chrono::milliseconds>(shortest) / 4,
                                        std::chrono::milliseconds(100), std::chrono::milliseconds(1000));
    for (int i = 0; i < std::max(1, threadCount); ++i) {
        m_impl->workers.push_back(std::make_unique<Worker>());
        m_impl->workers.back()->sweepPeriod = sweepPeriod;
        m_impl->workers.back()->startSweep();
    }
    m_impl->accept();
    for (auto& worker : m_impl->workers)
        m_impl->threads.emplace_back([&worker] { worker->io.run(); });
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
    m_impl->io.stop();
    for (auto& worker : m_impl->workers)
        worker->io.stop();
    for (auto& thread : m_impl->threads)
        thread.join();
    m_impl->threads.clear();
    // No thread runs now: close the acceptor and the timers and let their handlers end, so the
    // pending accept lets go of its worker's socket before the workers go.
    beast::error_code ignored;
    m_impl->acceptor.close(ignored);
    m_impl->retry.cancel();
    for (auto& timer : m_impl->timers)
        timer->cancel();
    m_impl->io.restart();
    m_impl->io.poll();
    // Destroying the workers' loops drops every pending operation and with it every connection.
    m_impl->workers.clear();
    m_impl->running = false;
}

} // namespace vantor::server
