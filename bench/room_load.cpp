// Load generator: N player programs against one VantorRoom, as the room server sees them.
//
// Each seated player keeps two kept-alive connections like the player program (a pull and a
// push connection), pulls its table record once per interval and sends the pushes of a hand:
// "0" on channel 1 for every hand command it sees, "0" on channel 14 and then its action on
// channel 6 (check, or call the amount to call) when the turn flag says it is its turn, "0" on
// channel 4 for a chip refresh. Every lobby-share-th player stays in the lobby instead and makes
// the lobby's eight overview pulls after its table pull each interval. Like the player
// program, a player whose requests of one interval are still running skips the next interval,
// and each player keeps its own rhythm (its next pull is one interval after the last one was due).
// A request that finds its kept-alive connection closed by the server while it rested is sent once
// more on a new connection, as HTTP client libraries do ("sent again").
//
// The rooms (practice tables, with bots) are prepared with the admin commands in the data
// folder before the server starts; every player registers through the real pages (registration
// number, account registration) and takes its seat with the channel 3 push.
//
//   room_load --room-exe PATH [--players N] [--seconds S] [--warmup S] [--threads N]
//             [--interval-ms MS] [--lobby-every K] [--bots B] [--connections-per-player 1|2]
//             [--search --start N --step N --max N
//             --p99-limit MS]
//
// Without --search it measures N players once. With --search it starts with --start players and
// adds --step players (registered and seated on the running server) after each measurement until
// p99 exceeds the limit or --max is reached; the answer is the largest N whose p99 stayed under
// the limit. The generator, a single thread, shares the machine's cores with the server.
//
// Latency is the server's part of each round trip: from the moment the request has left to the
// kernel's arrival time stamp of the reply's last part, so a reply that waits while this one
// thread handles others does not count against the server. The time until the generator has
// handled the reply is printed beside it.

#include "server/holdem/EngineGameFactory.h"
#include "server/room/RoomCode.h"
#include "server/room/RoomService.h"
#include "server/room/SecureRandom.h"
#include "server/store/SqliteRoomStore.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <queue>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace vantor::server;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* RegistrationLink = "VWTQHLPNBZ3RMMXYD55KAF";
constexpr const char* BrowserPN = "Rt59mQe";
constexpr const char* BrowserPP = "KKpw81K";
constexpr int FirstRoom = 10000;

struct Options
{
    std::string roomExe;
    int players = 1000;
    int seconds = 10;
    int warmup = 3;
    int threads = 2;
    int intervalMs = 1000;
    int lobbyEvery = 20;          // every K-th player stays in the lobby (0: none)
    int bots = 1;                 // computer players per table
    int connectionsPerPlayer = 2; // 2: a pull and a push connection; 1: pushes follow on the pull one
    bool search = false;
    int start = 2000;
    int step = 2000;
    int max = 30000;
    double p99Limit = 50;
    // The cost curve: one measurement at each of these numbers of players.
    std::vector<int> curve;
    // 0: the generator talks to one room server. K >= 1: K room servers, each owning whole blocks
    // of four rooms, behind nginx configured from a shard map by shardFront.
    int servers = 0;
    std::string nginx = "/usr/sbin/nginx";
    std::string shardFront;
    int nginxWorkers = 0; // 0: enough for the connections (at least 2)
    int generators = 0;   // generator processes; 0: as many as the descriptor limit needs
};

// The most players a run takes.
int mostPlayers(const Options& options)
{
    int most = options.search ? options.max : options.players;
    for (int players : options.curve)
        most = std::max(most, players);
    return most;
}

// One kept-alive HTTP/1.1 client connection that sends its queued requests one at a time.
struct Connection
{
    using Done = std::function<void(bool ok, std::string_view body)>;
    struct Pending
    {
        std::string request;
        Done done;
        bool retried = false;
    };

    int fd = -1;
    bool connecting = false;
    // A reply came over this socket already, so the server may close it while it rests.
    bool reused = false;
    bool busy = false;
    std::size_t sent = 0;
    std::string input;
    std::deque<Pending> queue;
    Clock::time_point started;
    bool wantWrite = false;
    // When the request had left (after the last send) and when the last part of the reply had
    // arrived in this socket (the kernel's receive time stamp): the server's part of a round
    // trip, whatever this single-threaded generator does before it gets round to the reply.
    timespec sentWall{};
    timespec arrivedWall{};
};

struct Player
{
    int index = 0; // among all players of all generator processes
    int slot = 0;  // among the players of this process
    bool lobby = false;
    std::string room;
    int position = 0;
    std::string id;
    std::string pullRequest;
    std::vector<std::string> overviewRequests;
    std::string pushPrefix; // "GET /QFX003-<room>/gameplay/UupdateCh"
    std::string pushCredentials;
    Connection pull;
    Connection push;
    int chainLeft = 0; // requests of this interval still running
    bool active = false;
};

struct Counters
{
    std::uint64_t requests = 0;
    std::uint64_t errors = 0;
    std::uint64_t retried = 0; // sent again after the server closed a resting connection
    std::uint64_t skipped = 0;
    std::uint64_t handAcks = 0;
    std::uint64_t actions = 0;
    std::vector<std::uint32_t> latencies; // request sent to reply arrived, microseconds
    std::vector<std::uint32_t> handled;   // request started to reply handled by the generator
};

class LoadGenerator
{
public:
    // Generator process part of parts: it runs the players whose index % parts == part.
    LoadGenerator(unsigned short port, const Options& options, int part = 0, int parts = 1)
        : m_port(port), m_options(options), m_part(part), m_parts(parts)
    {
        m_epoll = epoll_create1(EPOLL_CLOEXEC);
        m_host = "127.0.0.1:" + std::to_string(port);
    }
    ~LoadGenerator()
    {
        for (auto& player : m_players) {
            closeConnection(player->pull);
            closeConnection(player->push);
        }
        close(m_epoll);
    }

    int playerCount() const { return m_total; }

