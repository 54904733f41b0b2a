/*
 * Runs the avatar upload FTP service on one io_context thread, where acceptLoop admits each
 * connection through the ConnectionTable and spawns a session coroutine for it. The session reads
 * command lines, passes them to FtpControl and carries out each returned action: it opens a data
 * port for PASV or EPSV and hands STOR to receive, which streams the file into the upload folder
 * and passes it to the receiver. Each session's sockets sit in one shared SessionSockets. Its
 * Deadline, or acceptLoop on eviction, closes them all, so the pending wait throws and the session
 * ends.
 */
#include "server/ftp/FtpServer.h"

#include "server/ftp/FtpControl.h"
#include "server/http/ClientAddress.h"
#include "server/http/ConnectionTable.h"
#include "server/http/ListenAcceptor.h"
#include "server/http/LoginThrottle.h"

// GCC 12 reports asio's coroutine frame allocator as a mismatched new/delete pair; asio pairs
// them itself (a known false positive of this compiler).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <fcntl.h>
#include <iostream>
#include <optional>
#include <thread>
#include <unistd.h>
#include <unordered_map>

namespace vantor::server {

namespace net = boost::asio;
using tcp = net::ip::tcp;
using net::awaitable;
using net::use_awaitable;
using SteadyClock = std::chrono::steady_clock;

namespace {

// The sockets of one session, closed together when the session is given up (a time limit, or
// room made for a newcomer), which ends whatever the session waits for.
struct SessionSockets
{
    explicit SessionSockets(tcp::socket socket) : control(std::move(socket)) {}

    tcp::socket control;
    std::optional<tcp::acceptor> passive;
    std::optional<tcp::socket> transfer;

    // Closing a socket makes its pending asynchronous operation fail, which with use_awaitable
    // throws the system_error the session catches.
    void closeAll()
    {
        boost::system::error_code ignored;
        control.close(ignored);
        if (passive) passive->close(ignored);
        if (transfer) transfer->close(ignored);
    }
};

// The one deadline of a session: each step sets how long it may take, never past the end of the
// whole session; when it passes, every socket of the session is closed.
class Deadline
{
public:
    Deadline(net::any_io_executor executor, std::shared_ptr<SessionSockets> sockets,
             std::chrono::seconds sessionLimit)
        : m_timer(executor), m_sockets(std::move(sockets)), m_end(SteadyClock::now() + sessionLimit)
    {}
    // Cancelling makes a pending wait finish with an error, so its handler closes nothing after
    // the session is gone.
    ~Deadline() { m_timer.cancel(); }

