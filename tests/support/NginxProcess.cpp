/*
 * Runs nginx as a foreground child from a temp prefix for tests. The constructor writes a config
 * that keeps the pid file, error log and temp paths inside the prefix and includes the given front
 * config. It then forks and execs nginx in its own process group and polls the port until it
 * accepts. stop sends SIGTERM to the master and, after 10 seconds, SIGKILL to the whole group.
 * errorLog supplies the text for the exception messages.
 */
#include "support/NginxProcess.h"

#include "support/ChildProcess.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vantor::test {

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port and address are stored in network byte order; port 0 lets bind pick a free port.
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

bool accepts(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const sockaddr_in address = loopback(port);
    // A successful connect means something listens. The socket is closed at once and nothing is
    // sent.
    const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

} // namespace

std::string nginxProgram()
{
    // The first executable path, in this order, wins.
    for (const char* candidate : {"/usr/sbin/nginx", "/usr/local/sbin/nginx", "/usr/bin/nginx"})
        if (access(candidate, X_OK) == 0) return candidate;
    return {};
}

int freeTcpPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    // Binding to port 0 makes the kernel choose a port, which getsockname reports. The socket is
    // closed before returning, so another process can take the port before the caller uses it.
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        throw std::runtime_error("no free port");
    }
    close(fd);
    return ntohs(address.sin_port);
}

NginxProcess::NginxProcess(const std::filesystem::path& frontConfig, int port)
{
    const std::string prefix = m_prefix.path().string();
    std::string config = "daemon off;\n"
                         "worker_processes 1;\n"
                         "pid " +
                         prefix +
                         "/nginx.pid;\n"
                         "error_log " +
                         prefix + "/error.log;\n";
    // Run as root (tests in CI), the workers would otherwise become nobody, who cannot enter the prefix.
    if (geteuid() == 0) config += "user root root;\n";
    config += "events { worker_connections 1024; }\n"
              "http {\n"
              "    access_log off;\n"
              "    client_body_temp_path " +
              prefix +
              "/body;\n"
              "    proxy_temp_path " +
              prefix +
              "/proxy;\n"
              "    fastcgi_temp_path " +
              prefix +
              "/fastcgi;\n"
              "    uwsgi_temp_path " +
              prefix +
              "/uwsgi;\n"
              "    scgi_temp_path " +
              prefix +
              "/scgi;\n"
              "    include " +
              frontConfig.string() +
              ";\n"
              "}\n";
    // The config is written before the fork, so the child finds it at exec.
    m_prefix.write("nginx.conf", config);

    const std::string program = nginxProgram();
    if (program.empty()) throw std::runtime_error("nginx is not installed");
    // The pid is taken before the fork, so the child gets the test process's pid to watch.
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid < 0) throw std::runtime_error("fork failed");
    if (m_pid == 0) {
        // SIGTERM, not SIGKILL: nginx's master then ends its workers as well.
        endWithParent(parent, SIGTERM);
        setpgid(0, 0); // its own process group, so that stop() reaches the workers too
        const std::string configFile = prefix + "/nginx.conf";
        const std::string errorFile = prefix + "/error.log";
        execl(program.c_str(), program.c_str(), "-p", prefix.c_str(), "-c", configFile.c_str(), "-e",
              errorFile.c_str(), static_cast<char*>(nullptr));
        // This is reached only when execl fails. _exit skips the parent's atexit handlers and
        // stream flushing in the child.
        _exit(127);
    }
    // The group is also set in the parent, so it exists before stop() signals -m_pid, whichever
    // process runs first.
    setpgid(m_pid, m_pid);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!accepts(port)) {
        int status = 0;
        // A child that already exited is reaped here, and its error log explains the failure.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            throw std::runtime_error("nginx ended at start: " + errorLog());
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            // The child is stopped here before throwing, because the destructor does not run for a
            // constructor that throws.
            stop();
            throw std::runtime_error("nginx did not listen within 10 seconds: " + errorLog());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

NginxProcess::~NginxProcess()
{
    stop();
}

void NginxProcess::stop()
{
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM); // fast shutdown: the master stops its workers
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (waitpid(m_pid, &status, WNOHANG) != m_pid) {
        if (std::chrono::steady_clock::now() >= deadline) {
            // The negative pid signals the whole process group, which reaches any workers the
            // master left behind.
            kill(-m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Clearing the pid makes later calls return at once.
    m_pid = -1;
}

std::string NginxProcess::errorLog() const
{
    std::ifstream in(m_prefix.path() / "error.log", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace vantor::test
