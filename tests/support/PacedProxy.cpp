/*
 * Implements two loopback test servers that run acceptor threads polling every 100 ms, so they
 * notice m_stopping. For each connection, PacedProxy's acceptor records an empty request slot and
 * starts a relay thread. The relay copies client bytes upstream at once and returns upstream bytes
 * under a rate limit, optionally closing after a byte count. m_mutex guards the request texts.
 * SilentServer only accepts connections and holds them until it is destroyed.
 */
#include "support/PacedProxy.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace vantor::test {

namespace {

using Clock = std::chrono::steady_clock;

int listenOnFreePort(int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 in the zeroed address lets bind pick a free port, which getsockname reads back.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 64) != 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("a test server cannot listen on 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    return fd;
}

// A connection waiting to be accepted within 100 ms, or -1.
int acceptWithin100ms(int listener)
{
    pollfd poller{listener, POLLIN, 0};
    // The 100 ms poll bounds how long the acceptor waits before checking m_stopping again. A
    // time-out or an error gives -1.
    if (::poll(&poller, 1, 100) <= 0) return -1;
    return ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
}

int connectTo(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

bool sendAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // that would end the test process.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        // A zero or negative send counts as failure; partial sends loop until every byte is out.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

PacedProxy::PacedProxy(int upstreamPort, std::size_t bytesPerSecond)
    : m_upstreamPort(upstreamPort), m_rate(bytesPerSecond)
{
    m_listener = listenOnFreePort(m_port);
    m_acceptor = std::thread([this] { acceptLoop(); });
}

PacedProxy::~PacedProxy()
{
    m_stopping = true;
    if (m_acceptor.joinable()) m_acceptor.join();
    for (std::thread& relay : m_relays)
        if (relay.joinable()) relay.join();
    ::close(m_listener);
}

std::string PacedProxy::address() const
{
    return "http://127.0.0.1:" + std::to_string(m_port);
}

void PacedProxy::cutNextAfter(std::size_t bytes)
{
    m_cutNext = bytes;
}

std::vector<std::string> PacedProxy::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void PacedProxy::acceptLoop()
{
    while (!m_stopping) {
        const int client = acceptWithin100ms(m_listener);
        if (client < 0) continue;
        std::size_t index = 0;
        {
            std::lock_guard lock(m_mutex);
            index = m_requests.size();
            m_requests.emplace_back();
        }
        // exchange(0) gives the cut to this connection and resets it, so later connections run
        // uncut.
        const std::size_t cut = m_cutNext.exchange(0);
        // While the proxy runs, only this thread touches m_relays, and the destructor joins this
        // thread before walking the vector.
        m_relays.emplace_back([this, client, cut, index] { relay(client, cut, index); });
    }
}

void PacedProxy::relay(int client, std::size_t cutAfter, std::size_t index)
{
    // Each client gets its own upstream connection. When the upstream refuses, the client is
    // simply closed.
    const int server = connectTo(m_upstreamPort);
    if (server < 0) {
        ::close(client);
        return;
    }
    const auto started = Clock::now();
    std::size_t delivered = 0;
    char buffer[16 * 1024];
    bool open = true;
    while (open && !m_stopping) {
        // The answer's bytes may go out as far as the rate allows by now.
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        // The allowance grows linearly with elapsed time: at 1000 bytes per second, after 0.25 s
        // the client may have received 250 bytes in total.
        const auto allowed = static_cast<std::size_t>(seconds * static_cast<double>(m_rate));
        const bool mayDeliver = allowed > delivered;
        // Once the budget is spent, the server socket is polled for no events, so upstream data
        // waits in the kernel while client bytes still flow. The 10 ms time-out recomputes the
        // budget.
        pollfd pollers[2] = {{client, POLLIN, 0}, {server, static_cast<short>(mayDeliver ? POLLIN : 0), 0}};
        if (::poll(pollers, 2, 10) < 0) break;
        if (pollers[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            {
                std::lock_guard lock(m_mutex);
                m_requests[index].append(buffer, static_cast<std::size_t>(n));
            }
            if (!sendAll(server, buffer, static_cast<std::size_t>(n))) break;
        }
        if (mayDeliver && (pollers[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            std::size_t room = std::min(sizeof buffer, allowed - delivered);
            // Room never exceeds what remains before the cut: with cutAfter 100 and 60 bytes
            // delivered, at most 40 bytes are read.
            if (cutAfter > 0) room = std::min(room, cutAfter - delivered);
            const ssize_t n = ::recv(server, buffer, room, 0);
            if (n <= 0) break;
            if (!sendAll(client, buffer, static_cast<std::size_t>(n))) break;
            delivered += static_cast<std::size_t>(n);
            if (cutAfter > 0 && delivered >= cutAfter) open = false; // the line breaks here
        }
    }
    ::close(server);
    ::close(client);
}

SilentServer::SilentServer()
{
    m_listener = listenOnFreePort(m_port);
    m_acceptor = std::thread([this] {
        while (!m_stopping) {
            const int connection = acceptWithin100ms(m_listener);
            if (connection < 0) continue;
            // Only this thread touches m_held until the destructor joins it.
            m_held.push_back(connection);
            ++m_accepted;
        }
    });
}

SilentServer::~SilentServer()
{
    m_stopping = true;
    if (m_acceptor.joinable()) m_acceptor.join();
    for (const int fd : m_held)
        ::close(fd);
    ::close(m_listener);
}

std::string SilentServer::address() const
{
    return "http://127.0.0.1:" + std::to_string(m_port);
}

} // namespace vantor::test