    // Registers and seats this process's players until there are count of them in all.
    void addPlayers(int count, int concurrency = 200)
    {
        const int first = static_cast<int>(m_players.size());
        for (int i = m_total; i < count; ++i) {
            if (i % m_parts != m_part) continue;
            m_players.push_back(makePlayer(i));
            m_players.back()->slot = static_cast<int>(m_players.size()) - 1;
        }
        m_total = std::max(m_total, count);
        count = static_cast<int>(m_players.size());
        int next = first;
        int running = 0;
        int done = 0;
        std::function<void(Player&)> finished = [&](Player& player) {
            --running;
            ++done;
            player.active = true;
            // Spread the players' ticks over the interval.
            const auto offset = std::chrono::milliseconds((static_cast<long>(player.index) * 7919) %
                                                          std::max(1, m_options.intervalMs));
            m_ticks.push({Clock::now() + offset, player.slot});
        };
        while (done < count - first) {
            while (running < concurrency && next < count) {
                ++running;
                registerPlayer(*m_players[next++], finished);
            }
            step(std::chrono::milliseconds(10));
        }
    }

    // A player's next tick: one interval after the one just due, as a player program's timer
    // keeps its own rhythm. Counting from the moment the generator got round to the tick instead
    // would give every player whose tick waited behind the same busy moment the same next tick,
    // and the players would gather into one burst a second that only grows.
    Clock::time_point nextTick(Clock::time_point due, Clock::time_point now) const
    {
        const auto interval = std::chrono::milliseconds(m_options.intervalMs);
        do
            due += interval;
        while (due <= now);
        return due;
    }

    // Runs the players for the duration; counts requests only while measuring.
    Counters run(std::chrono::seconds duration, bool measuring)
    {
        m_counters = {};
        m_measuring = measuring;
        const auto end = Clock::now() + duration;
        while (Clock::now() < end) {
            const auto now = Clock::now();
            while (!m_ticks.empty() && m_ticks.top().first <= now) {
                const auto [due, index] = m_ticks.top();
                m_ticks.pop();
                tick(*m_players[index]);
                m_ticks.push({nextTick(due, now), index});
            }
            auto wait = std::chrono::milliseconds(20);
            if (!m_ticks.empty())
                wait = std::clamp(
                    std::chrono::ceil<std::chrono::milliseconds>(m_ticks.top().first - Clock::now()),
                    std::chrono::milliseconds(1), wait);
            step(wait);
        }
        m_measuring = false;
        return std::move(m_counters);
    }

private:
    std::unique_ptr<Player> makePlayer(int index)
    {
        auto player = std::make_unique<Player>();
        player->index = index;
        // Where a player goes depends on its index alone, so the generator processes share the
        // players out without talking to each other.
        const int every = m_options.lobbyEvery;
        player->lobby = every > 0 && index % every == every - 1;
        if (player->lobby) {
            // Lobby players are spread over the room groups (each group: four rooms).
            const int group = (index / every) % std::max(1, roomCountFor(mostPlayers(m_options)) / 4);
            player->room = roomCode(group * 4);
        } else {
            const int seated = index - (every > 0 ? index / every : 0);
            const int perTable = 9 - m_options.bots;
            const int table = seated / perTable;
            player->room = roomCode(table / RoomService::TablesPerRoom);
            player->position = table % RoomService::TablesPerRoom;
        }
        return player;
    }

public:
    int roomCountFor(int players) const
    {
        const int lobby = m_options.lobbyEvery > 0 ? players / m_options.lobbyEvery : 0;
        const int perTable = 9 - m_options.bots;
        const int tables = (players - lobby + perTable - 1) / perTable;
        const int rooms = (tables + RoomService::TablesPerRoom - 1) / RoomService::TablesPerRoom;
        return std::max(4, (rooms + 3) / 4 * 4);
    }
    static std::string roomCode(int offset) { return std::to_string(FirstRoom + offset); }

private:
    std::string get(const std::string& room, const std::string& pathAndQuery) const
    {
        return "GET /QFX003-" + room + pathAndQuery + " HTTP/1.1\r\nHost: " + m_host + "\r\n\r\n";
    }

    void registerPlayer(Player& player, std::function<void(Player&)>& finished)
    {
        send(player.pull,
             get(player.room, std::string("/Registration/RegNumber.asp?link=") + RegistrationLink),
             [this, &player, &finished](bool ok, std::string_view body) {
                 const auto comma = body.find(',');
                 if (!ok || comma == std::string_view::npos)
                     throw std::runtime_error("no registration number");
                 player.id = std::string(body.substr(0, comma));
                 const std::string credentials =
                     "UbrowserID=" + player.id + "&UbrowserPN=" + BrowserPN + "&UbrowserPP=" + BrowserPP;
                 player.pullRequest = get(player.room, "/gameplay/UplayerDN.asp?" + credentials);
                 player.pushPrefix = "GET /QFX003-" + player.room + "/gameplay/UupdateCh";
                 player.pushCredentials = ".asp?" + credentials + "&URT1=";
                 const int rooms = player.lobby ? 4 : 1;
                 auto left = std::make_shared<int>(rooms);
                 for (int offset = 0; offset < rooms; ++offset) {
                     const std::string room = *roomcode::following(player.room, offset);
                     if (player.lobby) {
                         player.overviewRequests.push_back(
                             get(room, "/gameplay/MupdatePullplayers.asp?" + credentials));
                         player.overviewRequests.push_back(
                             get(room, "/gameplay/MupdatePullgames.asp?" + credentials));
                     }
                     send(player.pull,
                          get(room, "/gameplay/GregistBROW.asp?UbrowserID=" + player.id + "&URT1=" + m_host +
                                        "/QFX003-" + room + "&URT2=" + BrowserPN + "&URT3=" + BrowserPP +
                                        "&URT4=Load" + std::to_string(player.index)),
                          [this, &player, &finished, left](bool registered, std::string_view answer) {
                              if (!registered || answer.rfind("DONE REG", 0) != 0)
                                  throw std::runtime_error("registration refused");
                              if (--*left > 0) return;
                              if (player.lobby) {
                                  finished(player);
                                  return;
                              }
                              pushField(player, 3, std::to_string(player.position),
                                        [this, &player, &finished](bool seated, std::string_view reply) {
                                            if (!seated || reply != "DONE UL")
                                                throw std::runtime_error("no seat for player " +
                                                                         std::to_string(player.index) + ": " +
                                                                         std::string(reply));
                                            pushField(player, 7, "1", nullptr);
                                            finished(player);
                                        });
                          });
                 }
             });
    }

