/*
 * Client helpers that let server tests talk over loopback from a chosen source address and inspect
 * a running server process. LoopbackClient owns one socket and a receive buffer. response, line
 * and closedWithin each read through fill, which polls once and appends one recv, so bytes beyond
 * what a call returns stay buffered for the next call. Every call checks the descriptor, so a
 * client whose connect failed returns false or empty instead of blocking. The free functions build
 * on it for one-shot GETs, status and body parsing and a minimal FTP upload, and read /proc for a
 * process's memory, open descriptors and command line.
 */
#include "LoopbackClient.h"

#include <arpa/inet.h>
#include <cerrno>
#include <dirent.h>
#include <fstream>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace vantor::test {

namespace {

int connectFrom(const std::string& source, unsigned short port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, source.c_str(), &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(port);
    remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

LoopbackClient::LoopbackClient(unsigned short port, const std::string& source)
    : m_fd(connectFrom(source, port))
{}

LoopbackClient::~LoopbackClient()
{
    close();
}

// Moving leaves the source at -1 so its destructor does not close the moved descriptor; noexcept
// lets std::vector move clients when it grows.
LoopbackClient::LoopbackClient(LoopbackClient&& other) noexcept
    : m_fd(other.m_fd), m_buffer(std::move(other.m_buffer))
{
    other.m_fd = -1;
}

// The self-move check keeps the descriptor from being closed and then adopted; otherwise the own
// socket is closed before taking over the other's.
LoopbackClient& LoopbackClient::operator=(LoopbackClient&& other) noexcept
{
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        m_buffer = std::move(other.m_buffer);
        other.m_fd = -1;
    }
    return *this;
}

void LoopbackClient::close()
{
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

// Loops because send may accept only part of the text. MSG_NOSIGNAL makes writing to a closed peer
// return an error rather than raise SIGPIPE. False on error or when no socket is open.
bool LoopbackClient::send(const std::string& text)
{
    std::size_t sent = 0;
    while (m_fd >= 0 && sent < text.size()) {
        const ssize_t count = ::send(m_fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) return false;
        sent += static_cast<std::size_t>(count);
    }
    return m_fd >= 0;
}

bool LoopbackClient::fill(std::chrono::milliseconds limit)
{
    if (m_fd < 0) return false;
    pollfd poller{m_fd, POLLIN, 0};
    if (::poll(&poller, 1, static_cast<int>(limit.count())) <= 0) return false;
    char buffer[16384];
    const ssize_t count = ::recv(m_fd, buffer, sizeof buffer, 0);
    if (count <= 0) return false;
    m_buffer.append(buffer, static_cast<std::size_t>(count));
    return true;
}

// The deadline covers the whole response across many fills. ceil keeps a remainder under one
// millisecond from becoming a zero poll, and head skips the body for HEAD replies. The substr of
// 20 characters keeps stoul from copying the rest of a large buffer.
std::string LoopbackClient::response(std::chrono::milliseconds limit, bool head)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The head is searched for once it has arrived, not again for every piece of a long body, so
    // a reply of megabytes is taken as fast as a real client takes it (the server's write limit
    // cuts off a slow reader).
    std::size_t total = std::string::npos;
    for (;;) {
        if (total == std::string::npos) {
            const auto end = m_buffer.find("\r\n\r\n");
            if (end != std::string::npos) {
                std::size_t length = 0;
                const auto field = m_buffer.find("Content-Length: ");
                if (field != std::string::npos && field < end)
                    length = std::stoul(m_buffer.substr(field + 16, 20));
                total = end + 4 + (head ? 0 : length);
            }
        }
        if (total != std::string::npos && m_buffer.size() >= total) {
            std::string out = m_buffer.substr(0, total);
            m_buffer.erase(0, total);
            return out;
        }
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !fill(left)) return {};
    }
}

