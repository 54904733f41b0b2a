/*
 * Turns client addresses into keys for per-address limits and finds the client behind a trusted
 * proxy. clientAddressKey tries a cheap dotted-quad check before a full parse, and isListedAddress
 * decides whether forwarded headers count.
 */
#include "server/http/ClientAddress.h"

#include <boost/asio/ip/address.hpp>

namespace vantor::server {

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The address, or nothing when the text is not a plain IP address.
bool parseAddress(std::string_view text, boost::asio::ip::address& out)
{
    boost::system::error_code error;
    out = boost::asio::ip::make_address(std::string(text), error);
    return !error;
}

// True for an IPv4 address in its one dotted form: four numbers of 0 to 255 without leading
// zeros. That text is its own key, which spares the pull, the most frequent request, a parse
// and a print of the address.
bool isDottedQuad(std::string_view text)
{
    int parts = 0;
    std::size_t at = 0;
    while (parts < 4) {
        const std::size_t start = at;
        int value = 0;
        // At most three digits per part: "1234.0.0.0" stops after "123" and fails on the missing
        // dot.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 3)
            value = value * 10 + (text[at++] - '0');
        const std::size_t digits = at - start;
        // A part such as "01" is refused, so that only one spelling of an address serves as its
        // own key.
        if (digits == 0 || value > 255 || (digits > 1 && text[start] == '0')) return false;
        if (++parts < 4) {
            if (at >= text.size() || text[at] != '.') return false;
            ++at;
        }
    }
    // Trailing text such as a port or a blank fails here.
    return at == text.size();
}

} // namespace

std::string clientAddressKey(std::string_view address)
{
    if (isDottedQuad(address)) return std::string(address);
    boost::asio::ip::address ip;
    // Non-address text is cut to 64 characters so that an oversized value cannot make a long key.
    if (!parseAddress(address, ip)) return std::string(address.substr(0, 64));
    if (ip.is_v4()) return ip.to_v4().to_string();
    const auto v6 = ip.to_v6();
    if (v6.is_v4_mapped())
        return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, v6).to_string();
    auto bytes = v6.to_bytes();
    // Zeroing bytes 8 to 15 keeps the /64 network: 2001:db8:1:2:a:b:c:d becomes 2001:db8:1:2::.
    for (std::size_t i = 8; i < bytes.size(); ++i)
        bytes[i] = 0;
    return boost::asio::ip::address_v6(bytes).to_string() + "/64";
}

bool isListedAddress(std::string_view address, std::string_view list)
{
    while (!list.empty()) {
        const auto comma = list.find(',');
        // An empty address never matches, not even the empty entry between ",,".
        if (trimmed(list.substr(0, comma)) == address && !address.empty()) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

std::string forwardedClientAddress(std::string_view peer, std::string_view trustedProxies,
                                   std::string_view forwardedFor, std::string_view realIp)
{
    if (!isListedAddress(peer, trustedProxies)) return std::string(peer);
    std::string_view candidate = forwardedFor;
    const auto comma = candidate.rfind(',');
    if (comma != std::string_view::npos) candidate.remove_prefix(comma + 1);
    candidate = trimmed(candidate);
    // An absent or empty X-Forwarded-For falls back to X-Real-IP.
    if (candidate.empty()) candidate = trimmed(realIp);
    boost::asio::ip::address ip;
    if (candidate.empty() || !parseAddress(candidate, ip)) return std::string(peer);
    return ip.to_string();
}

} // namespace vantor::server
