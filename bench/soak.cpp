// Soak: a VantorRoom under play, attack and sudden death for many minutes (scripts/soak).
//
// Scripted players sit at the cash tables of the demo rooms (and at the practice table with the
// bots) and play like the player program: they pull every second, acknowledge the hand
// commands, act with random actions when it is their turn, talk, and now and then drop their
// connections or leave the table and sit down again. An attacker runs one attack after another
// from loopback addresses of its own: a registration flood, thousands of idle connections,
// slowloris requests, FTP sessions and unfinished uploads, guessed player ids and FTP passwords.
// Every --kill-every seconds the server is killed with SIGKILL and started again on the same
// data folder; while it is down, the store must hold every chip ever issued (balances plus the
// stacks of the last settled hands), and after the restart the balances alone must.
//
// An honest player (127.0.0.1, one kept-alive connection) pulls twice a second throughout; its
// latency is reported apart for the attack phases and the quiet ones, leaving out the seconds
// around each kill. The server's resident memory and descriptors are sampled every second.
//
//   soak --room-exe PATH [--minutes M] [--players N] [--kill-every S] [--no-attack] [--data DIR]

#include "server/store/SqliteRoomStore.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <poll.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* RegistrationLink = "VWTQHLPNBZ3RMMXYD55KAF";
constexpr const char* BrowserPN = "Rt59mQe";
constexpr const char* BrowserPP = "KKpw81K";

struct Options
{
    std::string roomExe;
    double minutes = 30;
    int players = 24;
    int killEvery = 180;
    bool attack = true;
    std::string data;
};

// ---------------------------------------------------------------------------------------------
// A blocking TCP connection from a chosen loopback address with time limits on every call.
class Connection
{
public:
    Connection() = default;
    Connection(const std::string& source, unsigned short port, std::chrono::milliseconds limit = 3000ms)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0) return;
        const int one = 1;
        setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        setsockopt(m_fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &one, sizeof one);
        timeval timeout{static_cast<time_t>(limit.count() / 1000),
                        static_cast<suseconds_t>(limit.count() % 1000 * 1000)};
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, source.c_str(), &local.sin_addr);
        sockaddr_in remote{};
        remote.sin_family = AF_INET;
        remote.sin_port = htons(port);
        remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            ::connect(m_fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0)
            close();
    }
    ~Connection() { close(); }
    Connection(Connection&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1)), m_input(std::move(other.m_input))
    {}
    Connection& operator=(Connection&& other) noexcept
    {
        if (this != &other) {
            close();
            m_fd = std::exchange(other.m_fd, -1);
            m_input = std::move(other.m_input);
        }
        return *this;
    }

    bool open() const { return m_fd >= 0; }
    void close()
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
        m_input.clear();
    }
    bool send(std::string_view text)
    {
        while (m_fd >= 0 && !text.empty()) {
            const ssize_t count = ::send(m_fd, text.data(), text.size(), MSG_NOSIGNAL);
            if (count <= 0) {
                close();
                return false;
            }
            text.remove_prefix(static_cast<std::size_t>(count));
        }
        return m_fd >= 0;
    }
    // One HTTP response: status and body; nothing when the connection failed.
    std::optional<std::pair<int, std::string>> response()
    {
        for (;;) {
            const auto end = m_input.find("\r\n\r\n");
            if (end != std::string::npos) {
                const auto field = m_input.find("Content-Length: ");
                const std::size_t length =
                    field < end ? std::strtoul(m_input.c_str() + field + 16, nullptr, 10) : 0;
                if (m_input.size() >= end + 4 + length) {
                    const int status = m_input.size() > 12 ? std::atoi(m_input.c_str() + 9) : 0;
                    std::string body = m_input.substr(end + 4, length);
                    m_input.erase(0, end + 4 + length);
                    return std::make_pair(status, std::move(body));
                }
            }
            if (!fill()) return std::nullopt;
        }
    }
    std::string line()
    {
        for (;;) {
            const auto end = m_input.find('\n');
            if (end != std::string::npos) {
                std::string out = m_input.substr(0, end);
                m_input.erase(0, end + 1);
                if (!out.empty() && out.back() == '\r') out.pop_back();
                return out;
            }
            if (!fill()) return {};
        }
    }
    int fd() const { return m_fd; }

