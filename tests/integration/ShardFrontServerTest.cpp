#include "HandPlayRig.h"

#include "lobby/LobbyControls.h"
#include "lobby/LobbyRules.h"
#include "lobby/PasswordFile.h"
#include "lobby/PlayerProgram.h"
#include "lobby/RegistrationWindow.h"
#include "lobby/RoomKeyFile.h"
#include "platform/CurlConnection.h"
#include "protocol/ReplyText.h"
#include "table/link/SeatedPlayers.h"

#include "support/NginxProcess.h"
#include "support/RecordingEnvironment.h"
#include "support/RoomServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace vantor {
namespace {

using namespace std::chrono_literals;

// A reply with its status, which the program's own connection does not show.
struct Reply
{
    long status = 0;
    std::string body;
};

Reply get(const std::string& url)
{
    Reply reply;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 10000L);
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* body) {
            static_cast<std::string*>(body)->append(data, size * count);
            return size * count;
        });
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_easy_cleanup(curl);
    return reply;
}

std::string credentials(const test::RegisteredPlayer& player)
{
    return test::RoomServer::credentials(player);
}

// A room shared over three VantorRoom servers behind nginx on 127.0.0.1, all from the real programs and
// scripts: A owns the demo block 00113 (computer players at its practice table), B the block 00117 and C
// the blocks 00121 and 00125. The shard map names each server's data folder, so the rooms of B and C are
// created with "VantorRoom admin --shard-map"; scripts/shard-front writes the front's configuration.
// Player programs reach every room only through the front: IP address and port of nginx, "/QFX003-" and
// the room code.
class ShardFrontServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (test::nginxProgram().empty())
            GTEST_SKIP()
                << "nginx is not installed (scripts/deps installs it): the shard front is not tested";
        shardA = std::make_unique<test::RoomServer>(
            true, std::vector<std::string>{"--pace", "fast", "--room-blocks", "00113", "--trusted-proxies",
                                           "127.0.0.1"});
        shardB = std::make_unique<test::RoomServer>(
            false, std::vector<std::string>{"--pace", "fast", "--room-blocks", "00117", "--trusted-proxies",
                                            "127.0.0.1"});
        shardC = std::make_unique<test::RoomServer>(
            false, std::vector<std::string>{"--pace", "fast", "--room-blocks", "00121-00128",
                                            "--trusted-proxies", "127.0.0.1"});
        const auto line = [](const char* blocks, const test::RoomServer& server) {
            return std::string(blocks) + "  127.0.0.1:" + std::to_string(server.port()) + "  " +
                   server.dataFolder().string() + "\n";
        };
        work.write("shards.txt", "# ROOM BLOCKS  HOST:PORT  DATA FOLDER\n" + line("00113", *shardA) +
                                     line("00117", *shardB) + line("00121-00128", *shardC));
        for (const char* code : {"00117", "00121", "00125"}) {
            const test::AdminOutput created = admin({"create-room", code});
            ASSERT_EQ(created.exitCode, 0) << created.output;
        }

        frontPort = test::freeTcpPort();
        setenv("VANTOR_ROOM", VANTOR_ROOM_EXE, 1);
        const test::AdminOutput written =
            test::runProgram({"/bin/bash", std::string(VANTOR_SOURCE_DIR) + "/scripts/shard-front",
                              (work / "shards.txt").string(), (work / "front.conf").string(), "--listen",
                              "127.0.0.1:" + std::to_string(frontPort)});
        ASSERT_EQ(written.exitCode, 0) << written.output;
        front = std::make_unique<test::NginxProcess>(work / "front.conf", frontPort);
    }

    test::AdminOutput admin(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(),
                         {VANTOR_ROOM_EXE, "admin", "--shard-map", (work / "shards.txt").string()});
        return test::runProgram(arguments);
    }

    std::string frontAddress() const { return "127.0.0.1:" + std::to_string(frontPort); }
    std::string frontHost(const std::string& code) const { return frontAddress() + "/QFX003-" + code; }
    std::string frontUrl(const std::string& code, const std::string& page) const
    {
        return "http://" + frontHost(code) + page;
    }

    // The player's table record as the front serves it, cut into fields; empty when refused.
    std::vector<std::string> pull(const test::RegisteredPlayer& player, const std::string& code) const
    {
        CurlConnection connection(10s);
        return reply::splitFields(
            connection.getText(frontUrl(code, "/gameplay/UplayerDN.asp?" + credentials(player))));
    }

    test::TempFolder work;
    std::unique_ptr<test::RoomServer> shardA;
    std::unique_ptr<test::RoomServer> shardB;
    std::unique_ptr<test::RoomServer> shardC;
    int frontPort = 0;
    std::unique_ptr<test::NginxProcess> front;
};

class NoHandOver final : public RegistrationHandOver
{
public:
    void addPullFailure() override {}
    void showLobbyAsNewPlayer() override {}
};