    void pushField(Player& player, int channel, const std::string& value, Connection::Done done)
    {
        std::string request = player.pushPrefix + std::to_string(channel) + player.pushCredentials + value +
                              " HTTP/1.1\r\nHost: " + m_host + "\r\n\r\n";
        send(m_options.connectionsPerPlayer == 1 ? player.pull : player.push, std::move(request),
             std::move(done));
    }

    // One interval of a player: the table pull (and, in the lobby, the overview pulls), then the
    // pushes that the pulled record asks for.
    void tick(Player& player)
    {
        if (!player.active) return;
        if (player.chainLeft > 0) {
            if (m_measuring) ++m_counters.skipped;
            return;
        }
        player.chainLeft = 1 + static_cast<int>(player.overviewRequests.size());
        send(player.pull, player.pullRequest, [this, &player](bool ok, std::string_view body) {
            --player.chainLeft;
            if (ok && !player.lobby) answerRecord(player, body);
        });
        for (const auto& request : player.overviewRequests)
            send(player.pull, request, [&player](bool, std::string_view) { --player.chainLeft; });
    }

    void answerRecord(Player& player, std::string_view body)
    {
        std::string_view fields[190];
        int count = 0;
        std::size_t start = 0;
        while (count < 190) {
            const auto bar = body.find('|', start);
            if (bar == std::string_view::npos) break;
            fields[count++] = body.substr(start, bar - start);
            start = bar + 1;
        }
        if (count < 190) return;
        if (fields[2] != "0" && !fields[2].empty()) {
            ++m_counters.handAcks;
            pushField(player, 1, "0", nullptr);
        }
        if (fields[188] != "0" && !fields[188].empty()) pushField(player, 4, "0", nullptr);
        if (fields[170] == "2") {
            ++m_counters.actions;
            pushField(player, 14, "0", nullptr);
            const std::string toCall(fields[17]);
            pushField(player, 6, toCall.empty() || toCall == "0" ? "C" : toCall, nullptr);
        }
    }

    void send(Connection& connection, std::string request, Connection::Done done)
    {
        connection.queue.push_back({std::move(request), std::move(done)});
        if (!connection.busy) startNext(connection);
    }

    void startNext(Connection& connection)
    {
        if (connection.queue.empty()) {
            connection.busy = false;
            return;
        }
        connection.busy = true;
        connection.sent = 0;
        connection.input.clear();
        connection.started = Clock::now();
        if (connection.fd < 0 && !open(connection)) {
            fail(connection);
            return;
        }
        if (!connection.connecting) flush(connection);
    }

    bool open(Connection& connection)
    {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &one, sizeof one);
        // Spread the connections over many loopback source addresses, so tens of thousands of
        // them do not run out of ephemeral ports.
        setsockopt(fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &one, sizeof one);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(0x7f000000u + 2 + (m_nextSource++ % 200));
        bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(m_port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int result = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        if (result != 0 && errno != EINPROGRESS) {
            ::close(fd);
            return false;
        }
        connection.fd = fd;
        connection.connecting = result != 0;
        connection.wantWrite = connection.connecting;
        epoll_event event{};
        event.events = EPOLLIN | (connection.wantWrite ? EPOLLOUT : 0u);
        event.data.ptr = &connection;
        epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event);
        return true;
    }

    void setWriteInterest(Connection& connection, bool want)
    {
        if (connection.wantWrite == want) return;
        connection.wantWrite = want;
        epoll_event event{};
        event.events = EPOLLIN | (want ? EPOLLOUT : 0u);
        event.data.ptr = &connection;
        epoll_ctl(m_epoll, EPOLL_CTL_MOD, connection.fd, &event);
    }

    void flush(Connection& connection)
    {
        const std::string& request = connection.queue.front().request;
        while (connection.sent < request.size()) {
            const ssize_t count = ::send(connection.fd, request.data() + connection.sent,
                                         request.size() - connection.sent, MSG_NOSIGNAL);
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                setWriteInterest(connection, true);
                return;
            }
            if (count <= 0) {
                fail(connection);
                return;
            }
            connection.sent += static_cast<std::size_t>(count);
        }
        setWriteInterest(connection, false);
        clock_gettime(CLOCK_REALTIME, &connection.sentWall);
    }

    void closeConnection(Connection& connection)
    {
        if (connection.fd < 0) return;
        epoll_ctl(m_epoll, EPOLL_CTL_DEL, connection.fd, nullptr);
        ::close(connection.fd);
        connection.fd = -1;
        connection.connecting = false;
        connection.reused = false;
        connection.wantWrite = false;
    }

    void fail(Connection& connection)
    {
        // As an HTTP client library does, a request that found its kept-alive connection closed by
        // the server while it rested (no byte of a reply came) is sent once more on a new one.
        const bool closedWhileResting = connection.reused && connection.input.empty();
        closeConnection(connection);
        if (closedWhileResting && !connection.queue.front().retried) {
            connection.queue.front().retried = true;
            if (m_measuring) ++m_counters.retried;
            startNext(connection);
            return;
        }
        if (m_measuring) ++m_counters.errors;
        auto pending = std::move(connection.queue.front());
        connection.queue.pop_front();
        connection.busy = false;
        if (pending.done) pending.done(false, {});
        if (!connection.busy) startNext(connection);
    }

    void readable(Connection& connection)
    {
        char chunk[16384];
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
        for (;;) {
            iovec part{chunk, sizeof chunk};
            msghdr message{};
            message.msg_iov = &part;
            message.msg_iovlen = 1;
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            const ssize_t count = recvmsg(connection.fd, &message, 0);
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            if (count <= 0) {
                if (connection.busy)
                    fail(connection);
                else
                    closeConnection(connection);
                return;
            }
            for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header))
                if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_TIMESTAMPNS)
                    std::memcpy(&connection.arrivedWall, CMSG_DATA(header), sizeof(timespec));
            connection.input.append(chunk, static_cast<std::size_t>(count));
            // A short read took everything there was; epoll reports anything that comes later.
            if (static_cast<std::size_t>(count) < sizeof chunk) break;
        }
        if (!connection.busy) return;
        const auto end = connection.input.find("\r\n\r\n");
        if (end == std::string::npos) return;
        const auto field = connection.input.find("Content-Length: ");
        const std::size_t length =
            field < end ? std::strtoul(connection.input.c_str() + field + 16, nullptr, 10) : 0;
        if (connection.input.size() < end + 4 + length) return;
        const bool ok = connection.input.compare(0, 12, "HTTP/1.1 200") == 0;
        if (m_measuring) {
            ++m_counters.requests;
            if (!ok) ++m_counters.errors;
            const auto micros = [](const timespec& t) {
                return static_cast<std::int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
            };
            m_counters.latencies.push_back(static_cast<std::uint32_t>(
                std::max<std::int64_t>(0, micros(connection.arrivedWall) - micros(connection.sentWall))));
            m_counters.handled.push_back(static_cast<std::uint32_t>(
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - connection.started)
                    .count()));
        }
        connection.reused = true;
        auto pending = std::move(connection.queue.front());
        connection.queue.pop_front();
        connection.busy = false;
        const std::string body = connection.input.substr(end + 4, length);
        if (pending.done) pending.done(ok, body);
        if (!connection.busy) startNext(connection);
    }

    void step(std::chrono::milliseconds wait)
    {
        epoll_event events[64];
        const int count = epoll_wait(m_epoll, events, 64, static_cast<int>(wait.count()));
        for (int i = 0; i < count; ++i) {
            Connection& connection = *static_cast<Connection*>(events[i].data.ptr);
            if (connection.fd < 0) continue;
            if (connection.connecting && (events[i].events & (EPOLLOUT | EPOLLERR | EPOLLHUP))) {
                int error = 0;
                socklen_t length = sizeof error;
                getsockopt(connection.fd, SOL_SOCKET, SO_ERROR, &error, &length);
                connection.connecting = false;
                if (error != 0) {
                    fail(connection);
                    continue;
                }
                if (connection.busy) flush(connection);
                continue;
            }
            if ((events[i].events & EPOLLOUT) && connection.busy) flush(connection);
            if (connection.fd >= 0 && (events[i].events & (EPOLLIN | EPOLLERR | EPOLLHUP)))
                readable(connection);
        }
    }

    unsigned short m_port;
    Options m_options;
    std::string m_host;
    int m_epoll = -1;
    std::uint32_t m_nextSource = 0;
    int m_part = 0;
    int m_parts = 1;
    std::vector<std::unique_ptr<Player>> m_players;
    int m_total = 0;
    std::priority_queue<std::pair<Clock::time_point, int>, std::vector<std::pair<Clock::time_point, int>>,
                        std::greater<>>
        m_ticks;
    Counters m_counters;
    bool m_measuring = false;
};

