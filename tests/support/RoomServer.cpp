/*
 * Starts the built room server as a child process on a local port and drives it from tests: it
 * builds room addresses, runs its admin command, pulls a player's record and registers players
 * through the same pages the player program uses. launch() serves both the constructor (port 0)
 * and restart() (the previous port), and learns the real port from the server's first output line.
 * stop() and kill() both set m_pid to -1, so running() turns false and later calls return at once.
 * The server's log file sits in its own temp folder, and log() adds its text to start errors.
 */
#include "support/RoomServer.h"

#include "support/ChildProcess.h"

#include "platform/CurlConnection.h"
#include "platform/Text.h"
#include "protocol/Pages.h"
#include "protocol/ReplyText.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifndef VANTOR_ROOM_EXE
// The executable used when the build does not define VANTOR_ROOM_EXE.
#define VANTOR_ROOM_EXE "VantorRoom"
#endif

namespace vantor::test {

namespace {

// "key=value" with the value percent-encoded.
std::string pair(std::string_view key, std::string_view value)
{
    // Only the value is encoded, so keys must already be valid in a query.
    return std::string(key) + "=" + percentEncode(value);
}

// Waits for the child; true when it ended within the limit.
bool waitFor(pid_t pid, int& status, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return true;
        // A waitpid error also returns true, so the caller treats the child as gone instead of
        // killing it.
        if (done < 0) return true;
        // Polls every 10 ms until the deadline; a 10 second limit means up to about a thousand
        // checks.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

RoomServer::RoomServer(bool demo, std::vector<std::string> extraArguments)
    : m_demo(demo), m_extra(std::move(extraArguments))
{
    // Port 0 lets the server bind any free port; launch() reads back which one it got.
    launch(0);
}

RoomServer::~RoomServer()
{
    // Only the process is ended here; the TempFolder members then remove the data and log folders.
    stop();
}

void RoomServer::launch(int port)
{
    std::vector<std::string> arguments = {
        VANTOR_ROOM_EXE,       "serve", "--listen", "127.0.0.1", "--port", std::to_string(port), "--data",
        m_data.path().string()};
    if (m_demo) arguments.push_back("--demo");
    arguments.insert(arguments.end(), m_extra.begin(), m_extra.end());
    int outFd = -1;
    m_pid = startProgram(arguments, outFd, (m_logs.path() / "server.log").string());

    // Read the first line: "VantorRoom listening on ADDR:PORT".
    std::string line;
    // Reading stops at the first newline, at the deadline, on a poll timeout or error, or at end
    // of output; an early stop leaves an incomplete line that fails the check below.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd poller{outFd, POLLIN, 0};
        // poll waits only for the time left, so the whole read stays within the 30 seconds.
        if (poll(&poller, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[256];
        const ssize_t count = read(outFd, buffer, sizeof buffer);
        if (count <= 0) break;
        line.append(buffer, static_cast<std::size_t>(count));
    }
    // Only the first line is read; later output on this descriptor is never consumed.
    close(outFd);
    const auto colon = line.rfind(':');
    if (line.rfind("VantorRoom listening on ", 0) != 0 || colon == std::string::npos) {
        // When the constructor throws, the destructor does not run, so the child is killed here or
        // it would stay behind.
        kill();
        throw std::runtime_error("VantorRoom did not start: " + line + log());
    }
    m_port = std::stoi(line.substr(colon + 1));
}

std::string RoomServer::host(const std::string& code) const
{
    return "127.0.0.1:" + std::to_string(m_port) + std::string(page::RoomPrefix) + code;
}

std::string RoomServer::url(const std::string& code, const std::string& pathAndQuery) const
{
    return "http://" + host(code) + pathAndQuery;
}

std::string RoomServer::rootUrl(const std::string& pathAndQuery) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + pathAndQuery;
}

int RoomServer::ftpPort() const
{
    // When the file is missing or holds no number, extraction fails and 0 is returned.
    std::ifstream in(m_data.path() / "ftp-port.txt");
    int port = 0;
    in >> port;
    return port;
}

std::string RoomServer::log() const
{
    std::ifstream in(m_logs.path() / "server.log", std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void RoomServer::kill()
{
    // A pid of 0 or below means never started or already reaped, so repeated calls do nothing.
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    // A blocking wait reaps the killed child, so no zombie is left.
    waitpid(m_pid, &status, 0);
    m_pid = -1;
}

int RoomServer::stop()
{
    if (m_pid <= 0) return -1;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    // The server gets 10 seconds to end cleanly after SIGTERM; past that it is killed and no exit
    // status is known.
    if (!waitFor(m_pid, status, std::chrono::seconds(10))) {
        kill();
        return -1;
    }
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void RoomServer::restart()
{
    stop();
    // The old port is captured by value, so the new server asks for it instead of 0, and m_port is
    // then read again from its first line.
    const int port = m_port;
    relaunch([this, port] { launch(port); });
}

AdminOutput RoomServer::admin(const std::vector<std::string>& arguments) const
{
    // Works on the same data folder as the running server.
    std::vector<std::string> command = {VANTOR_ROOM_EXE, "admin", "--data", m_data.path().string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return runProgram(command);
}

std::vector<std::string> RoomServer::pullRecord(const RegisteredPlayer& player, const std::string& code) const
{
    CurlConnection connection(std::chrono::seconds(10));
    return reply::splitFields(
        connection.getText(url(code, std::string(page::Pull) + "?" + credentials(player))));
}

std::string RoomServer::credentials(const RegisteredPlayer& player)
{
    // Id, then PN, then PP, each percent-encoded.
    return pair(query::PlayerId, player.id) + "&" + pair(query::BrowserPN, player.pn) + "&" +
           pair(query::BrowserPP, player.pp);
}

RegisteredPlayer RoomServer::registerPlayer(const std::string& code, const std::string& nickname) const
{
    return registerPlayerAt("127.0.0.1:" + std::to_string(m_port), code, nickname);
}

RegisteredPlayer registerPlayerAt(const std::string& address, const std::string& code,
                                  const std::string& nickname)
{
    // These mirror host() and url() but use the given address, so a front serving several rooms
    // works too.
    const auto host = [&](const std::string& room) { return address + std::string(page::RoomPrefix) + room; };
    const auto url = [&](const std::string& room, const std::string& page) {
        return "http://" + host(room) + page;
    };
    CurlConnection connection(std::chrono::seconds(20));
    const std::string reply =
        connection.getText(url(code, std::string(page::RegistrationNumber) + "?" +
                                         pair(query::RegistrationLink, RoomServer::RegistrationLink)));
    const auto comma = reply.find(',');
    // A usable reply has at least 20 characters and a comma; the player id is the trimmed text
    // before the first comma.
    if (reply.size() < 20 || comma == std::string::npos)
        throw std::runtime_error("no registration number from room " + code + ": " + reply);
    RegisteredPlayer player{trimSpaces(reply.substr(0, comma)), RoomServer::BrowserPN, RoomServer::BrowserPP};
    // The code is read as a number to derive the following rooms: "00113" gives 113, and %05ld
    // then yields "00113", "00114", "00115" and "00116".
    const long first = std::stol(code);
    for (int offset = 0; offset < 4; ++offset) {
        char raised[16];
        std::snprintf(raised, sizeof raised, "%05ld", first + offset);
        const std::string path = std::string(page::Registration) + "?" + pair(query::PlayerId, player.id) +
                                 "&" + pair(query::Value, host(raised)) + "&" +
                                 pair(query::Second, player.pn) + "&" + pair(query::Third, player.pp) + "&" +
                                 pair(query::Fourth, nickname);
        const std::string answer = connection.getText(url(raised, path));
        // Only the first room's empty answer fails; an empty answer from a later room is taken as
        // a room that does not exist.
        if (answer.empty() && offset == 0)
            throw std::runtime_error("room " + code + " refused the registration of " + player.id);
    }
    return player;
}

} // namespace vantor::test
