#include "server/http/HttpServer.h"

#include "server/http/ClientAddress.h"
#include "server/http/ConnectionTable.h"
#include "server/http/ListenAcceptor.h"
#include "server/http/RequestTarget.h"
#include "server/http/ResponseHead.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>

#include <array>
#include <atomic>
#include <iostream>
#include <list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <sys/resource.h>
#include <thread>
#include <unordered_map>
#include <vector>

namespace vantor::server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using SteadyClock = std::chrono::steady_clock;

std::size_t raiseDescriptorLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    return limit.rlim_cur == RLIM_INFINITY ? std::size_t(1) << 20 : static_cast<std::size_t>(limit.rlim_cur);
}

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

// What every connection of the server shares: the handler, the limits, the table of open
// connections, the connections by id (to close one that the table gives up from another
// thread), and the bytes of replies not yet taken by their clients.
struct Shared
{
    HttpServer::Handler handler;
    HttpServerSettings settings;
    std::unique_ptr<ConnectionTable> connections;
    std::atomic<std::size_t> pendingBytes{0};

    struct Registered
    {
        Worker* worker = nullptr; // none: given up before its session started
        std::weak_ptr<Session> session;
    };
    std::mutex registryMutex;
    std::unordered_map<ConnectionTable::Id, Registered> registry;

    // Closes the connection on its own worker.
    void evict(ConnectionTable::Id id);
    // Registers a starting session; false when it was given up already.
    bool enlist(ConnectionTable::Id id, Worker& worker, const std::shared_ptr<Session>& session);
    void forget(ConnectionTable::Id id);
};

bool isClosing(const beast::error_code& error)
{
    return error == http::error::end_of_stream || error == net::error::operation_aborted ||
           error == net::error::connection_reset || error == net::error::eof ||
           error == net::error::bad_descriptor;
}

// One connection: waits for the first byte of a request, reads its header and (after "100
// Continue" when asked) its body, hands it to the handler, writes the reply, and waits for the
// next request until the client closes, a time limit passes or the request asks to close.
class Session : public std::enable_shared_from_this<Session>
{
public:
    Session(tcp::socket socket, Worker& worker, Shared& shared, ConnectionTable::Id id, std::string peer)
        : m_socket(std::move(socket)), m_worker(worker), m_shared(shared), m_id(id), m_peer(std::move(peer)),
          m_buffer(shared.settings.headerLimit + shared.settings.bodyLimit + 4096)
    {
        m_place = m_worker.sessions.insert(m_worker.sessions.end(), this);
        beast::error_code ignored;
        m_socket.set_option(tcp::no_delay(true), ignored);
        if (m_shared.settings.sendBufferBytes > 0)
            m_socket.set_option(net::socket_base::send_buffer_size(m_shared.settings.sendBufferBytes),
                                ignored);
    }
    ~Session()
    {
        m_worker.sessions.erase(m_place);
        m_shared.pendingBytes -= m_pending;
        m_shared.forget(m_id);
        m_shared.connections->release(m_id);
    }

    void start() { awaitRequest(); }

    // Closes the connection when its deadline has passed; its pending operation then ends.
    void expireBy(SteadyClock::time_point now)
    {
        if (now >= m_deadline) close();
    }

    void close()
    {
        if (!m_socket.is_open()) return;
        beast::error_code ignored;
        m_socket.shutdown(tcp::socket::shutdown_send, ignored);
        m_socket.close(ignored);
    }

private:
    // What the first read of a request may take when the buffer has no room yet; the buffer
    // keeps what it grew to, up to the header and body limits.
    static constexpr std::size_t FirstReadBytes = 512;
    // A file's part is read and written in pieces of this size.
    static constexpr std::size_t FilePieceBytes = 64 * 1024;

    const HttpServerSettings& settings() const { return m_shared.settings; }