// Creates the rooms first to first + count - 1 (in groups of four, every table a practice table
// with its bots) in the data folder with the admin commands, before the server opens it.
void prepareRooms(const std::filesystem::path& folder, int first, int count, int bots)
{
    SqliteRoomStore store(folder);
    SodiumRandom random;
    SystemRoomClock clock;
    RoomService service(store, random, clock, engineGameFactory());
    service.start();
    const auto run = [&service](const std::vector<std::string>& command) {
        const AdminResult result = service.admin(command);
        if (result.exitCode != 0) throw std::runtime_error(result.output);
    };
    for (int room = first; room < first + count; room += 4)
        run({"create-room", LoadGenerator::roomCode(room)});
    for (int room = first; room < first + count; ++room) {
        for (int position = 0; position < RoomService::TablesPerRoom; ++position) {
            const std::string code = LoadGenerator::roomCode(room);
            run({"set-table", code, std::to_string(position), DefaultTableDescriptions[0]});
            for (int bot = 0; bot < bots; ++bot)
                run({"add-bot", code, std::to_string(position), "Bot " + std::to_string(bot + 1)});
        }
    }
}

// Runs a program with its arguments; with environment set (NAME=value) too.
pid_t spawn(const std::vector<std::string>& arguments, int outFd = -1, int errFd = -1,
            const std::vector<std::string>& environment = {})
{
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (outFd >= 0) dup2(outFd, STDOUT_FILENO);
        if (errFd >= 0) dup2(errFd, STDERR_FILENO);
        for (const auto& variable : environment)
            putenv(const_cast<char*>(variable.c_str()));
        std::vector<char*> argv;
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

struct ServerProcess
{
    pid_t pid = -1;
    unsigned short port = 0;
};

// Starts a room server on the data folder; extra are further serve options.
ServerProcess startServer(const Options& options, const std::filesystem::path& folder,
                          const std::vector<std::string>& extra = {})
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    const std::string log = (folder / "server.log").string();
    const int errorFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    // Every player of the generator comes from one of 200 loopback addresses and registers at
    // full speed: the per-address limits meant for the open Internet are raised.
    std::vector<std::string> arguments = {options.roomExe,
                                          "serve",
                                          "--listen",
                                          "127.0.0.1",
                                          "--port",
                                          "0",
                                          "--data",
                                          folder.string(),
                                          "--threads",
                                          std::to_string(options.threads),
                                          "--max-connections-per-address",
                                          "1000000",
                                          "--registrations-per-hour",
                                          "100000000",
                                          "--registrations-per-hour-total",
                                          "100000000"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const pid_t pid = spawn(arguments, pipeFds[1], errorFd);
    if (errorFd >= 0) close(errorFd);
    close(pipeFds[1]);
    std::string line;
    pollfd poller{pipeFds[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&poller, 1, 60000) > 0) {
        char buffer[256];
        const ssize_t count = read(pipeFds[0], buffer, sizeof buffer);
        if (count <= 0) break;
        line.append(buffer, static_cast<std::size_t>(count));
    }
    close(pipeFds[0]);
    const auto colon = line.rfind(':');
    if (line.rfind("VantorRoom listening on ", 0) != 0 || colon == std::string::npos) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        throw std::runtime_error("VantorRoom did not start: " + line + " (see " + log + ")");
    }
    return {pid, static_cast<unsigned short>(std::stoi(line.substr(colon + 1)))};
}

unsigned short freePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("no free port");
    close(fd);
    return ntohs(address.sin_port);
}

