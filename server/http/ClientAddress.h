#pragma once

#include <string>
#include <string_view>

namespace vantor::server {

// The key under which per-address limits count a client: an IPv4 address as its dotted text, an
// IPv4 address mapped into IPv6 as the IPv4 address, and any other IPv6 address as its /64
// network ("2001:db8:1:2::/64"), since one host of IPv6 commonly holds a whole /64 and could
// otherwise take a fresh address for every connection. A text that is no IP address is kept as
// it is (cut to 64 characters), so a limit still counts it.
std::string clientAddressKey(std::string_view address);

// The client address a request came from: the peer's own address, or, when the peer is one of
// the trusted proxies (a comma-separated list of addresses), the last address of the proxy's
// X-Forwarded-For header (or X-Real-IP when that is missing) if it is an IP address.
std::string forwardedClientAddress(std::string_view peer, std::string_view trustedProxies,
                                   std::string_view forwardedFor, std::string_view realIp);

// Whether the address is in the comma-separated list (blanks around entries ignored).
bool isListedAddress(std::string_view address, std::string_view list);

} // namespace vantor::server
