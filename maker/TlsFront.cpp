/*
 * Accepts TLS connections on a thread of its own and pairs each one with a new plain connection to
 * the inner server on the loopback address. A Relay then copies bytes both ways. A Relay is owned
 * only by the shared pointers that its pending handlers capture, so it is destroyed once its last
 * operation completes after close. One steady timer per relay first enforces the handshake limit
 * and then the idle limit, and each transfer pushes it forward.
 */
#include "maker/TlsFront.h"

#include "maker/ForwardedHeads.h"
#include "server/http/ListenAcceptor.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include <array>
#include <stdexcept>
#include <thread>

namespace vantor::maker {

namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using ErrorCode = boost::system::error_code;

namespace {

// One relayed connection: the TLS side towards the client, the plain side towards the inner
// server. Any error or end on either side closes both.
class Relay : public std::enable_shared_from_this<Relay>
{
public:
    // The plain socket and the timer share the TLS stream's executor, so every handler of the
    // relay runs on the front's single thread and can touch m_open and m_closed without locks.
    Relay(tcp::socket socket, ssl::context& context, tcp::endpoint inner, const TlsFrontSettings& settings,
          std::size_t& open)
        : m_tls(std::move(socket), context), m_plain(m_tls.get_executor()), m_timer(m_tls.get_executor()),
          m_inner(inner), m_settings(settings), m_open(open)
    {
        ++m_open;
    }
    ~Relay() { --m_open; }

    void start()
    {
        // The first expiry covers both the handshake and the inner connect; active() later
        // replaces it with the idle limit.
        m_timer.expires_after(m_settings.handshakeLimit);
        watch();
        ErrorCode ignored;
        // The rewriter gets the client's address before any request arrives. An error from
        // remote_endpoint is ignored and leaves the default endpoint's address.
        m_heads = std::make_unique<ForwardedHeads>(
            m_tls.lowest_layer().remote_endpoint(ignored).address().to_string());
        m_tls.async_handshake(ssl::stream_base::server, [self = shared_from_this()](ErrorCode error) {
            if (error) return self->close();
            self->m_plain.async_connect(self->m_inner, [self](ErrorCode connectError) {
                if (connectError) return self->close();
                self->active();
                self->clientToServer();
                self->serverToClient();
            });
        });
    }

private:
    void active() { m_timer.expires_after(m_settings.idleLimit); }

    // Closes the connection once the timer's expiry has passed; an extended expiry waits again.
    void watch()
    {
        // Moving the expiry with expires_after aborts this wait, so the handler ignores its error
        // code and compares the expiry with now. A moved expiry waits again and a passed one
        // closes. After close, the cancelled wait returns at once and releases its reference.
        m_timer.async_wait([self = shared_from_this()](ErrorCode) {
            if (self->m_closed) return;
            if (self->m_timer.expiry() <= std::chrono::steady_clock::now()) return self->close();
            self->watch();
        });
    }

    // The client's requests go on with their heads rewritten (ForwardedHeads.h).
    void clientToServer()
    {
        m_tls.async_read_some(
            net::buffer(m_up), [self = shared_from_this()](ErrorCode error, std::size_t count) {
                if (error) return self->close();
                self->active();
                // feed may hold bytes back until a head is complete, and then gives an empty
                // string. m_upOut must be a member because async_write reads it until the write
                // finishes.
                self->m_upOut = self->m_heads->feed(std::string_view(self->m_up.data(), count));
                if (self->m_heads->bad()) return self->close();
                if (self->m_upOut.empty()) return self->clientToServer();
                net::async_write(self->m_plain, net::buffer(self->m_upOut),
                                 [self](ErrorCode writeError, std::size_t) {
                                     if (writeError) return self->close();
                                     self->clientToServer();
                                 });
            });
    }

    void serverToClient()
    {
        m_plain.async_read_some(net::buffer(m_down),
                                [self = shared_from_this()](ErrorCode error, std::size_t count) {
                                    // Any read error on the inner side, its end of stream
                                    // included, ends the relay with a TLS shutdown rather than an
                                    // abrupt close.
                                    if (error) return self->finish();
                                    self->active();
                                    net::async_write(self->m_tls, net::buffer(self->m_down, count),
                                                     [self](ErrorCode writeError, std::size_t) {
                                                         if (writeError) return self->close();
                                                         self->serverToClient();
                                                     });
                                });
    }