bool accepts(unsigned short port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The room servers behind nginx: every server owns a run of whole blocks of four rooms; the shard
// map says which, the shard-front tooling turns it into nginx's configuration, and the servers
// take the players' addresses from the front's X-Forwarded-For (--trusted-proxies), so the
// per-address limits see the players as they would without the front.
struct Front
{
    std::vector<ServerProcess> servers;
    pid_t nginx = -1;
    unsigned short port = 0;
    int workers = 0;
    int workerConnections = 0;
};

Front startFront(const Options& options, const std::filesystem::path& folder, int rooms, long long descriptorLimit)
{
    Front front;
    const int blocks = rooms / 4;
    std::string map = "# ROOM BLOCKS  HOST:PORT  DATA FOLDER (written by room_load)\n";
    for (int shard = 0; shard < options.servers; ++shard) {
        const int firstBlock = blocks * shard / options.servers;
        const int endBlock = blocks * (shard + 1) / options.servers;
        if (endBlock <= firstBlock) throw std::runtime_error("fewer blocks of rooms than servers");
        const std::filesystem::path data = folder / ("shard-" + std::to_string(shard + 1));
        std::filesystem::create_directories(data);
        prepareRooms(data, firstBlock * 4, (endBlock - firstBlock) * 4, options.bots);
        const std::string range =
            LoadGenerator::roomCode(firstBlock * 4) + "-" + LoadGenerator::roomCode(endBlock * 4 - 1);
        front.servers.push_back(
            startServer(options, data, {"--room-blocks", range, "--trusted-proxies", "127.0.0.1"}));
        map += range + " 127.0.0.1:" + std::to_string(front.servers.back().port) + " " + data.string() + "\n";
    }
    const std::filesystem::path nginxFolder = folder / "nginx";
    std::filesystem::create_directories(nginxFolder);
    std::ofstream(folder / "shards.txt") << map;
    front.port = freePort();
    const std::string listen = "127.0.0.1:" + std::to_string(front.port);
    const pid_t writer =
        spawn({options.shardFront, (folder / "shards.txt").string(), (nginxFolder / "front.conf").string(),
               "--listen", listen},
              -1, -1, {"VANTOR_ROOM=" + options.roomExe});
    int status = 0;
    waitpid(writer, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("shard-front failed on " + (folder / "shards.txt").string());
    // The front's connections go to its workers by the kernel's hash (reuseport), so no worker
    // takes more than its share of the players' connections.
    std::string config = readFile(nginxFolder / "front.conf");
    const std::string plain = "listen " + listen + ";";
    const auto at = config.find(plain);
    if (at == std::string::npos) throw std::runtime_error("no listen line in the front's configuration");
    config.replace(at, plain.size(), "listen " + listen + " reuseport;");
    std::ofstream(nginxFolder / "front.conf") << config;

    // Each player holds connectionsPerPlayer connections to the front; a worker holds its share
    // of them and its upstream connections within the descriptor limit of one process.
    const long long limit = std::min<long long>(descriptorLimit, 20000);
    front.workerConnections = static_cast<int>(limit - 500);
    const long long connections = static_cast<long long>(mostPlayers(options)) * options.connectionsPerPlayer;
    front.workers = options.nginxWorkers > 0
                        ? options.nginxWorkers
                        : std::max<int>(2, static_cast<int>((connections * 5 / 4) / front.workerConnections + 1));
    std::ofstream(nginxFolder / "nginx.conf")
        << "worker_processes " << front.workers << ";\n"
        << "worker_rlimit_nofile " << limit << ";\n"
        << "pid " << (nginxFolder / "nginx.pid").string() << ";\n"
        << "error_log " << (nginxFolder / "error.log").string() << ";\n"
        << "daemon off;\n"
        << "events { worker_connections " << front.workerConnections << "; }\n"
        << "http {\n"
        << "    access_log off;\n"
        << "    keepalive_requests 1000000;\n"
        << "    keepalive_timeout 300s;\n"
        << "    client_body_temp_path " << (nginxFolder / "body").string() << ";\n"
        << "    proxy_temp_path " << (nginxFolder / "proxy").string() << ";\n"
        << "    fastcgi_temp_path " << (nginxFolder / "fastcgi").string() << ";\n"
        << "    uwsgi_temp_path " << (nginxFolder / "uwsgi").string() << ";\n"
        << "    scgi_temp_path " << (nginxFolder / "scgi").string() << ";\n"
        << "    include " << (nginxFolder / "front.conf").string() << ";\n"
        << "}\n";
    front.nginx = spawn({options.nginx, "-p", nginxFolder.string(), "-c", (nginxFolder / "nginx.conf").string(),
                         "-e", (nginxFolder / "error.log").string()});
    for (int attempt = 0; attempt < 100 && !accepts(front.port); ++attempt)
        usleep(50000);
    if (!accepts(front.port))
        throw std::runtime_error("nginx did not start: " + readFile(nginxFolder / "error.log"));
    return front;
}

// CPU seconds (user and system) a process used so far.
double cpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(text.substr(close + 2));
    std::string value;
    double ticks = 0;
    for (int field = 3; field <= 15 && rest >> value; ++field)
        if (field == 14 || field == 15) ticks += std::stod(value);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The process and its child processes (nginx's master and its workers).
std::vector<pid_t> withChildren(pid_t pid)
{
    std::vector<pid_t> pids{pid};
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    for (pid_t child = 0; children >> child;)
        pids.push_back(child);
    return pids;
}

// A per-process figure summed over processes.
template <typename PerProcess> double summed(const std::vector<pid_t>& pids, PerProcess perProcess)
{
    double total = 0;
    for (pid_t pid : pids)
        total += perProcess(pid);
    return total;
}

double cpuSeconds(const std::vector<pid_t>& pids)
{
    return summed(pids, [](pid_t pid) { return cpuSeconds(pid); });
}

// Seconds the threads of a process have waited for a core so far (the scheduler's run delay):
// shows how much other work on the machine held the process up.
double waitSeconds(pid_t pid)
{
    double total = 0;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double running = 0, waiting = 0;
        if (schedstat >> running >> waiting) total += waiting / 1e9;
    }
    return total;
}

double waitSeconds(const std::vector<pid_t>& pids)
{
    return summed(pids, [](pid_t pid) { return waitSeconds(pid); });
}

// Whole reads and writes of a pipe between the generator processes.
void writeAll(int fd, const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t count = write(fd, bytes, size);
        if (count <= 0) throw std::runtime_error("a generator process pipe broke");
        bytes += count;
        size -= static_cast<std::size_t>(count);
    }
}

void readAll(int fd, void* data, std::size_t size)
{
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t count = read(fd, bytes, size);
        if (count <= 0) throw std::runtime_error("a generator process stopped");
        bytes += count;
        size -= static_cast<std::size_t>(count);
    }
}