    void arm(std::chrono::seconds limit)
    {
        // The limit is capped at the session's end: with a 120 s session limit, arm(30) at 100 s
        // in expires at 120 s. Setting a new expiry cancels the earlier wait, whose handler then
        // returns on its error, so re-arming never closes the sockets.
        m_timer.expires_at(std::min(SteadyClock::now() + limit, m_end));
        m_timer.async_wait(
            [sockets = std::weak_ptr<SessionSockets>(m_sockets)](boost::system::error_code error) {
                if (error) return;
                if (auto alive = sockets.lock()) alive->closeAll();
            });
    }

private:
    net::steady_timer m_timer;
    std::shared_ptr<SessionSockets> m_sockets;
    const SteadyClock::time_point m_end;
};

// An upload file being written, removed when it goes out of scope unless the receiver moved it.
class UploadFile
{
public:
    explicit UploadFile(std::filesystem::path path) : m_path(std::move(path))
    {
        // O_TRUNC and mode 0600 give a fresh file readable only by the server's user; a failed
        // open leaves m_fd at -1, which isOpen reports.
        m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    }
    ~UploadFile()
    {
        // The remove fails quietly when the receiver has already moved the file, so only an
        // unaccepted upload is deleted.
        close();
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
    UploadFile(const UploadFile&) = delete;
    UploadFile& operator=(const UploadFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    bool write(const char* data, std::size_t size)
    {
        while (size > 0) {
            // write may take fewer bytes than asked, so the loop carries on from where it stopped;
            // a return of 0 or -1 ends it as a failure.
            const ssize_t count = ::write(m_fd, data, size);
            if (count <= 0) return false;
            data += count;
            size -= static_cast<std::size_t>(count);
        }
        return true;
    }
    bool close()
    {
        if (m_fd < 0) return true;
        const bool closed = ::close(m_fd) == 0;
        // Resetting the descriptor lets the destructor call close again without closing it twice.
        m_fd = -1;
        return closed;
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
    int m_fd = -1;
};

// Accepted is answered 226, Refused 553 (too large or turned down by the receiver, with the same
// words either way), Failed 426.
enum class UploadResult
{
    Accepted,
    Refused,
    Failed
};

} // namespace

struct FtpServer::Impl
{
    FtpSettings settings;
    Receiver receiver;
    net::io_context io;
    tcp::acceptor acceptor{io};
    std::thread thread;
    std::unique_ptr<ConnectionTable> sessions;
    // Lets acceptLoop close the sockets of a session the ConnectionTable evicts; the weak pointers
    // keep no session alive.
    std::unordered_map<ConnectionTable::Id, std::weak_ptr<SessionSockets>> open;
    std::unique_ptr<LoginThrottle> logins;
    // Uploads running now, checked against maxUploads before each STOR.
    std::size_t uploads = 0;
    // Only grows, so every upload file of this run gets its own name.
    std::uint64_t uploadCount = 0;

    awaitable<void> acceptLoop();
    awaitable<void> session(std::shared_ptr<SessionSockets> sockets, ConnectionTable::Id id,
                            std::string peer);
    awaitable<UploadResult> receive(SessionSockets& sockets, Deadline& deadline, const std::string& name,
                                    const std::string& peer);
    awaitable<void> summaries();
};

namespace {

awaitable<void> sendLine(tcp::socket& socket, std::string line)
{
    line += "\r\n";
    co_await net::async_write(socket, net::buffer(line), use_awaitable);
}

std::string passiveReply(const tcp::endpoint& local, bool extended)
{
    const auto port = local.port();
    // Port 50000 gives "229 Entering Extended Passive Mode (|||50000|)".
    if (extended) return "229 Entering Extended Passive Mode (|||" + std::to_string(port) + "|)";
    // The session never asks for a 227 reply on a non-IPv4 address; it answers 522 instead.
    if (!local.address().is_v4()) return {};
    const auto bytes = local.address().to_v4().to_bytes();
    return "227 Entering Passive Mode (" + std::to_string(bytes[0]) + "," + std::to_string(bytes[1]) + "," +
           std::to_string(bytes[2]) + "," + std::to_string(bytes[3]) + "," + std::to_string(port / 256) +
           "," + std::to_string(port % 256) + ")";
}

} // namespace

awaitable<UploadResult> FtpServer::Impl::receive(SessionSockets& sockets, Deadline& deadline,
                                                 const std::string& name, const std::string& peer)
{
    // The ".part" ending matches the leftovers start() removes.
    UploadFile file(settings.uploadFolder / ("upload-" + std::to_string(++uploadCount) + ".part"));
    if (!file.isOpen()) co_return UploadResult::Failed;
    // Armed once: the data limit covers both waiting for the connection and the whole transfer.
    deadline.arm(settings.dataLimit);
    const auto controlAddress = sockets.control.remote_endpoint().address();
    // Only the client of this session may send the file: anyone else who finds the data port
    // is turned away and the port keeps waiting.
    for (;;) {
        tcp::socket incoming = co_await sockets.passive->async_accept(use_awaitable);
        boost::system::error_code error;
        const auto remote = incoming.remote_endpoint(error);
        if (!error && remote.address() == controlAddress) {
            sockets.transfer.emplace(std::move(incoming));
            break;
        }
        incoming.close(error);
    }
    // Closing the data port once the transfer is connected means a second connection cannot be
    // made to it.
    sockets.passive.reset();
    std::size_t received = 0;
    bool tooLarge = false;
    bool failed = false;
    std::array<char, 8192> chunk;
    for (;;) {
        boost::system::error_code error;
        const std::size_t count = co_await sockets.transfer->async_read_some(
            net::buffer(chunk), net::redirect_error(use_awaitable, error));
        // Bytes are counted before they are written, so a chunk that would pass the limit is never
        // stored: with 262144 allowed, exactly 262144 bytes are kept and one more byte is refused.
        received += count;
        if (received > settings.maxFileBytes) {
            tooLarge = true;
            break;
        }
        // A final chunk that comes with end of file is written before the eof check ends the loop.
        if (count > 0 && !file.write(chunk.data(), count)) {
            failed = true;
            break;
        }
        if (error == net::error::eof) break;
        if (error) {
            failed = true;
            break;
        }
    }
    sockets.transfer.reset();
    if (!file.close()) failed = true;
    // A failure outranks a too-large refusal, and only a complete, closed file reaches the
    // receiver.
    if (failed) co_return UploadResult::Failed;
    if (tooLarge) co_return UploadResult::Refused;
    co_return receiver(name, file.path(), peer) ? UploadResult::Accepted : UploadResult::Refused;
}

awaitable<void> FtpServer::Impl::session(std::shared_ptr<SessionSockets> sockets, ConnectionTable::Id id,
                                         std::string peer)
{
    auto executor = co_await net::this_coro::executor;
    // Destroyed when the coroutine ends, so its timer is cancelled before the sockets can outlive
    // it.
    Deadline deadline(executor, sockets, settings.sessionLimit);
    FtpControl control(settings.user, settings.password);
    const std::string address = clientAddressKey(peer);
    std::string buffer;
    try {
        deadline.arm(settings.controlLimit);
        co_await sendLine(sockets->control, "220 VantorRoom avatar upload");
        for (;;) {
            deadline.arm(settings.controlLimit);
            const std::size_t length = co_await net::async_read_until(
                sockets->control, net::dynamic_buffer(buffer, 1024), "\n", use_awaitable);
            const std::string line = buffer.substr(0, length);
            buffer.erase(0, length);
            const auto command = parseFtpCommand(line);
            // The throttle is consulted only for PASS lines, so other commands neither spend nor
            // check its allowance.
            const bool loginAllowed =
                !command || command->verb != "PASS" || logins->allows(address, SteadyClock::now());
            const FtpStep step = control.handle(line, loginAllowed, sockets->passive.has_value());
            if (step.loginFailed) logins->failed(address, SteadyClock::now());
            if (step.action == FtpAction::None || step.action == FtpAction::Quit) {
                co_await sendLine(sockets->control, step.reply);
                if (step.action == FtpAction::Quit) break;
                continue;
            }
            if (step.action == FtpAction::OpenPassive || step.action == FtpAction::OpenExtendedPassive) {
                // Any earlier data port is closed before a new one is opened.
                sockets->passive.reset();
                const bool extended = step.action == FtpAction::OpenExtendedPassive;
                // Port 0 lets the system pick a free port, on the address the client already
                // reached for the control connection.
                const tcp::endpoint local(sockets->control.local_endpoint().address(), 0);
                std::string answer = "522 Use EPSV";
                if (extended || local.address().is_v4()) {
                    sockets->passive.emplace(executor, local);
                    answer = passiveReply(sockets->passive->local_endpoint(), extended);
                }
                co_await sendLine(sockets->control, answer);
                continue;
            }
            // Store: one upload at a time per session, at most maxUploads in the server.
            if (uploads >= settings.maxUploads) {
                // The data port is closed, so the client has to send PASV or EPSV again before
                // another STOR.
                sockets->passive.reset();
                co_await sendLine(sockets->control, "450 Too many uploads at once, try again later");
                continue;
            }
            co_await sendLine(sockets->control, step.reply);
            ++uploads;
            UploadResult result = UploadResult::Failed;
            try {
                result = co_await receive(*sockets, deadline, step.fileName, peer);
            } catch (...) {
                // The slot is given back before rethrowing, so an upload ended by a closed socket
                // does not hold a place in maxUploads.
                --uploads;
                throw;
            }
            --uploads;
            std::string answer = "226 Avatar stored";
            if (result == UploadResult::Refused) answer = "553 The picture was not accepted";
            if (result == UploadResult::Failed) answer = "426 Transfer failed";
            co_await sendLine(sockets->control, std::move(answer));
        }
    } catch (const boost::system::system_error&) {
        // The client went away, a time limit passed or the session made room for a newcomer.
    }
    // Runs however the loop ended: the session's address slot is freed and its entry in open is
    // dropped.
    sockets->closeAll();
    sessions->release(id);
    open.erase(id);
}

awaitable<void> FtpServer::Impl::acceptLoop()
{
    for (;;) {
        boost::system::error_code error;
        tcp::socket socket = co_await acceptor.async_accept(net::redirect_error(use_awaitable, error));
        // stop() closes the acceptor, which fails the pending accept; this check ends the loop
        // instead of waiting and retrying.
        if (!acceptor.is_open()) co_return;
        if (error) {
            // Out of descriptors or a similar passing trouble: wait a little instead of spinning.
            net::steady_timer pause(io, std::chrono::milliseconds(50));
            co_await pause.async_wait(net::redirect_error(use_awaitable, error));
            continue;
        }
        const auto remote = socket.remote_endpoint(error);
        if (error) continue;
        std::string peer = remote.address().to_string();
        const auto admission = sessions->admit(clientAddressKey(peer));
        if (!admission.accepted) {
            socket.close(error);
            continue;
        }
        if (admission.evicted) {
            // The evicted session's sockets are closed here. Its own coroutine then fails its wait
            // and releases its id.
            auto found = open.find(*admission.evicted);
            if (found != open.end()) {
                if (auto evicted = found->second.lock()) evicted->closeAll();
                open.erase(found);
            }
        }
        // Replies are short lines sent one by one: without this, each waits for the client's
        // delayed acknowledgement of the one before.
        socket.set_option(tcp::no_delay(true), error);
        auto sockets = std::make_shared<SessionSockets>(std::move(socket));
        open[admission.id] = sockets;
        net::co_spawn(io, session(std::move(sockets), admission.id, std::move(peer)), net::detached);
    }
}

awaitable<void> FtpServer::Impl::summaries()
{
    net::steady_timer timer(io);
    for (;;) {
        timer.expires_after(std::chrono::seconds(5));
        boost::system::error_code error;
        // Every five seconds the throttle is asked for a summary, and a line is logged only when
        // it returns one.
        co_await timer.async_wait(net::redirect_error(use_awaitable, error));
        if (error) co_return;
        if (auto line = logins->summary(SteadyClock::now()))
            std::cerr << "VantorRoom: " << *line << std::endl;
    }
}

bool isDefaultFtpLogin(const std::string& user, const std::string& password)
{
    // The login is checked against the settings' default values.
    const FtpSettings defaults;
    return user == defaults.user && password == defaults.password;
}

FtpServer::FtpServer(FtpSettings settings, Receiver receiver) : m_impl(std::make_unique<Impl>())
{
    m_impl->settings = std::move(settings);
    m_impl->receiver = std::move(receiver);
    // Built from m_impl->settings, because the settings parameter has already been moved from.
    m_impl->sessions = std::make_unique<ConnectionTable>(m_impl->settings.maxSessions,
                                                         m_impl->settings.maxSessionsPerAddress);
    m_impl->logins = std::make_unique<LoginThrottle>("FTP", m_impl->settings.loginFailureBurst,
                                                     m_impl->settings.loginFailureRefill);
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
    // Uploads cut short by the last run are of no use.
    std::error_code error;
    // Errors are ignored: if the folder cannot be made or read, the iteration yields no entries
    // and the server still starts.
    std::filesystem::create_directories(m_impl->settings.uploadFolder, error);
    for (const auto& entry : std::filesystem::directory_iterator(m_impl->settings.uploadFolder, error)) {
        if (entry.path().extension() == ".part") std::filesystem::remove(entry.path(), error);
    }
    net::co_spawn(m_impl->io, m_impl->acceptLoop(), net::detached);
    net::co_spawn(m_impl->io, m_impl->summaries(), net::detached);
    // Everything spawned above runs on this one thread.
    m_impl->thread = std::thread([this] { m_impl->io.run(); });
}

void FtpServer::stop()
{
    // Without a running thread this returns at once, so stop() before start(), a second call or
    // the destructor after stop() does nothing.
    if (!m_impl || !m_impl->thread.joinable()) return;
    net::post(m_impl->io, [this] {
        boost::system::error_code ignored;
        m_impl->acceptor.close(ignored);
    });
    m_impl->io.stop();
    m_impl->thread.join();
}

} // namespace vantor::server