    // The inner server closed: tell the client properly (close_notify), then close.
    void finish()
    {
        if (m_closed) return;
        // The two-second expiry lets watch close the connection if the client never answers the
        // close_notify.
        m_timer.expires_after(std::chrono::seconds(2));
        m_tls.async_shutdown([self = shared_from_this()](ErrorCode) { self->close(); });
    }

    // Every error path calls this, possibly from both directions at once. Closing both sockets
    // makes their pending operations finish with errors, and those handlers call close again,
    // which returns at once.
    void close()
    {
        if (m_closed) return;
        m_closed = true;
        ErrorCode ignored;
        m_timer.cancel();
        m_tls.lowest_layer().close(ignored);
        m_plain.close(ignored);
    }

    ssl::stream<tcp::socket> m_tls;
    tcp::socket m_plain;
    net::steady_timer m_timer;
    tcp::endpoint m_inner;
    // These are references into TlsFront::Impl, whose declaration order keeps them alive until the
    // io_context has destroyed every pending relay handler.
    const TlsFrontSettings& m_settings;
    std::size_t& m_open;
    std::unique_ptr<ForwardedHeads> m_heads;
    std::string m_upOut;
    // Each direction reads again only after its write has finished, so one buffer per direction is
    // enough.
    std::array<char, 16384> m_up{};
    std::array<char, 16384> m_down{};
    bool m_closed = false;
};

} // namespace

struct TlsFront::Impl
{
    // Declared before the loop: the relays that the loop's destruction ends still use them.
    TlsFrontSettings settings;
    ssl::context context{ssl::context::tls_server};
    tcp::endpoint inner;
    std::size_t open = 0;
    net::io_context io{1};
    tcp::acceptor acceptor{io};
    net::steady_timer retry{io};
    std::thread thread;

    void accept()
    {
        // stop closes the acceptor, and the aborted accept then completes during stop's poll, so
        // the handler checks the acceptor first.
        acceptor.async_accept([this](ErrorCode error, tcp::socket socket) {
            if (!acceptor.is_open()) return;
            if (error) {
                // An accept error is retried after 50 ms rather than at once, so a lasting error
                // does not spin the thread.
                retry.expires_after(std::chrono::milliseconds(50));
                retry.async_wait([this](ErrorCode waitError) {
                    if (!waitError && acceptor.is_open()) accept();
                });
                return;
            }
            // Past the limit no relay is made, and the socket closes the connection when it goes
            // out of scope. Accepting goes on in both cases.
            if (open < settings.connectionLimit)
                std::make_shared<Relay>(std::move(socket), context, inner, settings, open)->start();
            accept();
        });
    }
};

TlsFront::TlsFront(const std::string& certificateFile, const std::string& keyFile, unsigned short innerPort,
                   TlsFrontSettings settings)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->settings = settings;
    m_impl->inner = tcp::endpoint(net::ip::make_address("127.0.0.1"), innerPort);
    auto& context = m_impl->context;
    // Turning off SSLv2, SSLv3, TLS 1.0 and TLS 1.1 leaves TLS 1.2 and newer.
    context.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                        ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
    ErrorCode error;
    context.use_certificate_chain_file(certificateFile, error);
    if (error)
        throw std::runtime_error("cannot use the certificate " + certificateFile + ": " + error.message());
    context.use_private_key_file(keyFile, ssl::context::pem, error);
    if (error) throw std::runtime_error("cannot use the key " + keyFile + ": " + error.message());
}

TlsFront::~TlsFront()
{
    stop();
}

unsigned short TlsFront::listen(const std::string& address, unsigned short port)
{
    return server::listenAcceptor(m_impl->acceptor, address, port, " HTTPS");
}

void TlsFront::start()
{
    // A second start while the thread runs does nothing. The first accept is queued before the
    // thread starts running the loop.
    if (m_impl->thread.joinable()) return;
    m_impl->accept();
    m_impl->thread = std::thread([this] { m_impl->io.run(); });
}

void TlsFront::stop()
{
    if (!m_impl) return;
    // The thread is joined before the acceptor and the retry timer are touched, so no handler runs
    // alongside these steps. restart and poll then run the handlers that these closures completed.
    // Relays still pending are released when the io_context is destroyed.
    m_impl->io.stop();
    if (m_impl->thread.joinable()) m_impl->thread.join();
    ErrorCode ignored;
    m_impl->acceptor.close(ignored);
    m_impl->retry.cancel();
    m_impl->io.restart();
    m_impl->io.poll();
}

} // namespace vantor::maker
