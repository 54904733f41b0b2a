// Table pulls per second against the room server over kept-alive connections, with the
// latency of each pull (p50, p99), first with a few busy clients alone and then again while
// thousands of idle kept-alive connections are open.
//
//   bench_room_pull [clients=4] [seconds=5] [idle=2000] [threads=2]

#include "server/holdem/FieldEchoGame.h"
#include "server/http/HttpServer.h"
#include "server/room/RoomService.h"
#include "server/store/SqliteRoomStore.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace vantor::server;
using Clock = std::chrono::steady_clock;

namespace {

// Opens a blocking TCP connection to the loopback port and throws if the socket or the connect
// fails. TCP_NODELAY sends each small request at once instead of holding it back behind an
// unacknowledged earlier segment, which would add delay to the measured round trip.
int connectTo(unsigned short port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot connect");
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

// Sends one GET on the connection and reads the whole reply; returns the body size.
std::size_t roundTrip(int fd, const std::string& request, std::string& buffer)
{
    // The request must leave in a single send call; a partial send counts as a failure.
    if (send(fd, request.data(), request.size(), 0) != static_cast<ssize_t>(request.size()))
        throw std::runtime_error("send failed");
    buffer.clear();
    char chunk[8192];
    for (;;) {
        // Waits for the end of the headers, then for the full body. For example, headers ending at
        // offset 100 with "Content-Length: 20" need 100 + 4 + 20 = 124 bytes. If no such field
        // comes before the header end, the body length is 0. std::stoul stops at the "\r" after
        // the digits.
        const auto end = buffer.find("\r\n\r\n");
        if (end != std::string::npos) {
            const auto field = buffer.find("Content-Length: ");
            const std::size_t length = field < end ? std::stoul(buffer.substr(field + 16)) : 0;
            if (buffer.size() >= end + 4 + length) return length;
        }
        const ssize_t count = recv(fd, chunk, sizeof chunk, 0);
        // Zero means the server closed the connection, and negative means an error. Both throw,
        // and the idle check at the end relies on that throw to count a dropped connection.
        if (count <= 0) throw std::runtime_error("connection closed");
        buffer.append(chunk, static_cast<std::size_t>(count));
    }
}

// Deterministic counter: uniform(10) returns 5, then 6, then 7, so every run deals the same way.
class BenchRandom final : public SecureRandom
{
public:
    std::uint32_t uniform(std::uint32_t upperBound) override
    {
        return static_cast<std::uint32_t>(m_next++ % upperBound);
    }

private:
    std::uint64_t m_next = 12345;
};

// Rate is pulls per second; p50 and p99 are in microseconds; bytes is the body size of the first
// client's last pull.
struct Figures
{
    double rate = 0;
    double p50 = 0;
    double p99 = 0;
    std::size_t pulls = 0;
    std::size_t bytes = 0;
};

// Each request string gets its own thread and its own connection. Each thread writes only its own
// latency list and size slot, so the threads share nothing but the stop flag.
Figures measure(unsigned short port, const std::vector<std::string>& requests, int seconds)
{
    std::vector<std::vector<double>> latencies(requests.size());
    std::vector<std::size_t> sizes(requests.size());
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // i is captured by value because the loop variable changes before the thread reads it.
        clients.emplace_back([&, i] {
            const int fd = connectTo(port);
            std::string buffer;
            while (!stop) {
                const auto start = Clock::now();
                sizes[i] = roundTrip(fd, requests[i], buffer);
                latencies[i].push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            }
            close(fd);
        });
    }
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    stop = true;
    for (auto& client : clients)
        client.join();
    // Elapsed time is taken after the joins, so it includes each client's last pull still in
    // flight when stop was set.
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (const auto& list : latencies)
        all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    Figures figures;
    figures.pulls = all.size();
    figures.rate = all.size() / elapsed;
    figures.p50 = all.empty() ? 0 : all[all.size() / 2];
    // With 1000 samples, p50 is element 500 and p99 is element 990. The min keeps the index inside
    // the list when it is small.
    figures.p99 = all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * 99 / 100)];
    figures.bytes = sizes.empty() ? 0 : sizes[0];
    return figures;
}