private:
    bool fill()
    {
        if (m_fd < 0) return false;
        char buffer[8192];
        const ssize_t count = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (count <= 0) {
            close();
            return false;
        }
        m_input.append(buffer, static_cast<std::size_t>(count));
        return true;
    }

    int m_fd = -1;
    std::string m_input;
};

std::string encode(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
    }
    return out;
}

std::vector<std::string> fieldsOf(const std::string& reply)
{
    std::vector<std::string> fields;
    std::string field;
    for (char c : reply) {
        if (c == '\r' || c == '\n') continue;
        if (c != '|') {
            field += c;
            continue;
        }
        const auto first = field.find_first_not_of(' ');
        fields.push_back(
            first == std::string::npos ? "" : field.substr(first, field.find_last_not_of(' ') - first + 1));
        field.clear();
    }
    return fields;
}

long numberOf(const std::string& text)
{
    return std::strtol(text.c_str(), nullptr, 10);
}

std::string roomOf(int offset)
{
    char code[16];
    std::snprintf(code, sizeof code, "%05d", 113 + offset);
    return code;
}

// ---------------------------------------------------------------------------------------------
// The server process: started, killed and started again on one data folder and one port.
class Server
{
public:
    Server(Options options) : m_options(std::move(options)) {}

    bool start()
    {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return false;
        const std::string log = m_options.data + "/server.log";
        std::vector<std::string> arguments = {m_options.roomExe,
                                              "serve",
                                              "--listen",
                                              "127.0.0.1",
                                              "--port",
                                              std::to_string(m_port),
                                              "--data",
                                              m_options.data,
                                              "--demo",
                                              "--pace",
                                              "fast",
                                              "--ftp-port",
                                              std::to_string(m_ftpPort)};
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(pipeFds[1], STDOUT_FILENO);
            const int errorFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            if (errorFd >= 0) dup2(errorFd, STDERR_FILENO);
            ::close(pipeFds[0]);
            ::close(pipeFds[1]);
            std::vector<char*> argv;
            for (auto& argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        ::close(pipeFds[1]);
        std::string line;
        pollfd poller{pipeFds[0], POLLIN, 0};
        while (line.find('\n') == std::string::npos && poll(&poller, 1, 30000) > 0) {
            char buffer[256];
            const ssize_t count = read(pipeFds[0], buffer, sizeof buffer);
            if (count <= 0) break;
            line.append(buffer, static_cast<std::size_t>(count));
        }
        ::close(pipeFds[0]);
        const auto colon = line.rfind(':');
        if (line.rfind("VantorRoom listening on ", 0) != 0 || colon == std::string::npos) {
            ::kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return false;
        }
        m_port = static_cast<unsigned short>(std::stoi(line.substr(colon + 1)));
        std::ifstream(m_options.data + "/ftp-port.txt") >> m_ftpPort;
        m_pid = pid;
        return true;
    }
    // Starts again, retrying while the old port is still held.
    bool restart()
    {
        for (int attempt = 0; attempt < 40; ++attempt) {
            if (start()) return true;
            std::this_thread::sleep_for(250ms);
        }
        return false;
    }
    void kill()
    {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    int stop()
    {
        if (m_pid <= 0) return -1;
        ::kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // True when the server ended by itself (a crash).
    bool died()
    {
        if (m_pid <= 0) return false;
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) != m_pid) return false;
        std::fprintf(stderr, "soak: the server ended by itself (status %d)\n", status);
        m_pid = -1;
        return true;
    }
    std::string admin(const std::vector<std::string>& command) const
    {
        std::string line = m_options.roomExe + " admin --data '" + m_options.data + "'";
        for (const auto& part : command)
            line += " '" + part + "'";
        line += " 2>&1";
        std::string output;
        if (FILE* pipe = popen(line.c_str(), "r")) {
            char buffer[4096];
            std::size_t count;
            while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
                output.append(buffer, count);
            pclose(pipe);
        }
        return output;
    }

    pid_t pid() const { return m_pid; }
    unsigned short port() const { return m_port; }
    unsigned short ftpPort() const { return static_cast<unsigned short>(m_ftpPort); }

private:
    Options m_options;
    pid_t m_pid = -1;
    unsigned short m_port = 0;
    int m_ftpPort = 0;
};

// ---------------------------------------------------------------------------------------------
// Shared state of the run.
struct Run
{
    std::atomic<bool> stopping{false};
    std::atomic<bool> serverUp{false};
    std::atomic<unsigned short> port{0};
    std::atomic<unsigned short> ftpPort{0};
    std::atomic<int> attackPhase{0}; // 0: quiet
    std::atomic<long> hands{0};
    std::atomic<long> actions{0};
    std::atomic<long> disconnects{0};
    std::atomic<long> leaves{0};
    std::atomic<long> talks{0};
    std::atomic<long> pushFailures{0};
    std::mutex mutex;
    // Honest pulls: (latency, attack phase); kill windows left out.
    std::vector<std::pair<double, int>> latencies;
    long honestFailures = 0;
    std::map<std::string, long> attackCounts;
    Clock::time_point quietUntil{}; // pulls before this belong to a kill window

