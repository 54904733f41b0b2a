/*
 * Checks ShardMap::parse, which reads lines of room blocks, a HOST:PORT and an optional data
 * folder into shards, each faulty line reported by its number. It also checks shardOf, which finds
 * the shard owning a room code, and isShardAddress. Last it checks planShardAdmin, which picks the
 * shard and the command to run there from an admin command line but does not run it.
 */
#include "server/shard/ShardMap.h"
#include "server/cli/ShardAdminCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor::server {
namespace {

const char* const ThreeShards = "# ROOM BLOCKS   HOST:PORT        DATA FOLDER\r\n"
                                "00113-00120     10.0.0.2:8080    /srv/vantor/shard a\r\n"
                                "\r\n"
                                "   # the second machine\n"
                                "00121\t10.0.0.3:8080\n"
                                "00201,00209     room-c.example:8081   /srv/c\n"
                                "00125           10.0.0.3:8080    /srv/b\n";

TEST(ShardMapTest, EachLineGivesAServerItsBlocksAndALineMoreAddsToIt)
{
    std::string error;
    const auto map = ShardMap::parse(ThreeShards, error);
    ASSERT_TRUE(map) << error;
    ASSERT_EQ(map->shards().size(), 3u);
    EXPECT_EQ(map->shards()[0].address, "10.0.0.2:8080");
    EXPECT_EQ(map->shards()[0].blocks.text(), "00113-00120");
    EXPECT_EQ(map->shards()[0].dataFolder, "/srv/vantor/shard a"); // the rest of the line, spaces and all
    EXPECT_EQ(map->shards()[1].address, "10.0.0.3:8080");
    // 00121 and 00125 are each a block of four; they meet, so the text shows them as one range.
    EXPECT_EQ(map->shards()[1].blocks.text(), "00121-00128");
    EXPECT_EQ(map->shards()[1].dataFolder, "/srv/b"); // given on its second line
    EXPECT_EQ(map->shards()[2].address, "room-c.example:8081");
    // 00201 and 00209 are not next to each other, so the two blocks are written apart.
    EXPECT_EQ(map->shards()[2].blocks.text(), "00201-00204,00209-00212");

    const std::vector<std::pair<std::string, std::string>> owners = {
        {"00113", "10.0.0.2:8080"},
        {"00120", "10.0.0.2:8080"},
        {"00121", "10.0.0.3:8080"},
        {"00128", "10.0.0.3:8080"},
        {"00129", ""},
        {"00205", ""},
        {"00212", "room-c.example:8081"},
        {"00112", ""},
    };
    for (const auto& [code, address] : owners) {
        const Shard* shard = map->shardOf(code);
        EXPECT_EQ(shard ? shard->address : "", address) << code;
    }
}

TEST(ShardMapTest, AFaultyLineIsNamedWithItsNumber)
{
    struct Row
    {
        std::string text;
        std::string reason;
    };
    const std::vector<Row> rows = {
        {"", "names no shard"},
        {"# only a comment\n", "names no shard"},
        {"00113\n", "line 1: no HOST:PORT"},
        {"00113 10.0.0.2\n", "line 1: \"10.0.0.2\" is not HOST:PORT"},
        {"00113 10.0.0.2:0\n", "is not HOST:PORT"},
        {"00113 10.0.0.2:65536\n", "is not HOST:PORT"},
        {"00113 host;evil:80\n", "is not HOST:PORT"},
        {"00113 {host}:80\n", "is not HOST:PORT"},
        {"00113 :80\n", "is not HOST:PORT"},
        {"#\n00113-00119 a:80\n", "line 2: 00113-00119 is not a whole number"},
        {"00113 a:80\n00115 b:80\n", "line 2: a room of 00115 is already given"},
        {"00113 a:80 /x\n00117 a:80 /y\n", "line 2: a second data folder for a:80"},
        {"00113 a:80 /x\x01y\n", "line 1: the data folder holds a control character"},
    };
    for (const Row& row : rows) {
        std::string error;
        EXPECT_FALSE(ShardMap::parse(row.text, error)) << row.text;
        EXPECT_NE(error.find(row.reason), std::string::npos) << row.text << ": " << error;
    }
}

TEST(ShardMapTest, AddressesAreHostAndPortOnly)
{
    for (const char* good : {"127.0.0.1:18080", "room.example.org:80", "[::1]:8080", "a:65535"})
        EXPECT_TRUE(isShardAddress(good)) << good;
    // These are refused: no port, an empty port, a port with a leading zero, a space, a trailing
    // ";", quotes, an unclosed bracket, a leading hyphen, a scheme, and a letter in the port.
    for (const char* bad : {"127.0.0.1", "127.0.0.1:", "127.0.0.1:080", "a b:80", "a:80;", "\"a\":80",
                            "[::1:80", "-a:80", "http://a:80", "a:8o"})
        EXPECT_FALSE(isShardAddress(bad)) << bad;
}

TEST(ShardMapTest, AdminCommandsGoToTheShardOwningTheirRoom)
{
    std::string error;
    // The second shard gives no data folder, so commands that must run on its folder can only be
    // refused.
    const auto map = ShardMap::parse("00113-00120 10.0.0.2:8080 /srv/a\n"
                                     "00121 10.0.0.3:8080\n",
                                     error);
    ASSERT_TRUE(map) << error;
    struct Row
    {
        std::vector<std::string> arguments;
        int exitCode;
        std::string address;              // of the chosen shard, when the plan runs
        std::vector<std::string> command; // to run on its folder
        std::string message;              // a part of the message
    };
    // create-room must name the first room of a block, so 00117 passes and 00115 fails. --room
    // chooses the shard for commands that name no room and is dropped from the command.
    // which-shard only fills the message. Usage faults end with 2: no --room, a --room that
    // differs from the command's room, nothing after --room, and which-shard without a code.
    const std::vector<Row> rows = {
        {{"create-room", "00117"}, 0, "10.0.0.2:8080", {"create-room", "00117"}, ""},
        {{"set-table", "00119", "1", "Game:x"},
         0,
         "10.0.0.2:8080",
         {"set-table", "00119", "1", "Game:x"},
         ""},
        {{"add-bot", "00114", "0", "Ace Bot"}, 0, "10.0.0.2:8080", {"add-bot", "00114", "0", "Ace Bot"}, ""},
        {{"--room", "00118", "credit", "123456", "500"}, 0, "10.0.0.2:8080", {"credit", "123456", "500"}, ""},
        {{"--room", "00113", "list-players"}, 0, "10.0.0.2:8080", {"list-players"}, ""},
        {{"which-shard", "00116"}, 0, "10.0.0.2:8080", {}, "00116 10.0.0.2:8080 /srv/a\n"},
        {{"which-shard", "00122"}, 0, "10.0.0.3:8080", {}, "00122 10.0.0.3:8080\n"},
        {{"create-room", "00115"}, 1, "", {}, "not the first room of a block of 10.0.0.2:8080"},
        {{"create-room", "00129"}, 1, "", {}, "no shard of the map owns room 00129"},
        {{"create-room", "00121"}, 1, "", {}, "gives no data folder for 10.0.0.3:8080"},
        {{"credit", "123456", "500"}, 2, "", {}, "give --room CODE"},
        {{"--room", "00113", "add-bot", "00121", "0", "A"}, 2, "", {}, "differ"},
        {{"--room", "00113"}, 2, "", {}, "no command given"},
        {{"which-shard"}, 2, "", {}, "needs a room code"},
    };
    for (const Row& row : rows) {
        const ShardAdminPlan plan = planShardAdmin(*map, row.arguments);
        const std::string label = ::testing::PrintToString(row.arguments);
        EXPECT_EQ(plan.exitCode, row.exitCode) << label << ": " << plan.message;
        // The address is compared only when the plan succeeded and chose a shard; otherwise it
        // must be empty.
        EXPECT_EQ(plan.exitCode == 0 && plan.shard ? plan.shard->address : "", row.address) << label;
        EXPECT_EQ(plan.command, row.command) << label;
        // An empty expected message always matches, since find("") returns 0.
        EXPECT_NE(plan.message.find(row.message), std::string::npos) << label << ": " << plan.message;
    }
}

} // namespace
} // namespace vantor::server