// A message: its size, then its bytes.
void writeMessage(int fd, const std::string& text)
{
    const std::uint64_t size = text.size();
    writeAll(fd, &size, sizeof size);
    writeAll(fd, text.data(), text.size());
}

std::string readMessage(int fd)
{
    std::uint64_t size = 0;
    readAll(fd, &size, sizeof size);
    std::string text(size, '\0');
    readAll(fd, text.data(), text.size());
    return text;
}

void appendNumbers(std::string& out, const std::vector<std::uint32_t>& values)
{
    const std::uint64_t size = values.size();
    out.append(reinterpret_cast<const char*>(&size), sizeof size);
    out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(std::uint32_t));
}

// The counters that are plain numbers, in the order they travel between the processes.
template <typename SomeCounters> auto numberCounters(SomeCounters& counters)
{
    return std::array{&counters.requests, &counters.errors,   &counters.retried,
                      &counters.skipped,  &counters.handAcks, &counters.actions};
}

std::string encode(const Counters& counters)
{
    std::string out;
    for (const std::uint64_t* value : numberCounters(counters))
        out.append(reinterpret_cast<const char*>(value), sizeof *value);
    appendNumbers(out, counters.latencies);
    appendNumbers(out, counters.handled);
    return out;
}

// Adds the counters encoded in text to counters.
void addEncoded(Counters& counters, const std::string& text)
{
    std::size_t at = 0;
    const auto take = [&](void* out, std::size_t size) {
        if (at + size > text.size()) throw std::runtime_error("a generator process sent a broken result");
        std::memcpy(out, text.data() + at, size);
        at += size;
    };
    for (std::uint64_t* value : numberCounters(counters)) {
        std::uint64_t part = 0;
        take(&part, sizeof part);
        *value += part;
    }
    for (auto* values : {&counters.latencies, &counters.handled}) {
        std::uint64_t size = 0;
        take(&size, sizeof size);
        const std::size_t old = values->size();
        values->resize(old + size);
        take(values->data() + old, size * sizeof(std::uint32_t));
    }
}

// The players run in several generator processes, each a single-threaded LoadGenerator with its
// own descriptor limit, driven over pipes: "add N" (register and seat players until there are N
// in all) and "run S 0|1" (run S seconds, measuring or not). Each answers with a message: empty or
// an error for "add", the encoded counters for "run".
class GeneratorPool
{
public:
    GeneratorPool(unsigned short port, const Options& options, int processes)
    {
        for (int part = 0; part < processes; ++part) {
            int commands[2], answers[2];
            if (pipe(commands) != 0 || pipe(answers) != 0) throw std::runtime_error("pipe failed");
            const pid_t pid = fork();
            if (pid < 0) throw std::runtime_error("fork failed");
            if (pid == 0) {
                close(commands[1]);
                close(answers[0]);
                for (const auto& earlier : m_children) {
                    close(earlier.commands);
                    close(earlier.answers);
                }
                _exit(serve(port, options, part, processes, commands[0], answers[1]));
            }
            close(commands[0]);
            close(answers[1]);
            m_children.push_back({pid, commands[1], answers[0]});
        }
    }
    ~GeneratorPool()
    {
        for (const auto& child : m_children) {
            close(child.commands);
            close(child.answers);
        }
        for (const auto& child : m_children)
            waitpid(child.pid, nullptr, 0);
    }

    std::vector<pid_t> pids() const
    {
        std::vector<pid_t> pids;
        for (const auto& child : m_children)
            pids.push_back(child.pid);
        return pids;
    }
    int processes() const { return static_cast<int>(m_children.size()); }
    int playerCount() const { return m_players; }

    void addPlayers(int count)
    {
        for (const auto& child : m_children)
            writeMessage(child.commands, "add " + std::to_string(count));
        for (const auto& child : m_children) {
            const std::string answer = readMessage(child.answers);
            if (!answer.empty()) throw std::runtime_error(answer);
        }
        m_players = std::max(m_players, count);
    }

    Counters run(int seconds, bool measuring)
    {
        for (const auto& child : m_children)
            writeMessage(child.commands, "run " + std::to_string(seconds) + (measuring ? " 1" : " 0"));
        Counters counters;
        for (const auto& child : m_children) {
            const std::string answer = readMessage(child.answers);
            if (!answer.empty() && answer[0] == 'E') throw std::runtime_error(answer.substr(1));
            addEncoded(counters, answer.substr(1));
        }
        return counters;
    }

private:
    struct Child
    {
        pid_t pid;
        int commands;
        int answers;
    };

    static int serve(unsigned short port, const Options& options, int part, int parts, int commands, int answers)
    {
        try {
            LoadGenerator generator(port, options, part, parts);
            for (;;) {
                std::string command;
                try {
                    command = readMessage(commands);
                } catch (const std::exception&) {
                    return 0; // the parent is done
                }
                std::istringstream words(command);
                std::string verb;
                int value = 0, measuring = 0;
                words >> verb >> value >> measuring;
                if (verb == "add") {
                    std::string error;
                    try {
                        generator.addPlayers(value);
                    } catch (const std::exception& e) {
                        error = std::string("generator process ") + std::to_string(part + 1) + ": " + e.what();
                    }
                    writeMessage(answers, error);
                    if (!error.empty()) return 1;
                } else if (verb == "run") {
                    const Counters counters = generator.run(std::chrono::seconds(value), measuring != 0);
                    writeMessage(answers, "C" + encode(counters));
                } else {
                    writeMessage(answers, "Eunknown command " + command);
                    return 1;
                }
            }
        } catch (const std::exception& e) {
            try {
                writeMessage(answers, std::string("E") + e.what());
            } catch (...) {
            }
            return 1;
        }
    }

    std::vector<Child> m_children;
    int m_players = 0;
};

struct Result
{
    int players = 0;
    double seconds = 0;
    double rate = 0;
    double p50 = 0;
    double p99 = 0;
    double max = 0;
    double handledP50 = 0;
    double handledP99 = 0;
    Counters counters;
    double serverCpu = 0; // CPU seconds per second, all room servers together
    double nginxCpu = 0;  // the same for nginx (master and workers), 0 without a front
    double generatorCpu = 0;
    double serverWait = 0;
    double generatorWait = 0;
};

// The processes measured: the room servers, nginx's master (its workers are found at each
// measurement) and the generator processes.
struct Measured
{
    std::vector<pid_t> servers;
    pid_t nginx = -1;
    std::vector<pid_t> generators;
};

