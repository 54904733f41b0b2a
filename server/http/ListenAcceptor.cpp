/*
 * Turns a textual address and port into a listening acceptor by running open, reuse-address, bind
 * and listen in order, stopping at the first error and reporting it as one std::runtime_error.
 */
#include "server/http/ListenAcceptor.h"

#include <stdexcept>

namespace vantor::server {

unsigned short listenAcceptor(boost::asio::ip::tcp::acceptor& acceptor, const std::string& address,
                              unsigned short port, const std::string& what)
{
    namespace net = boost::asio;
    boost::system::error_code error;
    const auto ip = net::ip::make_address(address, error);
    if (error) throw std::runtime_error("not an IP address: " + address);
    const net::ip::tcp::endpoint endpoint(ip, port);
    acceptor.open(endpoint.protocol(), error);
    // Each step runs only while error is still clear, so the message carries the reason of the
    // first step that failed.
    if (!error) acceptor.set_option(net::socket_base::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(net::socket_base::max_listen_connections, error);
    if (error)
        throw std::runtime_error("cannot listen" + what + " on " + address + ":" + std::to_string(port) +
                                 ": " + error.message());
    // Reading the bound endpoint back gives the kernel's chosen port when port is 0.
    return acceptor.local_endpoint().port();
}

} // namespace vantor::server