    void awaitRequest()
    {
        m_parser.emplace();
        m_parser->header_limit(static_cast<std::uint32_t>(settings().headerLimit));
        m_parser->body_limit(settings().bodyLimit);
        if (m_buffer.size() > 0) {
            parseBuffered(); // a pipelined request has begun already
            return;
        }
        m_deadline = SteadyClock::now() +
                     (m_first ? std::min(settings().readLimit, settings().idleLimit) : settings().idleLimit);
        // A read rather than a wait for readability: the read is tried at once and, when nothing
        // is there yet, waits on the connection's standing registration, whereas every wait
        // would register the connection with the kernel's event set once more.
        const std::size_t room =
            std::min(std::max<std::size_t>(FirstReadBytes, m_buffer.capacity()), m_buffer.max_size());
        m_socket.async_read_some(m_buffer.prepare(room),
                                 [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
                                     if (error || bytes == 0 || !self->m_socket.is_open()) {
                                         self->close();
                                         return;
                                     }
                                     self->m_buffer.commit(bytes);
                                     self->parseBuffered();
                                 });
    }

    // A request usually arrives whole in one read: its header is parsed here at once, and only
    // a header still incomplete goes on to the reading loop for the rest.
    void parseBuffered()
    {
        m_first = false;
        beast::error_code error;
        const std::size_t used = m_parser->put(m_buffer.data(), error);
        m_buffer.consume(used);
        if (error == http::error::need_more) {
            readHeader();
            return;
        }
        if (!error && !m_parser->is_header_done()) {
            readHeader();
            return;
        }
        onHeader(error);
    }

    // The first byte is there: the whole request must follow within the read limit.
    void readHeader()
    {
        m_first = false;
        m_deadline = SteadyClock::now() + settings().readLimit;
        http::async_read_header(
            m_socket, m_buffer, *m_parser,
            [self = shared_from_this()](beast::error_code error, std::size_t) { self->onHeader(error); });
    }

    void onHeader(beast::error_code error)
    {
        if (isClosing(error) || !m_socket.is_open()) {
            close();
            return;
        }
        if (error) {
            refuse(error);
            return;
        }
        const auto& request = m_parser->get();
        const auto expect = request.find(http::field::expect);
        if (expect != request.end()) {
            if (!beast::iequals(expect->value(), "100-continue")) {
                write(HttpReply::text("Expectation failed: only 100-continue is understood\n", 417), false,
                      request.version(), false);
                return;
            }
            if (!m_parser->is_done()) {
                if (request.method() != http::verb::get && request.method() != http::verb::head) {
                    // The body is not wanted: answer at once and close instead of reading it.
                    write(methodNotAllowed(), false, request.version(), false);
                    return;
                }
                continueWithBody();
                return;
            }
        }
        if (m_parser->is_done())
            onRequest();
        else
            readBody();
    }

    void continueWithBody()
    {
        static constexpr std::string_view Continue = "HTTP/1.1 100 Continue\r\n\r\n";
        m_deadline = SteadyClock::now() + settings().writeLimit;
        net::async_write(m_socket, net::buffer(Continue.data(), Continue.size()),
                         [self = shared_from_this()](beast::error_code error, std::size_t) {
                             if (error) {
                                 self->close();
                                 return;
                             }
                             self->m_deadline = SteadyClock::now() + self->settings().readLimit;
                             self->readBody();
                         });
    }

    void readBody()
    {
        http::async_read(m_socket, m_buffer, *m_parser,
                         [self = shared_from_this()](beast::error_code error, std::size_t) {
                             if (isClosing(error) || !self->m_socket.is_open()) {
                                 self->close();
                                 return;
                             }
                             if (error) {
                                 self->refuse(error);
                                 return;
                             }
                             self->onRequest();
                         });
    }

    // Anything the parser could not read as HTTP/1.1 gets a plain 400 (413 for a body over the
    // limit) and the connection is closed, since the rest of the stream cannot be trusted.
    void refuse(beast::error_code error)
    {
        if (error == http::error::body_limit)
            write(HttpReply::text("Payload too large\n", 413), false, 11, false);
        else
            write(HttpReply::badRequest("the request could not be read"), false, 11, false);
    }

    static HttpReply methodNotAllowed()
    {
        return HttpReply::text("Method not allowed: only GET and HEAD are served\n", 405);
    }

    std::string clientAddress(const http::request<http::string_body>& request) const
    {
        if (settings().trustedProxies.empty()) return m_peer;
        const auto forwarded = request.find("X-Forwarded-For");
        const auto real = request.find("X-Real-IP");
        return forwardedClientAddress(
            m_peer, settings().trustedProxies,
            forwarded == request.end() ? std::string_view() : std::string_view(forwarded->value()),
            real == request.end() ? std::string_view() : std::string_view(real->value()));
    }