Result measure(GeneratorPool& generators, const Options& options, const Measured& processes)
{
    generators.run(options.warmup, false);
    const std::vector<pid_t> nginx = processes.nginx > 0 ? withChildren(processes.nginx) : std::vector<pid_t>{};
    const double serverBefore = cpuSeconds(processes.servers);
    const double nginxBefore = cpuSeconds(nginx);
    const double generatorBefore = cpuSeconds(processes.generators);
    const double waitBefore = waitSeconds(processes.servers);
    const double generatorWaitBefore = waitSeconds(processes.generators);
    const auto start = Clock::now();
    Result result;
    result.counters = generators.run(options.seconds, true);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    result.seconds = elapsed;
    result.serverCpu = (cpuSeconds(processes.servers) - serverBefore) / elapsed;
    result.nginxCpu = (cpuSeconds(nginx) - nginxBefore) / elapsed;
    result.generatorCpu = (cpuSeconds(processes.generators) - generatorBefore) / elapsed;
    result.serverWait = (waitSeconds(processes.servers) - waitBefore) / elapsed;
    result.generatorWait = (waitSeconds(processes.generators) - generatorWaitBefore) / elapsed;
    result.players = generators.playerCount();
    auto& latencies = result.counters.latencies;
    std::sort(latencies.begin(), latencies.end());
    result.rate = static_cast<double>(result.counters.requests) / elapsed;
    if (!latencies.empty()) {
        result.p50 = latencies[latencies.size() / 2] / 1000.0;
        result.p99 = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)] / 1000.0;
        result.max = latencies.back() / 1000.0;
    }
    auto& handled = result.counters.handled;
    std::sort(handled.begin(), handled.end());
    if (!handled.empty()) {
        result.handledP50 = handled[handled.size() / 2] / 1000.0;
        result.handledP99 = handled[std::min(handled.size() - 1, handled.size() * 99 / 100)] / 1000.0;
    }
    return result;
}

double cores()
{
    return static_cast<double>(sysconf(_SC_NPROCESSORS_ONLN));
}

void print(const Result& result)
{
    std::printf("%7d players  %9.0f req/s  server p50 %7.2f ms  p99 %8.2f ms  max %8.2f ms  (handled by the "
                "generator: p50 %.2f ms, p99 %.2f ms)\n",
                result.players, result.rate, result.p50, result.p99, result.max, result.handledP50,
                result.handledP99);
    std::printf(
        "         errors %llu  sent again %llu  skipped ticks %llu  hand acks %llu  actions %llu  cpu s/s: "
        "servers %.2f nginx %.2f generator %.2f (%.0f%% of the machine)  waiting for a core: servers "
        "%.2f generator %.2f\n",
        static_cast<unsigned long long>(result.counters.errors),
        static_cast<unsigned long long>(result.counters.retried),
        static_cast<unsigned long long>(result.counters.skipped),
        static_cast<unsigned long long>(result.counters.handAcks),
        static_cast<unsigned long long>(result.counters.actions), result.serverCpu, result.nginxCpu,
        result.generatorCpu, 100.0 * result.generatorCpu / cores(), result.serverWait, result.generatorWait);
    std::fflush(stdout);
}

// CPU milliseconds per second for each 1,000 players.
double perThousand(double cpuSecondsPerSecond, int players)
{
    return players > 0 ? 1000.0 * cpuSecondsPerSecond / (players / 1000.0) : 0;
}

void printCurve(const std::vector<Result>& results)
{
    std::printf("cost curve (CPU ms per second per 1,000 players; generator: share of all %.0f cores)\n", cores());
    std::printf("%8s %10s %9s %13s %13s %10s\n", "players", "req/s", "p99 ms", "room servers", "nginx",
                "generator");
    for (const auto& result : results)
        std::printf("%8d %10.0f %9.2f %13.1f %13.1f %9.0f%%\n", result.players, result.rate, result.p99,
                    perThousand(result.serverCpu, result.players), perThousand(result.nginxCpu, result.players),
                    100.0 * result.generatorCpu / cores());
    std::fflush(stdout);
}

int number(const char* text)
{
    return std::atoi(text);
}

