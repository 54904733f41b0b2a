#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantor::maker {

// The requests of one client connection as the HTTPS front hands them to the inner server: each
// request head loses the X-Forwarded-For and X-Real-IP lines the client sent and gains
// "X-Forwarded-For: <client address>" right after its request line, so the inner server, which
// trusts the front, counts its per-address limits by the real client and no client can name
// another address; a body (Content-Length) passes unchanged. A head longer than maxHead, a
// chunked body, a folded header line or an unreadable Content-Length make the stream bad: the
// front then closes the connection. Pure: bytes in, bytes out.
class ForwardedHeads
{
public:
    explicit ForwardedHeads(std::string clientAddress, std::size_t maxHead = 16 * 1024);

    // Takes the next bytes from the client; returns what goes on to the inner server (empty while
    // a head is still incomplete).
    std::string feed(std::string_view bytes);
    bool bad() const { return m_bad; }

private:
    // Appends one complete head (ending with its empty line) rewritten to passed; false, and
    // nothing appended, when it cannot be passed on.
    bool rewrite(std::string_view head, std::string& passed);

    std::string m_client;
    std::size_t m_maxHead;
    std::string m_head;
    std::uint64_t m_bodyLeft = 0;
    bool m_bad = false;
};

} // namespace vantor::maker
