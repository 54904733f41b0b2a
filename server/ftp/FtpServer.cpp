#include "server/ftp/FtpServer.h"

#include "server/http/ListenAcceptor.h"

// GCC 12 reports asio's coroutine frame allocator as a mismatched new/delete pair; asio pairs
// them itself (a known false positive of this compiler).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <iostream>
#include <optional>
#include <thread>

namespace vantor::server {

namespace net = boost::asio;
using tcp = net::ip::tcp;
using net::awaitable;
using net::use_awaitable;

struct FtpServer::Impl
{
    FtpSettings settings;
    Receiver receiver;
    net::io_context io;
    tcp::acceptor acceptor{io};
    std::thread thread;

    awaitable<void> acceptLoop();
    awaitable<void> session(tcp::socket socket);
};

namespace {

// Closes what it guards when the time runs out; every arm() restarts the time.
class Watchdog
{
public:
    explicit Watchdog(net::any_io_executor executor) : m_timer(executor) {}
    template <typename Closable> void arm(std::chrono::seconds limit, Closable& target)
    {
        m_timer.expires_after(limit);
        m_timer.async_wait([&target](boost::system::error_code error) {
            if (!error) {
                boost::system::error_code ignored;
                target.close(ignored);
            }
        });
    }
    void disarm() { m_timer.cancel(); }

private:
    net::steady_timer m_timer;
};

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

awaitable<void> FtpServer::Impl::session(tcp::socket socket)
{
    auto executor = co_await net::this_coro::executor;
    Watchdog control(executor);
    Watchdog data(executor);
    std::string buffer;
    bool userGiven = false;
    bool loggedIn = false;
    std::optional<tcp::acceptor> passive;
    std::string user;

    auto reply = [&](std::string line) -> awaitable<void> {
        line += "\r\n";
        co_await net::async_write(socket, net::buffer(line), use_awaitable);
    };

    try {
        co_await reply("220 VantorRoom avatar upload");
        for (;;) {
            control.arm(settings.controlLimit, socket);
            const std::size_t length = co_await net::async_read_until(
                socket, net::dynamic_buffer(buffer, 1024), "\n", use_awaitable);
            std::string line = buffer.substr(0, length);
            buffer.erase(0, length);
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
            const auto space = line.find(' ');
            const std::string verb = upper(line.substr(0, space));
            const std::string argument = space == std::string::npos ? std::string() : line.substr(space + 1);

            if (verb == "USER") {
                user = argument;
                userGiven = true;
                loggedIn = false;
                co_await reply("331 Password required");
            } else if (verb == "PASS") {
                loggedIn = userGiven && user == settings.user && argument == settings.password;
                if (loggedIn) {
                    co_await reply("230 Logged in");
                } else {
                    std::cerr << "VantorRoom: FTP login refused from "
                              << socket.remote_endpoint().address().to_string() << std::endl;
                    co_await reply("530 Login incorrect");
                }
            } else if (verb == "QUIT") {
                co_await reply("221 Goodbye");
                break;
            } else if (verb == "SYST") {
                co_await reply("215 UNIX Type: L8");
            } else if (verb == "NOOP" || verb == "OPTS") {
                co_await reply("200 OK");
            } else if (verb == "FEAT") {
                co_await reply("211 No features");
            } else if (!loggedIn) {
                co_await reply("530 Please log in with USER and PASS");
            } else if (verb == "TYPE") {
                co_await reply("200 Type set");
            } else if (verb == "PWD") {
                co_await reply("257 \"/\" is the upload folder");
            } else if (verb == "CWD") {
                co_await reply("250 OK");
            } else if (verb == "PASV" || verb == "EPSV") {
                passive.emplace(executor, tcp::endpoint(socket.local_endpoint().address(), 0));
                const auto port = passive->local_endpoint().port();
                if (verb == "EPSV") {
                    co_await reply("229 Entering Extended Passive Mode (|||" + std::to_string(port) + "|)");
                } else {
                    const auto address = socket.local_endpoint().address();
                    if (!address.is_v4()) {
                        passive.reset();
                        co_await reply("522 Use EPSV");
                        continue;
                    }
                    const auto bytes = address.to_v4().to_bytes();
                    co_await reply("227 Entering Passive Mode (" + std::to_string(bytes[0]) + "," +
                                   std::to_string(bytes[1]) + "," + std::to_string(bytes[2]) + "," +
                                   std::to_string(bytes[3]) + "," + std::to_string(port / 256) + "," +
                                   std::to_string(port % 256) + ")");
                }
            } else if (verb == "STOR") {
                if (!passive) {
                    co_await reply("425 Use PASV or EPSV first");
                    continue;
                }
                co_await reply("150 Ready for the file");
                std::string received;
                bool tooLarge = false;
                bool failed = false;
                try {
                    data.arm(settings.dataLimit, *passive);
                    tcp::socket transfer = co_await passive->async_accept(use_awaitable);
                    passive.reset();
                    data.arm(settings.dataLimit, transfer);
                    char chunk[8192];
                    for (;;) {
                        boost::system::error_code error;
                        const std::size_t count = co_await transfer.async_read_some(
                            net::buffer(chunk), net::redirect_error(use_awaitable, error));
                        received.append(chunk, count);
                        if (received.size() > settings.maxFileBytes) {
                            tooLarge = true;
                            break;
                        }
                        if (error == net::error::eof) break;
                        if (error) {
                            failed = true;
                            break;
                        }
                    }
                    data.disarm();
                } catch (const boost::system::system_error&) {
                    failed = true;
                }
                passive.reset();
                if (failed) {
                    co_await reply("426 Transfer failed");
                } else if (tooLarge) {
                    co_await reply("552 The file is larger than " + std::to_string(settings.maxFileBytes) +
                                   " bytes");
                } else {
                    // The answer is built before co_await: GCC 12 destroys a temporary made by
                    // a conditional expression inside a co_await twice.
                    const std::string refusal = receiver(argument, received);
                    std::string answer = "226 Avatar stored";
                    if (!refusal.empty()) answer = "553 " + refusal;
                    co_await reply(std::move(answer));
                }
            } else {
                co_await reply("502 Not available");
            }
        }
    } catch (const boost::system::system_error&) {
        // The client went away or a time limit closed the connection.
    }
    control.disarm();
    boost::system::error_code ignored;
    socket.close(ignored);
}

awaitable<void> FtpServer::Impl::acceptLoop()
{
    for (;;) {
        boost::system::error_code error;
        tcp::socket socket = co_await acceptor.async_accept(net::redirect_error(use_awaitable, error));
        if (!acceptor.is_open()) co_return;
        if (!error) net::co_spawn(io, session(std::move(socket)), net::detached);
    }
}

FtpServer::FtpServer(FtpSettings settings, Receiver receiver) : m_impl(std::make_unique<Impl>())
{
    m_impl->settings = std::move(settings);
    m_impl->receiver = std::move(receiver);
}

FtpServer::~FtpServer()
{
    stop();
}

unsigned short FtpServer::listen(const std::string& address, unsigned short port)
{
    return listenAcceptor(m_impl->acceptor, address, port, " for FTP");
}

void FtpServer::start()
{
    net::co_spawn(m_impl->io, m_impl->acceptLoop(), net::detached);
    m_impl->thread = std::thread([this] { m_impl->io.run(); });
}

void FtpServer::stop()
{
    if (!m_impl || !m_impl->thread.joinable()) return;
    net::post(m_impl->io, [this] {
        boost::system::error_code ignored;
        m_impl->acceptor.close(ignored);
    });
    m_impl->io.stop();
    m_impl->thread.join();
}

} // namespace vantor::server
