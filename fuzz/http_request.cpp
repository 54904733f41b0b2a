// Raw bytes of an HTTP request as a connection reads them: the header parser with the server's
// limits, then what the server takes from the request (target, client address behind a proxy,
// the room page and push channel it names).

#include "FuzzCheck.h"

#include "server/http/ClientAddress.h"
#include "server/http/HttpServer.h"
#include "server/http/RequestTarget.h"
#include "server/room/RoomCode.h"
#include "server/room/RoomPages.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <cstdint>

namespace http = boost::beast::http;

// Feeds the bytes to a Boost.Beast request parser set to the server's header and body limits, then
// checks what the server takes from a parsed header.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const vantor::server::HttpServerSettings settings;
    http::request_parser<http::string_body> parser;
    parser.header_limit(static_cast<std::uint32_t>(settings.headerLimit));
    parser.body_limit(settings.bodyLimit);
    // Eager parsing lets one put continue past the header into the body while bytes remain.
    parser.eager(true);
    boost::beast::error_code error;
    std::size_t used = 0;
    // put may consume only part of the buffer, so the loop resumes at the first unconsumed byte.
    // An error or a zero count ends the loop, for example when the input stops partway through.
    while (used < size && !parser.is_done()) {
        const std::size_t count = parser.put(boost::asio::buffer(data + used, size - used), error);
        if (error || count == 0) break;
        used += count;
    }
    // A complete header is enough: a body cut short is still examined.
    if (error || !parser.is_header_done()) return 0;
    const auto& request = parser.get();
    FUZZ_CHECK(request.body().size() <= settings.bodyLimit);
    const auto target = request.target();
    const auto parsed = vantor::server::parseRequestTarget(std::string_view(target.data(), target.size()));
    const auto forwarded = request.find("X-Forwarded-For");
    const auto real = request.find("X-Real-IP");
    // With the connection at loopback, the address depends on the two forwarded headers; a missing
    // header is passed as an empty view.
    const std::string client = vantor::server::forwardedClientAddress(
        "127.0.0.1", "127.0.0.1",
        forwarded == request.end() ? std::string_view() : std::string_view(forwarded->value()),
        real == request.end() ? std::string_view() : std::string_view(real->value()));
    // Whatever the headers hold, the chosen address carries no line break and no comma of a
    // forwarded list.
    FUZZ_CHECK(client.find_first_of("\r\n,") == std::string::npos);
    FUZZ_CHECK(vantor::server::clientAddressKey(client).size() <= 64);
    if (!parsed) return 0;
    if (const auto path = vantor::server::roomcode::splitPath(parsed->path)) {
        FUZZ_CHECK(path->code.empty() || vantor::server::roomcode::isValid(path->code));
        const auto page = vantor::server::roomPageOf(path->page);
        const int channel = vantor::server::pushChannel(path->page);
        // The push page and a non-zero channel imply each other, and the channel stays within 0 to
        // 14.
        FUZZ_CHECK((page == vantor::server::RoomPage::Push) == (channel != 0));
        FUZZ_CHECK(channel >= 0 && channel <= 14);
    }
    return 0;
}
