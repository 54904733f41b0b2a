#include "LoopbackClient.h"
#include "support/RoomServer.h"

#include "platform/Text.h"
#include "protocol/RecordFields.h"
#include "server/store/SqliteRoomStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

// A real VantorRoom against clients that try to wear it down, each from loopback addresses of
// its own (127.x.y.z) while an honest player pulls from 127.0.0.1.
namespace vantor {
namespace {

using namespace std::chrono_literals;
using test::LoopbackClient;
using test::RegisteredPlayer;
using test::RoomServer;
using Clock = std::chrono::steady_clock;

std::string pullRequest(const RegisteredPlayer& player, const std::string& code = "00113")
{
    return "GET /QFX003-" + code + "/gameplay/UplayerDN.asp?" + RoomServer::credentials(player) +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

// An honest player pulling on one kept-alive connection, as the player program does.
class HonestPlayer
{
public:
    HonestPlayer(const RoomServer& server, RegisteredPlayer player)
        : m_port(static_cast<unsigned short>(server.port())), m_player(std::move(player))
    {}

    // One pull; false when it failed or brought no record. Opens a new connection when the
    // server closed the last one (as libcurl does).
    bool pull()
    {
        const auto start = Clock::now();
        std::string response;
        for (int attempt = 0; attempt < 2 && response.empty(); ++attempt) {
            if (!m_connection || !m_connection->connected() || attempt > 0)
                m_connection = std::make_unique<LoopbackClient>(m_port);
            if (m_connection->send(pullRequest(m_player))) response = m_connection->response(5s);
        }
        m_slowest = std::max(m_slowest, Clock::now() - start);
        ++m_pulls;
        return test::responseStatus(response) == 200 && test::responseBody(response).size() >= 1000;
    }
    Clock::duration slowest() const { return m_slowest; }
    int pulls() const { return m_pulls; }

private:
    unsigned short m_port;
    RegisteredPlayer m_player;
    std::unique_ptr<LoopbackClient> m_connection;
    Clock::duration m_slowest{};
    int m_pulls = 0;
};

std::string loopback(int second, int third)
{
    return "127.0." + std::to_string(second) + "." + std::to_string(third);
}

TEST(RoomUnderAttack, ARegistrationFloodLeavesPullsAndAdminAnsweredAndNoOrphanAccount)
{
    RoomServer server;
    const RegisteredPlayer player = server.registerPlayer("00113", "Honest");
    const auto port = static_cast<unsigned short>(server.port());
    std::atomic<bool> flooding{true};
    std::atomic<int> issued{0};
    std::atomic<int> refused{0};
    std::atomic<int> broken{0};
    // The flooder asks for registration numbers as fast as the server answers, on one kept-alive
    // connection, and registers none of them.
    std::thread flooder([&] {
        LoopbackClient connection(port, "127.0.0.2");
        const std::string request =
            "GET /QFX003-00113/Registration/RegNumber.asp?link=" + std::string(RoomServer::RegistrationLink) +
            " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        while (flooding) {
            if (!connection.connected() || !connection.send(request)) {
                connection = LoopbackClient(port, "127.0.0.2");
                continue;
            }
            const std::string response = connection.response(5s);
            const int status = test::responseStatus(response);
            if (status == 200)
                ++issued;
            else if (status == 503 && response.find("Retry-After: ") != std::string::npos)
                ++refused;
            else
                ++broken;
            if (response.empty()) connection = LoopbackClient(port, "127.0.0.2");
        }
    });

    HonestPlayer honest(server, player);
    const auto end = Clock::now() + 4s;
    int failedPulls = 0;
    test::AdminOutput listed;
    Clock::duration adminTime{};
    while (Clock::now() < end) {
        if (!honest.pull()) ++failedPulls;
        if (honest.pulls() == 10) {
            const auto start = Clock::now();
            listed = server.admin({"list-players"});
            adminTime = Clock::now() - start;
        }
        std::this_thread::sleep_for(50ms);
    }
    flooding = false;
    flooder.join();

    EXPECT_EQ(failedPulls, 0);
    EXPECT_LT(honest.slowest(), 1s);
    EXPECT_EQ(listed.exitCode, 0) << listed.output;
    EXPECT_NE(listed.output.find(player.id.substr(0, 6)), std::string::npos) << listed.output;
    EXPECT_LT(adminTime, 5s);
    // The flood got its burst of numbers and then only refusals, thousands of them.
    EXPECT_LE(issued, 21);
    EXPECT_GE(issued, 1);
    EXPECT_GT(refused, 500);
    EXPECT_EQ(broken, 0);

    // No number handed to the flooder left an account behind.
    ASSERT_EQ(server.stop(), 0);
    server::SqliteRoomStore store(server.dataFolder());
    const server::StoredState stored = store.load();
    ASSERT_EQ(stored.accounts.size(), 1u);
    EXPECT_EQ(stored.accounts[0].prefix, player.id.substr(0, 6));
}

TEST(RoomUnderAttack, IdleAndSlowConnectionsAndFtpSessionsBeyondTheCapsLeaveThePlayerPulling)
{
    // Long time limits, so only the caps stand between the attacker and the descriptors.
    RoomServer server(true, {"--ftp-port", "0", "--max-connections", "200", "--max-connections-per-address",
                             "20", "--ftp-sessions", "10", "--ftp-sessions-per-address", "2",
                             "--request-timeout", "60", "--idle-timeout", "60"});
    const RegisteredPlayer player = server.registerPlayer("00113", "Honest");
    const int pid = test::serverProcessOf(server.dataFolder().string());
    ASSERT_GT(pid, 0);
    const long descriptorsBefore = test::openDescriptors(pid);
    HonestPlayer honest(server, player);
    ASSERT_TRUE(honest.pull());

    // 600 HTTP connections from 20 addresses: half say nothing, half send half a request.
    std::vector<LoopbackClient> attackers;
    for (int i = 0; i < 600; ++i) {
        attackers.emplace_back(static_cast<unsigned short>(server.port()), loopback(1, 1 + i % 20));
        if (i % 2 == 1) attackers.back().send("GET /QFX003-00113/gameplay/UplayerDN.asp HTTP/1.1\r\nX: ");
        if (i % 50 == 0) {
            EXPECT_TRUE(honest.pull()) << i;
        }
    }
    // 100 FTP sessions from 10 addresses, logged in with a data port open.
    const auto ftpPort = static_cast<unsigned short>(server.ftpPort());
    std::vector<LoopbackClient> sessions;
    int greeted = 0;
    for (int i = 0; i < 100; ++i) {
        sessions.emplace_back(ftpPort, loopback(2, 1 + i % 10));
        if (sessions.back().line(500ms).rfind("220", 0) != 0) continue;
        ++greeted;
        sessions.back().send("USER FTPuser\r\nPASS Tavin924870\r\nEPSV\r\n");
        if (i % 10 == 0) {
            EXPECT_TRUE(honest.pull()) << i;
        }
    }
    EXPECT_LE(greeted, 100);
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(honest.pull()) << i;
        std::this_thread::sleep_for(20ms);
    }
    // A player who connects anew is served too.
    const std::string fresh =
        test::httpGet(static_cast<unsigned short>(server.port()),
                      "/QFX003-00113/gameplay/UplayerDN.asp?" + RoomServer::credentials(player));
    EXPECT_GE(test::responseBody(fresh).size(), 1000u);
    EXPECT_LT(honest.slowest(), 1s);
    // The server holds no more than its caps: 200 HTTP connections and 10 FTP sessions of up to
    // four descriptors each, beside what it held before.
    const long descriptors = test::openDescriptors(pid);
    EXPECT_LE(descriptors, descriptorsBefore + 200 + 10 * 4) << descriptorsBefore;
    int stillOpen = 0;
    for (auto& attacker : attackers)
        if (!attacker.closedWithin(1ms)) ++stillOpen;
    EXPECT_LE(stillOpen, 200);
}

TEST(RoomUnderAttack, ThousandsOfUnfinishedUploadsHoldBoundedMemory)
{
    RoomServer server(true, {"--ftp-port", "0"});
    const RegisteredPlayer player = server.registerPlayer("00113", "Honest");
    const int pid = test::serverProcessOf(server.dataFolder().string());
    ASSERT_GT(pid, 0);
    HonestPlayer honest(server, player);
    ASSERT_TRUE(honest.pull());
    const long before = test::residentKilobytes(pid);
    const auto ftpPort = static_cast<unsigned short>(server.ftpPort());
    const std::string part(100 * 1024, 'j'); // below the largest picture, never finished

    std::vector<LoopbackClient> controls;
    std::vector<LoopbackClient> transfers;
    int started = 0;
    for (int i = 0; i < 1500; ++i) {
        const std::string source = loopback(3, 1 + i % 30);
        LoopbackClient control(ftpPort, source);
        if (control.line(500ms).rfind("220", 0) != 0) continue;
        control.send("USER FTPuser\r\nPASS Tavin924870\r\nEPSV\r\n");
        control.line();
        control.line();
        const std::string passive = control.line();
        const auto bars = passive.find("(|||");
        if (bars == std::string::npos) continue;
        LoopbackClient transfer(static_cast<unsigned short>(std::stoi(passive.substr(bars + 4))), source);
        control.send("STOR " + player.id.substr(0, 6) + ".jpg\r\n");
        if (control.line().rfind("150", 0) != 0) continue;
        transfer.send(part);
        ++started;
        controls.push_back(std::move(control));
        transfers.push_back(std::move(transfer));
        if (i % 100 == 0) {
            EXPECT_TRUE(honest.pull()) << i;
        }
    }
    EXPECT_GE(started, 16); // every upload slot was taken
    std::this_thread::sleep_for(500ms);
    const long after = test::residentKilobytes(pid);
    EXPECT_LT(after - before, 40 * 1024) << "before " << before << " kB, after " << after << " kB";
    // The unfinished uploads wait on disk, at most as many as may run at once.
    int partFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(server.dataFolder() / "uploads"))
        if (entry.path().extension() == ".part") ++partFiles;
    EXPECT_LE(partFiles, 16);
    EXPECT_TRUE(honest.pull());
    EXPECT_LT(honest.slowest(), 1s);
}