// Reads the VmRSS line of /proc/self/status, in kB; std::stol skips the spaces after the colon.
// Returns 0 if the line is absent.
long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int clients = argc > 1 ? std::atoi(argv[1]) : 4;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 5;
    const int idle = argc > 3 ? std::atoi(argv[3]) : 2000;
    const int threads = argc > 4 ? std::atoi(argv[4]) : 2;

    // Each idle connection costs two descriptors in this process, one at the client end and one at
    // the server end, so the soft limit is raised to the hard limit.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);

    char pattern[] = "/tmp/bench-room-XXXXXX";
    // mkdtemp replaces the XXXXXX in pattern itself, so pattern then names the new folder.
    if (!mkdtemp(pattern)) return 1;
    const std::filesystem::path folder = pattern;
    int result = 0;
    {
        SqliteRoomStore store(folder);
        BenchRandom random;
        SystemRoomClock clock;
        RoomService service(store, random, clock,
                            [](const std::string&) { return std::make_unique<FieldEchoGame>(); });
        service.start();
        service.createDemo();
        HttpServer http([&service](const HttpRequest& request) { return service.handle(request); });
        // Port 0 lets the system pick the port, and the port in use comes back from listen.
        const unsigned short port = http.listen("127.0.0.1", 0);
        http.start(threads);

        // Each client is a registered player seated at a table of room 00114.
        std::vector<std::string> requests;
        // A single kept-alive connection carries all the setup requests, one after another.
        const int control = connectTo(port);
        std::string buffer;
        for (int i = 0; i < clients; ++i) {
            roundTrip(control,
                      "GET /QFX003-00114/Registration/RegNumber.asp?link=VWTQHLPNBZ3RMMXYD55KAF "
                      "HTTP/1.1\r\nHost: b\r\n\r\n",
                      buffer);
            // The registration reply's body starts with the player id, up to the first comma.
            const std::string body = buffer.substr(buffer.find("\r\n\r\n") + 4);
            const std::string id = body.substr(0, body.find(','));
            roundTrip(control,
                      "GET /QFX003-00114/gameplay/GregistBROW.asp?UbrowserID=" + id +
                          "&URT1=h&URT2=Rt59mQe&URT3=KKpw81K&URT4=Bench" + std::to_string(i) +
                          " HTTP/1.1\r\nHost: b\r\n\r\n",
                      buffer);
            const std::string query = "UbrowserID=" + id + "&UbrowserPN=Rt59mQe&UbrowserPP=KKpw81K";
            // The channel 3 push seats the player at table position 0 before its pull request is
            // kept for the measurement.
            roundTrip(control,
                      "GET /QFX003-00114/gameplay/UupdateCh3.asp?" + query +
                          "&URT1=0 HTTP/1.1\r\nHost: b\r\n\r\n",
                      buffer);
            requests.push_back("GET /QFX003-00114/gameplay/UplayerDN.asp?" + query +
                               " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        }
        close(control);

        std::printf("room server: %d threads, %d busy keep-alive clients, %d s per run\n", threads, clients,
                    seconds);
        const Figures alone = measure(port, requests, seconds);
        std::printf(
            "pulls alone:        %8.0f pulls/s  p50 %7.1f us  p99 %7.1f us  (%zu pulls, %zu bytes each)\n",
            alone.rate, alone.p50, alone.p99, alone.pulls, alone.bytes);

        std::vector<int> idleConnections;
        const long before = residentKilobytes();
        // Each idle connection is served once before it rests, so the server holds it as a
        // kept-alive connection.
        for (int i = 0; i < idle; ++i) {
            const int fd = connectTo(port);
            roundTrip(fd, "GET /QFX003-00114/secure/GateCheck.html HTTP/1.1\r\nHost: b\r\n\r\n", buffer);
            idleConnections.push_back(fd);
        }
        const long after = residentKilobytes();
        const Figures crowded = measure(port, requests, seconds);
        std::printf("pulls with %5d idle connections: %8.0f pulls/s  p50 %7.1f us  p99 %7.1f us\n", idle,
                    crowded.rate, crowded.p50, crowded.p99);
        // The difference covers both ends of every connection, since the server and the client
        // share this process.
        std::printf("memory for %d idle connections (server and client in one process): %ld KB\n", idle,
                    after - before);
        int alive = 0;
        // Every idle connection is asked once more; a closed one throws and is not counted, and
        // any loss makes the exit code 1.
        for (int fd : idleConnections) {
            try {
                roundTrip(fd, "GET /QFX003-00114/secure/GateCheck.html HTTP/1.1\r\nHost: b\r\n\r\n", buffer);
                ++alive;
            } catch (const std::exception&) {
            }
            close(fd);
        }
        std::printf("idle connections still served afterwards: %d of %d\n", alive, idle);
        if (alive != idle) result = 1;
        // The server stops inside the block, so its threads end before the service and store it
        // calls into are destroyed at the closing brace.
        http.stop();
    }
    // The folder is removed only after the store in it has been destroyed.
    std::filesystem::remove_all(folder);
    return result;
}