std::vector<int> numbers(const std::string& text)
{
    std::vector<int> values;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        values.push_back(std::atoi(item.c_str()));
    return values;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const bool hasValue = i + 1 < argc;
        if (name == "--search") {
            options.search = true;
        } else if (hasValue && name == "--room-exe") {
            options.roomExe = argv[++i];
        } else if (hasValue && name == "--players") {
            options.players = number(argv[++i]);
        } else if (hasValue && name == "--seconds") {
            options.seconds = number(argv[++i]);
        } else if (hasValue && name == "--warmup") {
            options.warmup = number(argv[++i]);
        } else if (hasValue && name == "--threads") {
            options.threads = number(argv[++i]);
        } else if (hasValue && name == "--interval-ms") {
            options.intervalMs = number(argv[++i]);
        } else if (hasValue && name == "--lobby-every") {
            options.lobbyEvery = number(argv[++i]);
        } else if (hasValue && name == "--connections-per-player") {
            options.connectionsPerPlayer = number(argv[++i]);
        } else if (hasValue && name == "--bots") {
            options.bots = number(argv[++i]);
        } else if (hasValue && name == "--start") {
            options.start = number(argv[++i]);
        } else if (hasValue && name == "--step") {
            options.step = number(argv[++i]);
        } else if (hasValue && name == "--max") {
            options.max = number(argv[++i]);
        } else if (hasValue && name == "--p99-limit") {
            options.p99Limit = std::atof(argv[++i]);
        } else if (hasValue && name == "--curve") {
            options.curve = numbers(argv[++i]);
        } else if (hasValue && name == "--servers") {
            options.servers = number(argv[++i]);
        } else if (hasValue && name == "--nginx") {
            options.nginx = argv[++i];
        } else if (hasValue && name == "--shard-front") {
            options.shardFront = argv[++i];
        } else if (hasValue && name == "--nginx-workers") {
            options.nginxWorkers = number(argv[++i]);
        } else if (hasValue && name == "--generators") {
            options.generators = number(argv[++i]);
        } else {
            std::fprintf(stderr, "unknown or incomplete option %s (see the top of bench/room_load.cpp)\n",
                         argv[i]);
            return 2;
        }
    }
    const bool curveValid =
        std::all_of(options.curve.begin(), options.curve.end(), [](int players) { return players >= 1; }) &&
        std::is_sorted(options.curve.begin(), options.curve.end());
    if (options.roomExe.empty() || options.bots < 0 || options.bots > 8 || options.players < 1 ||
        options.connectionsPerPlayer < 1 || options.connectionsPerPlayer > 2 || options.step < 1 ||
        options.intervalMs < 1 || options.servers < 0 || options.generators < 0 || !curveValid ||
        (options.search && !options.curve.empty()) || (options.servers > 0 && options.shardFront.empty())) {
        std::fprintf(stderr, "usage: room_load --room-exe PATH [--players N | --search ... | --curve N,N,...] "
                             "[--servers K --shard-front PATH [--nginx PATH]]\n");
        return 2;
    }

    // Tens of thousands of connections: raise the descriptor limits (the servers inherit them).
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    rlimit wanted{1 << 19, 1 << 19};
    if (setrlimit(RLIMIT_NOFILE, &wanted) != 0) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    getrlimit(RLIMIT_NOFILE, &limit);
    std::signal(SIGPIPE, SIG_IGN);

    // The store on a memory file system when there is one, so registrations do not wait for a disk.
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = (base / "room-load-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const std::filesystem::path folder = pattern;
    // One process holds at most the descriptor limit of connections; a few dozen descriptors stay
    // for the store, logs and listening sockets. One room server holds all players without a
    // front; the generator spreads its players over enough processes.
    const long long usable = static_cast<long long>(limit.rlim_cur) - 64;
    const int perProcess = static_cast<int>(usable / options.connectionsPerPlayer);
    if (options.servers == 0) {
        const auto cap = [&](int& players) {
            if (players <= perProcess) return;
            std::printf("one room server: the descriptor limit %llu allows at most %d players with %d connections "
                        "each; %d players asked for, %d measured\n",
                        static_cast<unsigned long long>(limit.rlim_cur), perProcess, options.connectionsPerPlayer,
                        players, perProcess);
            players = perProcess;
        };
        if (options.search)
            cap(options.max);
        else if (options.curve.empty())
            cap(options.players);
        for (int& players : options.curve)
            cap(players);
        options.curve.erase(std::unique(options.curve.begin(), options.curve.end()), options.curve.end());
    }
    const int most = mostPlayers(options);
    const int generatorProcesses =
        options.generators > 0 ? options.generators : std::max(1, (most + perProcess - 1) / perProcess);
    Measured processes;
    Front front;
    ServerProcess server;
    int result = 0;
    try {
        LoadGenerator sizing(0, options);
        const int rooms = sizing.roomCountFor(most);
        const auto prepareStart = Clock::now();
        unsigned short port = 0;
        if (options.servers > 0) {
            front = startFront(options, folder, rooms, static_cast<long long>(limit.rlim_cur));
            for (const auto& shard : front.servers)
                processes.servers.push_back(shard.pid);
            processes.nginx = front.nginx;
            port = front.port;
            std::printf("prepared %d rooms (%d practice tables, %d bots each) on %d room servers in %.1f s; nginx "
                        "with %d workers of %d connections on port %u in front; descriptor limit %llu\n",
                        rooms, rooms * 3, options.bots, options.servers,
                        std::chrono::duration<double>(Clock::now() - prepareStart).count(), front.workers,
                        front.workerConnections, front.port, static_cast<unsigned long long>(limit.rlim_cur));
        } else {
            prepareRooms(folder, 0, rooms, options.bots);
            std::printf("prepared %d rooms (%d practice tables, %d bots each) in %.1f s; descriptor limit %llu\n",
                        rooms, rooms * 3, options.bots,
                        std::chrono::duration<double>(Clock::now() - prepareStart).count(),
                        static_cast<unsigned long long>(limit.rlim_cur));
            server = startServer(options, folder);
            processes.servers.push_back(server.pid);
            port = server.port;
        }
        std::printf("%d VantorRoom --threads %d%s; %d generator process%s (one thread each); all share %.0f cores; "
                    "pull every %d ms, every %d-th player in the lobby (8 overview pulls per interval)\n",
                    std::max(1, options.servers), options.threads, options.servers > 0 ? " behind nginx" : "",
                    generatorProcesses, generatorProcesses == 1 ? "" : "es", cores(), options.intervalMs,
                    options.lobbyEvery);
        std::fflush(stdout);
        GeneratorPool generators(port, options, generatorProcesses);
        processes.generators = generators.pids();
        std::vector<int> targets = options.curve;
        if (targets.empty())
            targets.push_back(options.search ? std::min(options.start, options.max) : options.players);
        int best = 0;
        Result bestResult;
        std::vector<Result> curve;
        for (std::size_t next = 0;;) {
            const int target = targets[next];
            const auto registerStart = Clock::now();
            const int before = generators.playerCount();
            generators.addPlayers(target);
            std::printf("registered and seated %d players in %.1f s\n", target - before,
                        std::chrono::duration<double>(Clock::now() - registerStart).count());
            const Result measured = measure(generators, options, processes);
            print(measured);
            curve.push_back(measured);
            if (!options.search) {
                if (++next == targets.size()) break;
                continue;
            }
            if (measured.p99 >= options.p99Limit || measured.counters.errors > 0) break;
            best = target;
            bestResult = measured;
            if (target >= options.max) break;
            targets.push_back(std::min(options.max, target + options.step));
            ++next;
        }
        if (options.search) {
            if (best > 0) {
                std::printf("largest N with p99 under %.0f ms (steps of %d), %d room server%s%s: %d\n",
                            options.p99Limit, options.step, std::max(1, options.servers),
                            options.servers > 1 ? "s" : "", options.servers > 0 ? " behind nginx" : "", best);
                print(bestResult);
            } else {
                std::printf("no N from %d up kept p99 under %.0f ms\n", options.start, options.p99Limit);
            }
        }
        if (!options.curve.empty()) printCurve(curve);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "room_load: %s\n", e.what());
        result = 1;
    }
    std::vector<pid_t> stopping = processes.servers;
    if (front.nginx > 0) stopping.push_back(front.nginx);
    for (pid_t pid : stopping)
        kill(pid, SIGTERM);
    for (pid_t pid : stopping)
        waitpid(pid, nullptr, 0);
    std::filesystem::remove_all(folder);
    return result;
}