    void count(const std::string& what, long n = 1)
    {
        std::lock_guard lock(mutex);
        attackCounts[what] += n;
    }
};

const char* const AttackNames[] = {"quiet",     "registration flood", "idle connections",
                                   "slowloris", "FTP sessions",       "id and password guesses"};
constexpr int AttackCount = 5;

// ---------------------------------------------------------------------------------------------
// One scripted player at a table.
struct Player
{
    std::string id;
    std::string prefix;
    std::string room;
    int position = 1;
    std::string source;
    bool countsHands = false;
};

std::string credentials(const Player& player)
{
    return "UbrowserID=" + encode(player.id) + "&UbrowserPN=" + BrowserPN + "&UbrowserPP=" + BrowserPP;
}

std::string request(const std::string& room, const std::string& pathAndQuery)
{
    return "GET /QFX003-" + room + pathAndQuery + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

std::optional<std::pair<int, std::string>> exchange(Connection& connection, const std::string& source,
                                                    Run& run, const std::string& text)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!connection.open()) connection = Connection(source, run.port);
        if (!connection.open()) return std::nullopt;
        if (connection.send(text))
            if (auto reply = connection.response()) return reply;
        connection.close();
    }
    return std::nullopt;
}

std::optional<std::string> registerPlayer(Run& run, const std::string& source, const std::string& room,
                                          const std::string& nickname)
{
    Connection connection;
    const auto number =
        exchange(connection, source, run,
                 request(room, std::string("/Registration/RegNumber.asp?link=") + RegistrationLink));
    if (!number || number->first != 200) return std::nullopt;
    const std::string id = number->second.substr(0, number->second.find(','));
    for (int offset = 0; offset < 4; ++offset) {
        const std::string code = roomOf(std::stoi(room) - 113 + offset);
        const auto reply = exchange(connection, source, run,
                                    request(code, "/gameplay/GregistBROW.asp?UbrowserID=" + encode(id) +
                                                      "&URT1=h&URT2=" + BrowserPN + "&URT3=" + BrowserPP +
                                                      "&URT4=" + encode(nickname)));
        if (!reply || reply->second.rfind("DONE REG", 0) != 0) return std::nullopt;
    }
    return id;
}

