/*
 * End-to-end tests against a room server process started by the test::RoomServer helper. Each test
 * registers players, sends requests over CurlConnection and splits the pipe-separated replies with
 * reply::splitFields, indexing them by the protocol field constants. Admin commands go through
 * server.admin, which hands them to the running server or runs them on the store when no server
 * runs. kill, stop and restart check what the store keeps across the end of the process.
 */
#include "support/RoomServer.h"

#include "platform/CurlConnection.h"
#include "platform/Text.h"
#include "protocol/RecordFields.h"
#include "protocol/ReplyText.h"

#include <gtest/gtest.h>

#include <thread>

namespace vantor {
namespace {

using test::RegisteredPlayer;
using test::RoomServer;

// The demo gives newcomers a starting balance; the balance tests count from nothing.
const std::vector<std::string> NoStartingBalance{"--starting-balance", "0"};

TEST(RoomServerEndToEnd, RegisteredPlayerPullsARecordOverOneKeptAliveConnection)
{
    RoomServer server(true, NoStartingBalance);
    const RegisteredPlayer player = server.registerPlayer("00113", "Ann & Bob #1");
    CurlConnection connection(std::chrono::seconds(20));
    const std::string pull =
        server.url("00113", "/gameplay/UplayerDN.asp?" + RoomServer::credentials(player));
    // Three pulls on one connection; each reply must reach at least the ServerClock field before
    // any field is read by index.
    for (int i = 0; i < 3; ++i) {
        const std::string reply = connection.getText(pull);
        ASSERT_GE(reply.size(), 1000u);
        const auto record = reply::splitFields(reply);
        ASSERT_GT(record.size(), static_cast<std::size_t>(field::ServerClock));
        EXPECT_EQ(record[field::PlayerId], player.id);
        EXPECT_EQ(record[field::Nickname], "Ann & Bob #1");
        EXPECT_EQ(record[field::Balance], "0");
    }
    // One opened connection for all three pulls shows the server kept it alive between replies.
    EXPECT_EQ(connection.connectionsOpened(), 1);

    // The same id with a wrong credential gets an empty reply.
    RegisteredPlayer wrong = player;
    // Only pp changes while the id stays a real one, so the empty reply comes from the credential
    // check and not from an unknown id.
    wrong.pp = "KKpw81k";
    EXPECT_EQ(
        connection.getText(server.url("00113", "/gameplay/UplayerDN.asp?" + RoomServer::credentials(wrong))),
        "");
}

TEST(RoomServerEndToEnd, CashSeatMovesTheBuyInAndOfflineNoticeReturnsIt)
{
    RoomServer server(true, NoStartingBalance);
    const RegisteredPlayer player = server.registerPlayer("00113", "Cara");
    // Admin commands name an account by the first six characters of its player id.
    const std::string prefix = player.id.substr(0, 6);
    ASSERT_EQ(server.admin({"credit", prefix, "700"}).exitCode, 0);
    CurlConnection connection(std::chrono::seconds(20));
    const std::string query = RoomServer::credentials(player);
    // The push on channel 3 with URT1=1 seats the player at table 1 of room 00114; "DONE UL" in
    // the reply means the seat was taken.
    EXPECT_NE(connection.getText(server.url("00114", "/gameplay/UupdateCh3.asp?" + query + "&URT1=1"))
                  .find("DONE UL"),
              std::string::npos);
    auto record =
        reply::splitFields(connection.getText(server.url("00114", "/gameplay/UplayerDN.asp?" + query)));
    ASSERT_GT(record.size(), static_cast<std::size_t>(field::Balance));
    EXPECT_EQ(record[field::Balance], "200"); // 500 of 700 went to the table (its maximum buy-in)
    // Twelve slots, three tables for each of four rooms counted from the asking room: 00114 is one
    // room on from 00113, table 1, so slot 1*3+1 = 4, the fifth, is set.
    EXPECT_EQ(connection.getText(
                  server.url("00113", "/secure/multiroomchk.asp?keyword=multicheck&PlayerID=" + player.id)),
              "0|0|0|0|1|0|0|0|0|0|0|0|");
    // The seated players of table 1 in 00114 are listed by nickname, each followed by "|".
    EXPECT_EQ(connection.getText(server.url("00114", "/gameplay/UupdatePullNN.asp?URT1=1")), "Cara|");

    connection.getText(
        server.url("00114", "/gameplay/UupdateOL.asp?" + query + "&URT1=0&URT2=0&URT3=0&URT4=0"));
    // The chips come back once the table lets the player go (at once when no hand is in play).
    std::string balance;
    // Up to 100 polls 100 ms apart, about ten seconds, for the table to release the player and the
    // 700 to be back on the balance.
    for (int i = 0; i < 100 && balance != "700"; ++i) {
        record =
            reply::splitFields(connection.getText(server.url("00114", "/gameplay/UplayerDN.asp?" + query)));
        // A short reply reads as an empty balance instead of indexing past the end of the record.
        balance = record.size() > field::Balance ? record[field::Balance] : "";
        if (balance != "700") std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(balance, "700");
}

TEST(RoomServerEndToEnd, KilledServerReturnsTableStacksToBalancesOnRestart)
{
    RoomServer server(true, NoStartingBalance);
    const RegisteredPlayer player = server.registerPlayer("00113", "Dan");
    const std::string prefix = player.id.substr(0, 6);
    ASSERT_EQ(server.admin({"credit", prefix, "300"}).exitCode, 0);
    CurlConnection connection(std::chrono::seconds(20));
    const std::string query = RoomServer::credentials(player);
    // The credit goes to the table, so the balance of 0 below shows the whole 300 now sits in the
    // table stack.
    connection.getText(server.url("00113", "/gameplay/UupdateCh3.asp?" + query + "&URT1=1"));
    auto record =
        reply::splitFields(connection.getText(server.url("00113", "/gameplay/UplayerDN.asp?" + query)));
    ASSERT_GT(record.size(), static_cast<std::size_t>(field::Balance));
    ASSERT_EQ(record[field::Balance], "0");

    // kill ends the process without a clean stop; the restarted server must find the stack in the
    // store and put it back on the balance, and keep the nickname.
    server.kill();
    server.restart();
    // A new connection, since the one before belonged to the killed process.
    CurlConnection again(std::chrono::seconds(20));
    record = reply::splitFields(again.getText(server.url("00113", "/gameplay/UplayerDN.asp?" + query)));
    ASSERT_GT(record.size(), static_cast<std::size_t>(field::Balance));
    EXPECT_EQ(record[field::Balance], "300");
    EXPECT_EQ(record[field::Nickname], "Dan");
}

TEST(RoomServerEndToEnd, StopsCleanlyAndAdminWorksWithAndWithoutTheServer)
{
    RoomServer server(true, NoStartingBalance);
    const RegisteredPlayer player = server.registerPlayer("00113", "Eve");
    const std::string prefix = player.id.substr(0, 6);
    ASSERT_EQ(server.admin({"credit", prefix, "40"}).exitCode, 0); // handed to the running server
    EXPECT_EQ(server.stop(), 0);                                   // SIGTERM: exit code 0
    const auto offline = server.admin({"credit", prefix, "2"});    // no server: run on the store
    EXPECT_EQ(offline.exitCode, 0) << offline.output;
    // The offline credit prints the new balance: 40 handed to the server before the stop, plus 2.
    EXPECT_NE(offline.output.find("balance 42"), std::string::npos) << offline.output;
    server.restart();
    CurlConnection connection(std::chrono::seconds(20));
    const auto record = reply::splitFields(connection.getText(
        server.url("00113", "/gameplay/UplayerDN.asp?" + RoomServer::credentials(player))));
    ASSERT_GT(record.size(), static_cast<std::size_t>(field::Balance));
    EXPECT_EQ(record[field::Balance], "42");
    // list-players shows each account as its six-character prefix, two spaces and the balance.
    const auto listed = server.admin({"list-players"});
    EXPECT_NE(listed.output.find(prefix + "  42"), std::string::npos) << listed.output;
    EXPECT_EQ(listed.output.find(player.id), std::string::npos); // the full id is never kept
}

TEST(RoomServerEndToEnd, UnknownPagesAndBrokenRequestsAreRefused)
{
    RoomServer server;
    CurlConnection connection(std::chrono::seconds(20));
    // An unknown page and an unknown room both get an empty body; the gate check of a real room
    // begins with its code, and the lobby at the root is an HTML page.
    EXPECT_EQ(connection.getText(server.url("00113", "/gameplay/Nothing.asp")), "");
    EXPECT_EQ(connection.getText(server.url("00999", "/secure/GateCheck.html")), "");
    EXPECT_EQ(connection.getText(server.url("00113", "/secure/GateCheck.html")).substr(0, 5), "00113");
    EXPECT_NE(connection.getText(server.rootUrl("/VNlobby/")).find("<html"), std::string::npos);
}

TEST(RoomServerEndToEnd, AdminRefusesBadArgumentsWithNonZeroExit)
{
    RoomServer server;
    // Crediting a prefix that has no account fails, and a room code containing letters is refused.
    EXPECT_NE(server.admin({"credit", "123456", "10"}).exitCode, 0);
    EXPECT_NE(server.admin({"create-room", "12ab5"}).exitCode, 0);
    const auto created = server.admin({"create-room", "99999"});
    EXPECT_EQ(created.exitCode, 0) << created.output;
    CurlConnection connection(std::chrono::seconds(20));
    // Creating room 99999 also makes the rooms after it, so 100000 exists: room codes go past five
    // digits.
    EXPECT_EQ(connection.getText(server.url("100000", "/secure/GateCheck.html")).substr(0, 6), "100000");
}

} // namespace
} // namespace vantor
