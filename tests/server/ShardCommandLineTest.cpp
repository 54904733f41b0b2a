/*
 * Runs the built room program as a child process through runProgram and checks its exit code and
 * printed text. The admin commands are routed by a shard map, and the test also covers
 * front-config and the room-block check in serve. Each test writes its map into a temporary
 * folder. In the shown cases a bad or missing argument ends with exit code 2, and a command that
 * cannot be carried out ends with 1.
 */
#include "support/RoomServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor::test {
namespace {

// The arguments are taken by value, so putting the program path first does not change the caller's
// vector.
AdminOutput room(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), VANTOR_ROOM_EXE);
    return runProgram(arguments);
}

// The shard map commands of the real program on two data folders, one of them on "another machine"
// (a folder that is not here).
TEST(ShardCommandLineTest, AdminCommandsReachTheFolderOfTheRoomsServer)
{
    TempFolder work;
    TempFolder shardA;
    const std::string map = (work / "shards.txt").string();
    // The first shard names shardA's real folder; the second names a folder that is not on this
    // machine.
    work.write("shards.txt", "00113-00120 127.0.0.1:18081 " + shardA.path().string() +
                                 "\n00121 10.9.9.9:8080 /nowhere/shard-b\n");

    const AdminOutput created = room({"admin", "--shard-map", map, "create-room", "00117"});
    EXPECT_EQ(created.exitCode, 0) << created.output;
    // 00117 is the start of the second block of 00113-00120, and creating it makes the four rooms
    // 00117 to 00120.
    EXPECT_EQ(created.output, "created rooms 00117 00118 00119 00120\n");
    // list-tables run straight on shardA's folder shows the rooms, so the routed command really
    // wrote there.
    const AdminOutput tables = room({"admin", "--data", shardA.path().string(), "list-tables"});
    EXPECT_NE(tables.output.find("00119"), std::string::npos) << tables.output;

    const AdminOutput elsewhere = room({"admin", "--shard-map", map, "create-room", "00121"});
    EXPECT_EQ(elsewhere.exitCode, 1);
    EXPECT_NE(
        elsewhere.output.find("the rooms of 10.9.9.9:8080 are kept in /nowhere/shard-b, which is not on this "
                              "machine: run the command there"),
        std::string::npos)
        << elsewhere.output;
    // which-shard only reports and needs no folder, so it succeeds for the far shard; 00123 lies
    // in 00121's block, 00121 to 00124.
    const AdminOutput which = room({"admin", "--shard-map", map, "which-shard", "00123"});
    EXPECT_EQ(which.exitCode, 0);
    EXPECT_EQ(which.output, "00123 10.9.9.9:8080 /nowhere/shard-b\n");

    work.write("bad.txt", "00113 127.0.0.1:18081\n00115 127.0.0.1:18082\n");
    const AdminOutput bad =
        room({"admin", "--shard-map", (work / "bad.txt").string(), "which-shard", "00113"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("shard map line 2"), std::string::npos) << bad.output;
    const AdminOutput missing =
        room({"admin", "--shard-map", (work / "none.txt").string(), "which-shard", "00113"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("cannot read the shard map"), std::string::npos) << missing.output;
}

TEST(ShardCommandLineTest, FrontConfigPrintsTheConfigurationOrSaysWhatIsWrong)
{
    TempFolder work;
    const std::string map = (work / "shards.txt").string();
    work.write("shards.txt", "00113 127.0.0.1:18081\n");
    const AdminOutput config = room({"front-config", "--shard-map", map, "--listen", "127.0.0.1:18080"});
    EXPECT_EQ(config.exitCode, 0) << config.output;
    EXPECT_NE(config.output.find("listen 127.0.0.1:18080;"), std::string::npos) << config.output;
    // Room 00116 is the last room of the block 00113-00116, and it is sent to the first shard's
    // upstream.
    EXPECT_NE(config.output.find("    00116 vantor_shard_1;\n"), std::string::npos) << config.output;
    // Without --listen the configuration listens on port 80.
    EXPECT_NE(room({"front-config", "--shard-map", map}).output.find("listen 80;"), std::string::npos);

    // "80;" is refused with the usage code 2, so no text from the user reaches the configuration.
    const AdminOutput badListen = room({"front-config", "--shard-map", map, "--listen", "80;"});
    EXPECT_EQ(badListen.exitCode, 2);
    EXPECT_NE(badListen.output.find("--listen takes a port"), std::string::npos) << badListen.output;
    // Without a shard map, and with --shard-map given no value, both calls are refused as usage
    // errors.
    EXPECT_EQ(room({"front-config", "--listen", "80"}).exitCode, 2);
    EXPECT_EQ(room({"front-config", "--shard-map"}).exitCode, 2);
}

TEST(ShardCommandLineTest, ServeRefusesAWrongRoomBlockList)
{
    TempFolder data;
    const AdminOutput refused =
        room({"serve", "--data", data.path().string(), "--port", "0", "--room-blocks", "00113-00118"});
    // 00113-00118 is six rooms, so serve stops with exit code 2.
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.output.find("--room-blocks: 00113-00118 is not a whole number of blocks of four rooms"),
              std::string::npos)
        << refused.output;
}

} // namespace
} // namespace vantor::test
