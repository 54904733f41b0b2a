#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace vantor::maker {

struct TlsFrontSettings
{
    std::chrono::seconds handshakeLimit{10};
    // A connection with no bytes either way for this long is closed (longer than the inner
    // server's own idle limit, which closes first).
    std::chrono::seconds idleLimit{150};
    std::size_t connectionLimit = 512;
};

// HTTPS in front of the plain HTTP server: accepts TLS connections (TLS 1.2 or newer, the
// certificate chain and key read from PEM files) and relays each one, once its handshake is
// done, to the inner server on 127.0.0.1:innerPort, so the pages and their limits stay those of
// the inner server: the replies byte for byte, the requests with their heads naming the client's
// address in X-Forwarded-For (ForwardedHeads.h; the inner server trusts 127.0.0.1 for it), so
// per-address limits count each client and not the front. A connection that does not finish its handshake
// within the limit, or stays idle past the idle limit, is closed; past connectionLimit at once, new ones are
// closed at once. Runs on one thread of its own.
class TlsFront
{
public:
    // Throws std::runtime_error naming the file when the certificate or the key cannot be used.
    TlsFront(const std::string& certificateFile, const std::string& keyFile, unsigned short innerPort,
             TlsFrontSettings settings = {});
    ~TlsFront();
    TlsFront(const TlsFront&) = delete;
    TlsFront& operator=(const TlsFront&) = delete;

    // Binds and listens; returns the port (useful with port 0). Throws when it cannot.
    unsigned short listen(const std::string& address, unsigned short port);
    void start();
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace vantor::maker