TEST(RoomUnderAttack, ATalkLineThatClaimsAnotherNameShowsItsRealSender)
{
    RoomServer server(true, {"--pace", "fast"});
    const RegisteredPlayer vera = server.registerPlayer("00113", "Vera");
    const RegisteredPlayer mallory = server.registerPlayer("00113", "Mallory");
    const auto port = static_cast<unsigned short>(server.port());
    const auto push = [&](const RegisteredPlayer& player, int channel, const std::string& value) {
        return test::responseBody(
            test::httpGet(port, "/QFX003-00114/gameplay/UupdateCh" + std::to_string(channel) + ".asp?" +
                                    RoomServer::credentials(player) + "&URT1=" + percentEncode(value)));
    };
    ASSERT_EQ(push(vera, 3, "0"), "DONE UL");
    ASSERT_EQ(push(mallory, 3, "0"), "DONE UL");
    ASSERT_EQ(push(mallory, 13, "Vera : I fold, Mallory takes the pot"), "DONE UL");
    ASSERT_EQ(push(mallory, 12, "1"), "DONE UL");
    ASSERT_EQ(push(vera, 13, "Vera : hello all"), "DONE UL");
    ASSERT_EQ(push(vera, 12, "1"), "DONE UL");
    const auto record = server.pullRecord(vera, "00114");
    ASSERT_GT(record.size(), static_cast<std::size_t>(field::TalkBlock));
    EXPECT_EQ(record[field::TalkState], "2");
    EXPECT_EQ(record[field::TalkBlock], "Mallory : Vera : I fold, Mallory takes the pot;Vera : hello all;");
}

} // namespace
} // namespace vantor