void playerLoop(Player player, Run& run, unsigned seed)
{
    std::mt19937 random(seed);
    Connection pull;
    Connection push;
    long lastCommand = 0;
    auto pushValue = [&](int channel, const std::string& value) {
        const auto reply =
            exchange(push, player.source, run,
                     request(player.room, "/gameplay/UupdateCh" + std::to_string(channel) + ".asp?" +
                                              credentials(player) + "&URT1=" + encode(value)));
        if (!reply || reply->second.find("DONE UL") == std::string::npos) ++run.pushFailures;
    };
    Clock::time_point sitAgainAt{};
    bool away = false;
    while (!run.stopping) {
        std::this_thread::sleep_for(std::chrono::milliseconds(700 + random() % 600));
        if (!run.serverUp) continue;
        if (away) {
            if (Clock::now() < sitAgainAt) continue;
            away = false;
        }
        const auto reply = exchange(pull, player.source, run,
                                    request(player.room, "/gameplay/UplayerDN.asp?" + credentials(player)));
        if (!reply || reply->first != 200 || reply->second.size() < 1000) continue;
        const auto fields = fieldsOf(reply->second);
        if (fields.size() < 190) continue;
        const long command = numberOf(fields[2]);
        if (command != 0) {
            if (command == 1 && lastCommand != 1 && player.countsHands) ++run.hands;
            lastCommand = command;
            pushValue(1, "0");
        }
        if (numberOf(fields[188]) != 0) pushValue(4, "0");
        if (fields[159] == "1") pushValue(11, "0");
        if (fields[161] == "2") {
            pushValue(12, "0");
            pushValue(13, " ");
        }
        const bool seated = numberOf(fields[18]) > 0;
        if (!seated || fields[158] == "1") {
            pushValue(3, std::to_string(player.position));
            continue;
        }
        if (fields[186] != "1") pushValue(7, "1");
        if (fields[170] == "2") {
            pushValue(14, "0");
            const long toCall = numberOf(fields[17]);
            const long minimum = numberOf(fields[15]);
            const long maximum = numberOf(fields[16]);
            const int choice = static_cast<int>(random() % 20);
            std::string action = toCall > 0 ? std::to_string(toCall) : "C";
            if (choice < 3) action = "F";
            if (choice == 3) action = "A";
            if (choice >= 4 && choice < 8 && maximum > 0) {
                const long low = std::max(minimum, toCall);
                action =
                    std::to_string(low + static_cast<long>(random() % static_cast<unsigned long>(
                                                                          std::max(1L, maximum - low + 1))));
            }
            if (choice == 8) action = "garbage";
            pushValue(6, action);
            ++run.actions;
        }
        const int chance = static_cast<int>(random() % 1000);
        if (chance < 15) {
            pushValue(13, std::string(fields[19]) + " : line " + std::to_string(random() % 1000));
            pushValue(12, "1");
            ++run.talks;
        } else if (chance < 25) {
            pull.close();
            push.close();
            ++run.disconnects;
        } else if (chance < 28 && !player.countsHands) {
            exchange(pull, player.source, run,
                     request(player.room, "/gameplay/UupdateOL.asp?" + credentials(player) +
                                              "&URT1=0&URT2=0&URT3=0&URT4=0"));
            away = true;
            sitAgainAt = Clock::now() + std::chrono::seconds(3 + random() % 10);
            ++run.leaves;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The honest player: pulls twice a second on one kept-alive connection and times each pull.
void honestLoop(Player player, Run& run)
{
    Connection connection;
    while (!run.stopping) {
        std::this_thread::sleep_for(500ms);
        if (!run.serverUp) continue;
        const auto start = Clock::now();
        const auto reply = exchange(connection, player.source, run,
                                    request(player.room, "/gameplay/UplayerDN.asp?" + credentials(player)));
        const auto end = Clock::now();
        const double milliseconds = std::chrono::duration<double, std::milli>(end - start).count();
        std::lock_guard lock(run.mutex);
        if (start < run.quietUntil || !run.serverUp) continue; // a kill window
        if (!reply || reply->first != 200 || reply->second.size() < 1000) {
            ++run.honestFailures;
            continue;
        }
        run.latencies.emplace_back(milliseconds, run.attackPhase.load());
    }
}

// ---------------------------------------------------------------------------------------------
// The attacker: one attack after another, each for a while, from addresses of its own.
std::string attackerAddress(int network, int index)
{
    return "127." + std::to_string(100 + network) + "." + std::to_string(1 + index / 250) + "." +
           std::to_string(1 + index % 250);
}

void attackLoop(Run& run, std::chrono::seconds phaseLength)
{
    std::mt19937 random(99);
    int phase = 0;
    while (!run.stopping) {
        phase = phase % AttackCount + 1;
        run.attackPhase = phase;
        const auto end = Clock::now() + phaseLength;
        std::vector<Connection> held;
        int next = 0;
        while (!run.stopping && Clock::now() < end) {
            if (!run.serverUp) {
                held.clear();
                std::this_thread::sleep_for(200ms);
                continue;
            }
            switch (phase) {
            case 1: { // registration flood: numbers as fast as they come, from a few addresses
                Connection connection(attackerAddress(1, next++ % 4), run.port);
                for (int i = 0; i < 200 && connection.open(); ++i) {
                    connection.send(request("00113", std::string("/Registration/RegNumber.asp?link=") +
                                                         RegistrationLink));
                    const auto reply = connection.response();
                    if (!reply) break;
                    run.count(reply->first == 200 ? "registration numbers handed out"
                                                  : "registration numbers refused");
                }
                break;
            }
            case 2: { // idle connections that never send a byte, thousands of them
                for (int i = 0; i < 200 && held.size() < 4000; ++i) {
                    held.emplace_back(attackerAddress(2, next++ % 100), run.port, 200ms);
                    run.count("idle connections opened");
                }
                held.erase(std::remove_if(held.begin(), held.end(),
                                          [](Connection& c) {
                                              pollfd poller{c.fd(), POLLIN, 0};
                                              return !c.open() || poll(&poller, 1, 0) > 0;
                                          }),
                           held.end());
                std::this_thread::sleep_for(100ms);
                break;
            }
            case 3: { // slowloris: requests that never end, a byte at a time
                for (int i = 0; i < 50 && held.size() < 1500; ++i) {
                    held.emplace_back(attackerAddress(3, next++ % 50), run.port, 200ms);
                    held.back().send("GET /QFX003-00113/gameplay/UplayerDN.asp HTTP/1.1\r\nHost: x\r\n");
                    run.count("slowloris connections opened");
                }
                for (auto& connection : held)
                    connection.send("X");
                held.erase(std::remove_if(held.begin(), held.end(), [](Connection& c) { return !c.open(); }),
                           held.end());
                std::this_thread::sleep_for(1s);
                break;
            }
            case 4: { // FTP sessions, logged in, with unfinished uploads
                for (int i = 0; i < 40 && held.size() < 1000; ++i) {
                    const std::string source = attackerAddress(4, next++ % 60);
                    Connection control(source, run.ftpPort, 500ms);
                    if (control.line().rfind("220", 0) != 0) {
                        run.count("FTP sessions refused");
                        continue;
                    }
                    control.send("USER FTPuser\r\nPASS Tavin924870\r\nEPSV\r\n");
                    control.line();
                    control.line();
                    const std::string passive = control.line();
                    const auto bars = passive.find("(|||");
                    run.count("FTP sessions opened");
                    if (bars != std::string::npos) {
                        Connection data(
                            source, static_cast<unsigned short>(std::stoi(passive.substr(bars + 4))), 500ms);
                        control.send("STOR ABCDEF.jpg\r\n");
                        if (control.line().rfind("150", 0) == 0) {
                            data.send(std::string(64 * 1024, 'j'));
                            run.count("unfinished uploads");
                        }
                        held.push_back(std::move(data));
                    }
                    held.push_back(std::move(control));
                }
                std::this_thread::sleep_for(200ms);
                break;
            }
            case 5: { // guessed player ids on the pull page, guessed FTP passwords
                Connection connection(attackerAddress(5, next++ % 8), run.port);
                for (int i = 0; i < 100 && connection.open(); ++i) {
                    char guess[32];
                    std::snprintf(guess, sizeof guess, "%06uGUESSGUESSGUESSG",
                                  static_cast<unsigned>(random() % 1000000));
                    connection.send(request("00113", std::string("/gameplay/UplayerDN.asp?UbrowserID=") +
                                                         guess + "&UbrowserPN=" + BrowserPN +
                                                         "&UbrowserPP=" + BrowserPP));
                    const auto reply = connection.response();
                    if (!reply) break;
                    run.count(reply->first == 503 ? "id guesses refused (throttled)" : "id guesses answered");
                }
                Connection control(attackerAddress(5, next % 8), run.ftpPort, 500ms);
                if (control.line().rfind("220", 0) == 0) {
                    for (int i = 0; i < 3; ++i) {
                        control.send("USER FTPuser\r\nPASS guess" + std::to_string(random()) + "\r\n");
                        control.line();
                        const std::string answer = control.line();
                        run.count(answer.rfind("421", 0) == 0 ? "FTP guesses refused (throttled)"
                                                              : "FTP guesses answered");
                        if (answer.rfind("530", 0) != 0) break;
                    }
                }
                break;
            }
            }
        }
        held.clear();
        run.attackPhase = 0;
        // A quiet spell between attacks.
        const auto quiet = Clock::now() + phaseLength / 2;
        while (!run.stopping && Clock::now() < quiet)
            std::this_thread::sleep_for(200ms);
    }
}

// ---------------------------------------------------------------------------------------------
struct Sample
{
    long rssKb = 0;
    long descriptors = 0;
};

Sample sample(pid_t pid)
{
    Sample out;
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) out.rssKb = std::stol(line.substr(6));
    if (DIR* folder = opendir(("/proc/" + std::to_string(pid) + "/fd").c_str())) {
        while (const dirent* entry = readdir(folder))
            if (entry->d_name[0] != '.') ++out.descriptors;
        closedir(folder);
    }
    return out;
}

struct Count
{
    std::int64_t issued = 0;
    std::int64_t balances = 0;
    std::int64_t stacks = 0;
};

Count countChips(const std::string& folder)
{
    vantor::server::SqliteRoomStore store(folder);
    const auto state = store.load();
    Count count;
    count.issued = state.chipsIssued;
    for (const auto& account : state.accounts)
        count.balances += account.balance;
    for (const auto& stack : state.stacks)
        count.stacks += stack.chips;
    return count;
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(fraction * values.size()))];
}

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const bool value = i + 1 < argc;
        if (name == "--room-exe" && value)
            options.roomExe = argv[++i];
        else if (name == "--minutes" && value)
            options.minutes = std::atof(argv[++i]);
        else if (name == "--players" && value)
            options.players = std::atoi(argv[++i]);
        else if (name == "--kill-every" && value)
            options.killEvery = std::atoi(argv[++i]);
        else if (name == "--data" && value)
            options.data = argv[++i];
        else if (name == "--no-attack")
            options.attack = false;
        else {
            std::fprintf(stderr, "usage: soak --room-exe PATH [--minutes M] [--players N] [--kill-every S] "
                                 "[--no-attack] [--data DIR]\n");
            return 2;
        }
    }
    if (options.roomExe.empty() || options.players < 2 || options.killEvery < 10) {
        std::fprintf(stderr,
                     "soak: --room-exe is required, --players at least 2, --kill-every at least 10\n");
        return 2;
    }
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    std::signal(SIGPIPE, SIG_IGN);
    const bool ownFolder = options.data.empty();
    if (ownFolder)
        options.data =
            (std::filesystem::temp_directory_path() / ("vantor-soak-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(options.data);

    const std::string loadBefore = loadAverage();
    Server server(options);
    Run run;
    if (!server.start()) {
        std::fprintf(stderr, "soak: the server did not start (see %s/server.log)\n", options.data.c_str());
        return 1;
    }
    run.port = server.port();
    run.ftpPort = server.ftpPort();
    run.serverUp = true;

    // The players register from addresses of their own (within the registration limits), get
    // chips and take seats: the cash tables of the four demo rooms, and the practice table with
    // the bots.
    std::vector<Player> players;
    for (int i = 0; i < options.players + 1; ++i) {
        Player player;
        player.source = "127.0." + std::to_string(10 + i / 200) + "." + std::to_string(1 + i % 200);
        const bool honest = i == options.players;
        player.room = honest ? "00113" : roomOf(i % 4);
        player.position = honest ? 0 : (i % 8 < 4 ? 1 : 2);
        if (!honest && i % 9 == 8) {
            player.room = "00113";
            player.position = 0;
        }
        // Registered in 00113 and its three following rooms, as the player program does.
        const auto id = registerPlayer(run, player.source, "00113", "P" + std::to_string(i));
        if (!id) {
            std::fprintf(stderr, "soak: registration %d failed\n", i);
            server.kill();
            return 1;
        }
        player.id = *id;
        player.prefix = id->substr(0, 6);
        players.push_back(player);
        server.admin({"credit", player.prefix, "1000000"});
    }
    // One player per table counts its hands.
    std::map<std::string, bool> counted;
    for (auto& player : players) {
        const std::string table = player.room + "/" + std::to_string(player.position);
        if (&player != &players.back() && !counted[table]) {
            counted[table] = true;
            player.countsHands = true;
        }
    }
    std::printf("soak: VantorRoom on 127.0.0.1:%u (FTP %u), %d players at %zu tables, a kill every %d s, %s, "
                "%.1f minutes; load average %s\n",
                server.port(), server.ftpPort(), options.players, counted.size(), options.killEvery,
                options.attack ? "attacks on" : "no attacks", options.minutes, loadBefore.c_str());
    std::fflush(stdout);

    std::vector<std::thread> threads;
    for (int i = 0; i < options.players; ++i)
        threads.emplace_back(playerLoop, players[static_cast<std::size_t>(i)], std::ref(run), 1000u + i);
    threads.emplace_back(honestLoop, players.back(), std::ref(run));
    if (options.attack) threads.emplace_back(attackLoop, std::ref(run), std::chrono::seconds(20));

    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(options.minutes * 60));
    auto nextKill = start + std::chrono::seconds(options.killEvery);
    auto nextReport = start + 60s;
    int kills = 0;
    int crashes = 0;
    long chipsLost = 0;
    Sample peak;
    std::vector<std::string> restarts;
    while (Clock::now() < end) {
        std::this_thread::sleep_for(1s);
        if (server.died()) {
            ++crashes;
            run.serverUp = false;
            if (!server.restart()) break;
            run.serverUp = true;
        }
        const Sample now = sample(server.pid());
        peak.rssKb = std::max(peak.rssKb, now.rssKb);
        peak.descriptors = std::max(peak.descriptors, now.descriptors);
        if (Clock::now() >= nextKill) {
            {
                std::lock_guard lock(run.mutex);
                run.quietUntil = Clock::now() + 3600s;
            }
            run.serverUp = false;
            server.kill();
            ++kills;
            const Count down = countChips(options.data);
            if (!server.restart()) {
                std::fprintf(stderr, "soak: the server did not start again\n");
                break;
            }
            run.port = server.port();
            run.ftpPort = server.ftpPort();
            const Count up = countChips(options.data);
            const long lost = static_cast<long>(down.issued - down.balances - down.stacks) +
                              static_cast<long>(up.issued - up.balances - up.stacks);
            chipsLost += std::labs(lost);
            char line[256];
            std::snprintf(
                line, sizeof line,
                "kill %d at %.1f min: issued %lld, counted %lld (balances %lld + stacks %lld); after the "
                "restart balances %lld, stacks %lld",
                kills, std::chrono::duration<double>(Clock::now() - start).count() / 60,
                static_cast<long long>(down.issued), static_cast<long long>(down.balances + down.stacks),
                static_cast<long long>(down.balances), static_cast<long long>(down.stacks),
                static_cast<long long>(up.balances), static_cast<long long>(up.stacks));
            restarts.push_back(line);
            std::printf("soak: %s\n", line);
            std::fflush(stdout);
            {
                std::lock_guard lock(run.mutex);
                run.quietUntil = Clock::now() + 3s;
            }
            run.serverUp = true;
            nextKill = Clock::now() + std::chrono::seconds(options.killEvery);
        }
        if (Clock::now() >= nextReport) {
            nextReport += 60s;
            std::printf(
                "soak: %.0f min: %ld hands, %ld actions, RSS %ld kB, %ld descriptors, attack: %s, load %s\n",
                std::chrono::duration<double>(Clock::now() - start).count() / 60, run.hands.load(),
                run.actions.load(), now.rssKb, now.descriptors, AttackNames[run.attackPhase.load()],
                loadAverage().c_str());
            std::fflush(stdout);
        }
    }
    run.stopping = true;
    for (auto& thread : threads)
        thread.join();
    const Sample last = sample(server.pid());
    const int exitCode = server.stop();
    const Count final = countChips(options.data);
    chipsLost += std::labs(static_cast<long>(final.issued - final.balances - final.stacks));

    std::vector<double> quiet, attacked;
    std::map<int, std::vector<double>> byPhase;
    for (const auto& [latency, phase] : run.latencies) {
        (phase == 0 ? quiet : attacked).push_back(latency);
        byPhase[phase].push_back(latency);
    }
    std::printf("\nsoak summary after %.1f minutes (load average before %s, after %s)\n",
                std::chrono::duration<double>(Clock::now() - start).count() / 60, loadBefore.c_str(),
                loadAverage().c_str());
    std::printf("  hands played %ld (counted at %zu tables), actions %ld, talk lines %ld, disconnects %ld, "
                "leaves %ld\n",
                run.hands.load(), counted.size(), run.actions.load(), run.talks.load(),
                run.disconnects.load(), run.leaves.load());
    std::printf("  kills %d, crashes %d, clean stop exit code %d\n", kills, crashes, exitCode);
    for (const auto& line : restarts)
        std::printf("    %s\n", line.c_str());
    std::printf("  chips: issued %lld, counted at the end %lld; lost over the run: %ld\n",
                static_cast<long long>(final.issued), static_cast<long long>(final.balances + final.stacks),
                chipsLost);
    std::printf("  server peak RSS %.1f MB, peak descriptors %ld (at the end: %.1f MB, %ld)\n",
                peak.rssKb / 1024.0, peak.descriptors, last.rssKb / 1024.0, last.descriptors);
    std::printf("  honest pulls: %zu answered, %ld failed outside the kill windows\n", run.latencies.size(),
                run.honestFailures);
    std::printf("    quiet:        p50 %7.2f ms  p99 %7.2f ms  max %7.2f ms  (%zu pulls)\n",
                percentile(quiet, 0.5), percentile(quiet, 0.99), percentile(quiet, 1.0), quiet.size());
    std::printf("    under attack: p50 %7.2f ms  p99 %7.2f ms  max %7.2f ms  (%zu pulls)\n",
                percentile(attacked, 0.5), percentile(attacked, 0.99), percentile(attacked, 1.0),
                attacked.size());
    for (const auto& [phase, values] : byPhase)
        if (phase != 0)
            std::printf("      %-24s p99 %7.2f ms  max %7.2f ms  (%zu pulls)\n", AttackNames[phase],
                        percentile(values, 0.99), percentile(values, 1.0), values.size());
    std::printf("  attacks:\n");
    for (const auto& [what, count] : run.attackCounts)
        std::printf("    %-34s %ld\n", what.c_str(), count);
    std::printf("  push failures (refused seats, pushes into a kill) %ld\n", run.pushFailures.load());
    if (ownFolder) std::filesystem::remove_all(options.data);
    return chipsLost == 0 && crashes == 0 ? 0 : 1;
}
