#pragma once

#include <boost/asio/ip/tcp.hpp>

#include <string>

namespace vantor::server {

// Opens, binds and listens on address:port (port 0 = any free port) and returns the port in use;
// throws std::runtime_error with a plain message naming what could not listen ("cannot listen" +
// what + " on address:port: reason"). Shared by the HTTP and FTP servers.
unsigned short listenAcceptor(boost::asio::ip::tcp::acceptor& acceptor, const std::string& address,
                              unsigned short port, const std::string& what);

} // namespace vantor::server
