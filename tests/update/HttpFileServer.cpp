/*
 * Starts Python's http.server as a child process with its stdout on a pipe, and reads that pipe
 * until the server's first line names the port it bound. The destructor ends the child and closes
 * the pipe. unusedAddress makes an address on which nothing should answer, for tests of failed
 * connections.
 */
#include "HttpFileServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace vantor::test {

namespace {

std::string python()
{
    // Uses /usr/bin/python3 when it can be run, otherwise leaves the lookup of "python3" on PATH
    // to posix_spawnp.
    return ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
}

} // namespace

HttpFileServer::HttpFileServer(const std::filesystem::path& root)
{
    int out[2];
    // Both pipe ends are close-on-exec; the dup2 onto stdout gives the child its own copy without
    // that flag, so only that copy reaches the server.
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string interpreter = python();
    // -u turns off buffering so the "Serving" line arrives at once, and port 0 lets the system
    // choose a free port.
    std::vector<std::string> args{interpreter,   "-u",          "-m", "http.server", "--bind", "127.0.0.1",
                                  "--directory", root.string(), "0"};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = ::posix_spawnp(&m_pid, interpreter.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start " + interpreter);
    }

    // "Serving HTTP on 127.0.0.1 port 40123 (http://127.0.0.1:40123/) ..."
    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m_address.empty() && std::chrono::steady_clock::now() < deadline) {
        pollfd wait{out[0], POLLIN, 0};
        // Waits at most 100 ms per poll, so the ten-second deadline is checked often.
        if (::poll(&wait, 1, 100) <= 0) continue;
        char buffer[256];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        // End-of-file or a read error means the server is gone, so the wait stops early.
        if (n <= 0) break;
        output.append(buffer, static_cast<std::size_t>(n));
        const std::size_t port = output.find("port ");
        const std::size_t end = port == std::string::npos ? port : output.find(" (", port);
        // For "port 40123 (", port is the index of "port ", end is the index of " (", and the text
        // between them, "40123", is the port.
        if (end != std::string::npos) m_address = "http://127.0.0.1:" + output.substr(port + 5, end - port - 5);
    }
    // The read end stays open while the server runs: the server may still write the rest of its
    // first line, and a closed pipe would end it.
    m_output = out[0];
    // A server that never named its port is killed, reaped and its pipe closed before the throw,
    // since no destructor runs after a constructor throws.
    if (m_address.empty()) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        ::close(m_output);
        throw std::runtime_error("the test web server did not start: " + output);
    }
}

HttpFileServer::~HttpFileServer()
{
    // SIGTERM, then waiting, so the child is reaped and no zombie is left behind.
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (m_output >= 0) ::close(m_output);
}

std::string unusedAddress()
{
    // Binding to port 0 on loopback makes the system pick a free port. Closing the socket frees it
    // again, so nothing listens there unless another process takes it.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

} // namespace vantor::test
