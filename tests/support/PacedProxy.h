#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vantor::test {

// A TCP relay in front of a local server, standing in for a slow or broken line: it listens on
// 127.0.0.1 and a free port and joins each connection to the server on upstreamPort. What the
// client sends goes on at once; what the server answers reaches the client at no more than
// bytesPerSecond. cutNextAfter(n) closes the next connection once n bytes of answers went through
// it (a line that breaks during a download). It keeps what each client sent, so a test can see
// the requests (and their Range headers). The destructor closes everything and joins its threads.
class PacedProxy
{
public:
    PacedProxy(int upstreamPort, std::size_t bytesPerSecond);
    ~PacedProxy();
    PacedProxy(const PacedProxy&) = delete;
    PacedProxy& operator=(const PacedProxy&) = delete;

    // "http://127.0.0.1:PORT"
    std::string address() const;
    int port() const { return m_port; }
    void cutNextAfter(std::size_t bytes);
    // What the clients sent, one text per connection, in the order they came.
    std::vector<std::string> requests() const;

private:
    void acceptLoop();
    void relay(int client, std::size_t cutAfter, std::size_t index);

    int m_upstreamPort;
    std::size_t m_rate;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<std::size_t> m_cutNext{0};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::vector<std::thread> m_relays;
    std::thread m_acceptor;
};

// A server that accepts connections and never answers, as a hung web server does: listens on
// 127.0.0.1 and a free port, holds every connection open until it is destroyed.
class SilentServer
{
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    // "http://127.0.0.1:PORT"
    std::string address() const;
    // Connections accepted so far.
    std::size_t accepted() const { return m_accepted; }

private:
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<std::size_t> m_accepted{0};
    std::vector<int> m_held;
    std::thread m_acceptor;
};

} // namespace vantor::test