    void onRequest()
    {
        const auto& request = m_parser->get();
        const bool keepAlive = request.keep_alive();
        const bool head = request.method() == http::verb::head;
        HttpReply reply;
        if (request.method() != http::verb::get && !head) {
            reply = methodNotAllowed();
        } else if (auto parsed = parseRequestTarget(
                       std::string_view(request.target().data(), request.target().size()))) {
            parsed->method = head ? "HEAD" : "GET";
            const auto host = request.find(http::field::host);
            if (host != request.end()) parsed->host = std::string(host->value());
            if (const auto range = request.find(http::field::range); range != request.end())
                parsed->range = std::string(range->value());
            if (const auto ifRange = request.find(http::field::if_range); ifRange != request.end())
                parsed->ifRange = std::string(ifRange->value());
            parsed->peer = clientAddress(request);
            try {
                reply = m_shared.handler(*parsed);
            } catch (const std::exception& e) {
                std::cerr << settings().serverName << ": page failed: " << e.what() << std::endl;
                reply = HttpReply::text("Internal error\n", 500);
            }
        } else {
            reply = HttpReply::badRequest("malformed request target");
        }
        write(std::move(reply), keepAlive, request.version(), head);
    }

    void write(HttpReply reply, bool keepAlive, unsigned version, bool head)
    {
        // A file's part goes out one piece at a time: only a piece of it waits in memory.
        std::size_t size =
            head ? 0
            : reply.file
                ? static_cast<std::size_t>(std::min<std::uint64_t>(reply.file->length(), FilePieceBytes))
                : reply.body.size();
        const std::size_t before = m_shared.pendingBytes.fetch_add(size);
        if (size > HttpServerSettings::SmallReplyBytes && before + size > settings().maxPendingReplyBytes) {
            m_shared.pendingBytes -= size;
            reply = HttpReply::unavailable("the server is busy sending, try again", 1);
            size = head ? 0 : reply.body.size();
            m_shared.pendingBytes += size;
        }
        m_pending = size;
        formatResponseHead(reply, keepAlive, version, settings().serverName, m_head);
        m_body = head || reply.file ? std::string() : std::move(reply.body);
        m_file = head ? nullptr : std::move(reply.file);
        m_fileSent = 0;
        m_keepAlive = keepAlive;
        m_deadline = SteadyClock::now() + settings().writeLimit;
        const std::array<net::const_buffer, 2> buffers = {net::buffer(m_head), net::buffer(m_body)};
        net::async_write(m_socket, buffers,
                         [self = shared_from_this()](beast::error_code error, std::size_t) {
                             if (error) {
                                 self->endReply(false);
                                 return;
                             }
                             if (self->m_file)
                                 self->writeFilePiece();
                             else
                                 self->endReply(self->m_keepAlive);
                         });
    }

    // The next piece of the file's part. Each piece must be taken within the write limit, so a
    // large file reaches a slow client as long as it keeps taking bytes, and a client that stops
    // taking them is dropped after the write limit.
    void writeFilePiece()
    {
        const std::uint64_t left = m_file->length() - m_fileSent;
        if (left == 0) {
            endReply(m_keepAlive);
            return;
        }
        m_body.resize(static_cast<std::size_t>(std::min<std::uint64_t>(left, FilePieceBytes)));
        const std::size_t got = m_file->read(m_fileSent, m_body.data(), m_body.size());
        if (got == 0) {
            // The length was promised in the header: a file that cannot be read ends the connection.
            std::cerr << settings().serverName << ": a file being sent could not be read" << std::endl;
            endReply(false);
            return;
        }
        m_body.resize(got);
        m_fileSent += got;
        m_deadline = SteadyClock::now() + settings().writeLimit;
        net::async_write(m_socket, net::buffer(m_body),
                         [self = shared_from_this()](beast::error_code error, std::size_t) {
                             if (error) {
                                 self->endReply(false);
                                 return;
                             }
                             self->writeFilePiece();
                         });
    }

    void endReply(bool keepAlive)
    {
        m_shared.pendingBytes -= m_pending;
        m_pending = 0;
        m_body.clear();
        m_file.reset();
        if (!keepAlive) {
            close();
            return;
        }
        awaitRequest();
    }