// The program's registration window, invited to the first room of B's block through the front, registers
// in the four rooms of the block; the account lives in B alone. The program's lobby then lists B's tables,
// seats the player at B's practice table, and the multi-room check over the four rooms, sent through the
// front, refuses a second seat.
TEST_F(ShardFrontServerTest, RegistrationLobbyAndMultiRoomCheckWorkThroughTheFront)
{
    test::TempFolder folder;
    ProgramFolder programFolder(folder.path());
    folder.write("TRVXuniverse.txt", frontHost("00117") + "\r\n");
    {
        CurlConnection connection(20s);
        test::RecordingMessages messages;
        test::RecordingProgramControl program;
        ProgramSettings settings;
        NoHandOver handOver;
        RegistrationWindow window(programFolder, connection, messages, program, settings, handOver);
        window.load({0, "", "Sharded"});
        ASSERT_EQ(window.outcome(), RegistrationWindow::Outcome::Registered) << front->errorLog();
    }
    const auto key = roomkeyfile::read(folder / "Rm-PtoP-QFX003-00117-0.keys");
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->roomHost, frontHost("00117"));
    const test::RegisteredPlayer player{key->playerId, key->browserPN, key->browserPP};
    for (const std::string code : {"00117", "00118", "00119", "00120"}) {
        const auto fields = pull(player, code);
        ASSERT_GT(fields.size(), 19u) << code;
        EXPECT_EQ(fields[1], player.id) << code;
        EXPECT_EQ(fields[19], "Sharded") << code;
    }
    // Each server keeps its own players: only B knows this one.
    EXPECT_NE(admin({"--room", "00117", "list-players"}).output.find("Sharded"), std::string::npos);
    EXPECT_EQ(admin({"--room", "00113", "list-players"}).output.find("Sharded"), std::string::npos);
    EXPECT_EQ(admin({"--room", "00121", "list-players"}).output.find("Sharded"), std::string::npos);

    const std::string password = "Front door 8";
    ASSERT_FALSE(PasswordFile(programFolder).write(password).empty());
    test::RecordingMessages messages;
    test::RecordingProgramControl control;
    PlayerProgram program(
        folder.path(), [](ConnectionName) { return std::make_unique<CurlConnection>(20s); }, messages,
        control);
    program.start();
    ASSERT_NE(program.tableWindow(), nullptr);
    LobbyWindow& lobby = program.lobbyWindow();
    lobby.model()[lobbyctl::PasswordBox].text = password;
    lobby.changed(lobbyctl::PasswordBox);
    TableWindow& table = *program.tableWindow();
    table.state().TickCount = std::max(0, table.state().PullInterval - 1);
    table.tick().onTimer();
    EXPECT_EQ(table.record()[field::Nickname], "Sharded");
    EXPECT_TRUE(lobby.model()[lobbyctl::TableListPanel].visible);
    EXPECT_FALSE(lobby.model()[lobbyctl::row(0)].text.empty()); // the overview of B's rooms came through

    lobby.click(lobbyctl::row(0)); // the practice table of 00117
    lobby.click(lobbyctl::TakeSeat);
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    ASSERT_TRUE(table.form().visible);
    EXPECT_EQ(table.link().login().KeyHost, frontHost("00117"));
    CurlConnection connection(20s);
    EXPECT_TRUE(lobbyrules::alreadyPlaying(multiRoomCheck(connection, table.link().login())));
    const auto seated = seatedplayers::fetch(connection, frontHost("00117"), 1);
    ASSERT_TRUE(seated.has_value());
    EXPECT_NE(std::find(seated->begin(), seated->end(), "00 Sharded"), seated->end());

    // A second seat in the four rooms (the practice table of 00118) is refused by the multi-room check.
    lobby.click(lobbyctl::row(3));
    lobby.click(lobbyctl::TakeSeat);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Your already seated at a table in this room, select another room.");
    EXPECT_EQ(table.record()[field::TablePosition], "0");
}

// An invitation to a room inside a block (00115) would register in 00115 to 00118, two of them in B's
// block: B does not know the player number that A handed out and refuses, so the program reports the
// failure and keeps no key; no account is split between two servers.
TEST_F(ShardFrontServerTest, AnInvitationStraddlingTwoBlocksKeepsNoKey)
{
    test::TempFolder folder;
    ProgramFolder programFolder(folder.path());
    folder.write("TRVXuniverse.txt", frontHost("00115") + "\r\n");
    CurlConnection connection(20s);
    test::RecordingMessages messages;
    test::RecordingProgramControl program;
    ProgramSettings settings;
    NoHandOver handOver;
    RegistrationWindow window(programFolder, connection, messages, program, settings, handOver);
    window.load({0, "", "Straddler"});
    EXPECT_EQ(window.outcome(), RegistrationWindow::Outcome::RegisterFailed);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(programFolder.list("*.keys").empty());
    EXPECT_EQ(admin({"--room", "00117", "list-players"}).output.find("Straddler"), std::string::npos);
}