// Returns one line without its "\n" and a trailing "\r". An empty result is either a blank line,
// as after "100 Continue", or nothing within the limit.
std::string LoopbackClient::line(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto end = m_buffer.find('\n');
        if (end != std::string::npos) {
            std::string out = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            if (!out.empty() && out.back() == '\r') out.pop_back();
            return out;
        }
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !fill(left)) return {};
    }
}

// Data still arriving is drained and the wait goes on; only recv returning 0 or an error counts as
// closed. A timeout gives false, and a client with no socket counts as closed.
bool LoopbackClient::closedWithin(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (m_fd >= 0) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd poller{m_fd, POLLIN, 0};
        if (::poll(&poller, 1, static_cast<int>(left.count())) <= 0) return false;
        char buffer[4096];
        const ssize_t count = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (count <= 0) return true;
    }
    return true;
}

std::string httpGet(unsigned short port, const std::string& target, const std::string& source)
{
    LoopbackClient client(port, source);
    if (!client.send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n"))
        return {};
    return client.response();
}

std::string responseBody(const std::string& response)
{
    const auto end = response.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : response.substr(end + 4);
}

// The status code sits at offset 9 of "HTTP/1.x NNN", so "HTTP/1.1 503 Service Unavailable" gives
// 503; anything not starting with "HTTP/1." or shorter than 12 characters gives 0.
int responseStatus(const std::string& response)
{
    if (response.rfind("HTTP/1.", 0) != 0 || response.size() < 12) return 0;
    return std::atoi(response.c_str() + 9);
}

// Walks the 220 greeting, USER, PASS expecting 230, EPSV whose "(|||port|)" reply gives the data
// port, and STOR expecting 150, then sends the bytes and closes the data connection to end the
// file. It returns the final reply, waited for up to ten seconds, the first unexpected reply, or
// empty when the greeting fails.
std::string ftpUpload(unsigned short port, const std::string& user, const std::string& password,
                      const std::string& name, const std::string& bytes, const std::string& source)
{
    LoopbackClient control(port, source);
    if (control.line().rfind("220", 0) != 0) return {};
    control.send("USER " + user + "\r\n");
    control.line();
    control.send("PASS " + password + "\r\n");
    std::string answer = control.line();
    if (answer.rfind("230", 0) != 0) return answer;
    control.send("EPSV\r\n");
    answer = control.line();
    const auto bars = answer.find("(|||");
    if (bars == std::string::npos) return answer;
    // stoi reads the digits after "(|||" and stops at the closing bar.
    const auto dataPort = static_cast<unsigned short>(std::stoi(answer.substr(bars + 4)));
    LoopbackClient data(dataPort, source);
    control.send("STOR " + name + "\r\n");
    answer = control.line();
    if (answer.rfind("150", 0) != 0) return answer;
    data.send(bytes);
    data.close();
    return control.line(std::chrono::seconds(10));
}

// Returns the VmRSS figure of /proc/<pid>/status, reported in kilobytes, or -1 if the line is
// missing.
long residentKilobytes(int pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Counts entries of /proc/<pid>/fd except "." and ".."; -1 if the folder cannot be opened.
long openDescriptors(int pid)
{
    DIR* folder = ::opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
    if (!folder) return -1;
    long count = 0;
    while (const dirent* entry = ::readdir(folder))
        if (entry->d_name[0] != '.') ++count;
    ::closedir(folder);
    return count;
}

// cmdline holds the arguments separated by NUL bytes, so appending '\0' anchors each match at the
// end of an argument. Non-numeric /proc entries give 0 and are skipped; the first match wins and
// -1 means none.
int serverProcessOf(const std::string& dataFolder)
{
    DIR* proc = ::opendir("/proc");
    if (!proc) return -1;
    int found = -1;
    while (const dirent* entry = ::readdir(proc)) {
        const int pid = std::atoi(entry->d_name);
        if (pid <= 0) continue;
        std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string commandLine = text.str();
        if (commandLine.find(std::string("serve") + '\0') != std::string::npos &&
            commandLine.find(dataFolder + '\0') != std::string::npos) {
            found = pid;
            break;
        }
    }
    ::closedir(proc);
    return found;
}

} // namespace vantor::test