    tcp::socket m_socket;
    Worker& m_worker;
    Shared& m_shared;
    const ConnectionTable::Id m_id;
    const std::string m_peer;
    std::list<Session*>::iterator m_place;
    beast::flat_buffer m_buffer;
    std::optional<http::request_parser<http::string_body>> m_parser;
    std::string m_head;
    std::string m_body;
    std::shared_ptr<ReplyFile> m_file;
    std::uint64_t m_fileSent = 0;
    bool m_keepAlive = false;
    std::size_t m_pending = 0;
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

void Shared::evict(ConnectionTable::Id id)
{
    std::lock_guard lock(registryMutex);
    auto found = registry.find(id);
    if (found == registry.end()) {
        registry[id] = Registered{};
        return;
    }
    Worker* worker = found->second.worker;
    std::weak_ptr<Session> session = found->second.session;
    registry.erase(found);
    if (!worker) return;
    net::post(worker->io, [session] {
        if (auto alive = session.lock()) alive->close();
    });
}

bool Shared::enlist(ConnectionTable::Id id, Worker& worker, const std::shared_ptr<Session>& session)
{
    std::lock_guard lock(registryMutex);
    auto found = registry.find(id);
    if (found != registry.end()) {
        registry.erase(found);
        return false;
    }
    registry[id] = Registered{&worker, session};
    return true;
}

void Shared::forget(ConnectionTable::Id id)
{
    std::lock_guard lock(registryMutex);
    auto found = registry.find(id);
    if (found != registry.end() && found->second.worker) registry.erase(found);
}

} // namespace

struct HttpServer::Impl
{
    Shared shared;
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
    void admit(Worker& worker, tcp::socket socket);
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
        admit(worker, std::move(socket));
        accept();
    });
}

// Counts the new connection in: refused (closed at once) when its address holds its share
// already; when the server is full, the oldest connection of the busiest address makes room.
void HttpServer::Impl::admit(Worker& worker, tcp::socket socket)
{
    beast::error_code error;
    const auto remote = socket.remote_endpoint(error);
    if (error) return;
    std::string peer = remote.address().to_string();
    const bool proxy = isListedAddress(peer, shared.settings.trustedProxies);
    const auto admission = shared.connections->admit(clientAddressKey(peer), proxy);
    if (!admission.accepted) {
        socket.close(error);
        return;
    }
    if (admission.evicted) shared.evict(*admission.evicted);
    net::post(worker.io, [this, &worker, socket = std::move(socket), id = admission.id,
                          peer = std::move(peer)]() mutable {
        auto session = std::make_shared<Session>(std::move(socket), worker, shared, id, std::move(peer));
        if (shared.enlist(id, worker, session))
            session->start();
        else
            session->close();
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
            std::cerr << shared.settings.serverName << ": timer task failed: " << e.what() << std::endl;
        }
        schedule(timer, period, std::move(fn));
    });
}

HttpServer::HttpServer(Handler handler, HttpServerSettings settings) : m_impl(std::make_unique<Impl>())
{
    m_impl->shared.handler = std::move(handler);
    m_impl->shared.settings = std::move(settings);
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
    // Every kept-alive connection holds a descriptor: allow as many as the system lets us, less
    // what the rest of the process needs, so accepting stops short of the limit.
    const HttpServerSettings& settings = m_impl->shared.settings;
    const std::size_t descriptors = raiseDescriptorLimit();
    const std::size_t available =
        descriptors > settings.descriptorReserve + 16 ? descriptors - settings.descriptorReserve : 16;
    const std::size_t total =
        settings.maxConnections == 0 ? available : std::min(settings.maxConnections, available);
    const std::size_t perAddress =
        settings.maxConnectionsPerAddress == 0 ? total : std::min(settings.maxConnectionsPerAddress, total);
    m_impl->shared.connections = std::make_unique<ConnectionTable>(total, perAddress);

    const auto shortest = std::min({settings.readLimit, settings.idleLimit, settings.writeLimit});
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

std::size_t HttpServer::connectionLimit() const
{
    return m_impl->shared.connections ? m_impl->shared.connections->total() : 0;
}

std::size_t HttpServer::openConnections() const
{
    return m_impl->shared.connections ? m_impl->shared.connections->size() : 0;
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