// The program's table window at the practice table of 00113, with the computer players of A, plays through
// the front: it is dealt into a hand and follows it to the showdown.
TEST_F(ShardFrontServerTest, HandsArePlayedAtAPracticeTableThroughTheFront)
{
    const test::RegisteredPlayer player = test::registerPlayerAt(frontAddress(), "00113", "Dealt");
    test::TempFolder folder;
    for (const char* sound : {"card_shuffle.wma", "half_bet.wma", "check.wma", "fold.wma"})
        folder.write(std::string("sounds/") + sound, "wma");
    CurlConnection pullInner(10s);
    CurlConnection pushInner(10s);
    CurlConnection lobby(10s);
    test::WatchedPull pull(pullInner);
    test::WatchedPush push(pushInner, pull, false);
    test::RecordingSounds sounds(pull);
    TableWindow window(pull, push, lobby, sounds, ProgramFolder(folder.path()));
    window.link().setLogin(LoginValues::fromKey(player.id, player.pn, player.pp, frontHost("00113")));
    window.load();
    window.link().DataPull();
    window.record().set(field::TablePosition, "0");
    window.link().DataPush(channel::TablePosition);
    window.state().SeatedFlag = 1;
    window.state().PullInterval = 1;
    window.DataLogIN();

    TableTimers& timers = window.timers();
    bool dealtIn = false;
    bool showdown = false;
    int seen = 0;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!showdown && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
        timers.DealTimer.tick();
        timers.BetClockTimer.tick();
        timers.ShowdownTimer.tick();
        timers.Timer6.tick();
        timers.Timer3.tick();
        if (pull.pulls == seen || pull.last.size() < 250) continue;
        seen = pull.pulls;
        const std::string& command = pull.last[field::HandCommand];
        const std::string& own = pull.last[field::OwnSeat];
        if (!dealtIn && command == "1" && own.size() == 1 && pull.last[165].find(own) != std::string::npos)
            dealtIn = true;
        if (dealtIn && command == "5") showdown = true;
    }
    EXPECT_TRUE(dealtIn) << "never dealt in after " << pull.pulls << " pulls through the front";
    EXPECT_TRUE(showdown) << "no showdown after " << pull.pulls << " pulls through the front";
    EXPECT_GT(pull.pulls, 0);
    for (const auto& reply : push.actionReplies)
        EXPECT_NE(reply.find("DONE UL"), std::string::npos);
}

// Killing B: the front answers B's rooms with its plain 502 message, while A's and C's rooms go on
// answering pulls and registrations; a room no server owns gets the front's 404; a server reached around
// the front refuses a room of another server with 421. B started again on its port serves its rooms
// again without touching the front.
TEST_F(ShardFrontServerTest, KillingOneRoomServerAffectsOnlyItsRooms)
{
    const test::RegisteredPlayer alpha = test::registerPlayerAt(frontAddress(), "00113", "Alpha");
    const test::RegisteredPlayer beta = test::registerPlayerAt(frontAddress(), "00117", "Beta");
    const test::RegisteredPlayer gamma = test::registerPlayerAt(frontAddress(), "00121", "Gamma");
    ASSERT_FALSE(pull(beta, "00117").empty());

    shardB->kill();
    for (const std::string code : {"00117", "00118", "00119", "00120"}) {
        const Reply reply = get(frontUrl(code, "/secure/GateCheck.html"));
        EXPECT_EQ(reply.status, 502) << code;
        EXPECT_EQ(reply.body, "The room server of this room does not answer.\n") << code;
    }
    EXPECT_TRUE(pull(beta, "00117").empty());
    for (const std::string code : {"00113", "00114", "00115", "00116"}) {
        const auto fields = pull(alpha, code);
        ASSERT_GT(fields.size(), 1u) << code;
        EXPECT_EQ(fields[1], alpha.id) << code;
    }
    for (const std::string code : {"00121", "00122", "00123", "00124"}) {
        const auto fields = pull(gamma, code);
        ASSERT_GT(fields.size(), 1u) << code;
        EXPECT_EQ(fields[1], gamma.id) << code;
    }
    const test::RegisteredPlayer delta = test::registerPlayerAt(frontAddress(), "00125", "Delta");
    EXPECT_EQ(pull(delta, "00128").at(1), delta.id);

    const Reply nobody = get(frontUrl("00129", "/secure/GateCheck.html"));
    EXPECT_EQ(nobody.status, 404);
    EXPECT_EQ(nobody.body, "No room server serves this room.\n");
    const Reply around =
        get("http://127.0.0.1:" + std::to_string(shardA->port()) + "/QFX003-00121/secure/GateCheck.html");
    EXPECT_EQ(around.status, 421);
    EXPECT_NE(around.body.find("room 00121 is not served by this room server (it serves rooms 00113-00116)"),
              std::string::npos)
        << around.body;

    shardB->restart();
    const auto back = pull(beta, "00120");
    ASSERT_GT(back.size(), 1u);
    EXPECT_EQ(back[1], beta.id);
}

} // namespace
} // namespace vantor
