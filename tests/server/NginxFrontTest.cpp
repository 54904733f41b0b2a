/*
 * Checks the nginx front configuration built from a shard map, and the gate that refuses requests
 * for rooms outside a server's blocks. The helpers parse a map text and cut the generated
 * configuration into lines with their leading spaces dropped. The tests can then compare whole
 * directives, and read the room code to upstream entries of the map block as a std::map. The tests
 * cover the upstream blocks and their keep-alive settings, the routes for every room, which listen
 * addresses are accepted, how the map hash is sized, and the 421 refusal.
 */
#include "server/shard/NginxFront.h"
#include "server/cli/LimitOptions.h"
#include "server/shard/RoomBlockGate.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vantor::server {
namespace {

// A failed parse records a test failure with the parser's error text. It still returns an empty
// ShardMap so that the calling test can go on.
ShardMap parsedMap(const std::string& text)
{
    std::string error;
    auto map = ShardMap::parse(text, error);
    EXPECT_TRUE(map) << error;
    return map.value_or(ShardMap{});
}

// The lines of a configuration, without their indentation.
std::vector<std::string> linesOf(const std::string& config)
{
    std::vector<std::string> lines;
    std::istringstream in(config);
    std::string line;
    while (std::getline(in, line)) {
        // Only spaces are stripped, not tabs. A line made only of spaces becomes "".
        const auto start = line.find_first_not_of(' ');
        lines.push_back(start == std::string::npos ? "" : line.substr(start));
    }
    return lines;
}

// The room code to upstream lines of the shard map block of the configuration.
std::map<std::string, std::string> roomRoutes(const std::string& config)
{
    std::map<std::string, std::string> routes;
    bool inMap = false;
    for (const std::string& line : linesOf(config)) {
        // rfind with position 0 is a prefix test. The block starts at the map line and ends at the
        // first line that is exactly "}". Each entry splits at its first space, so "00113
        // vantor_shard_1;" gives key "00113" and value "vantor_shard_1;", keeping the semicolon.
        if (line.rfind("map $vantor_room_code $vantor_shard", 0) == 0)
            inMap = true;
        else if (inMap && line == "}")
            inMap = false;
        else if (inMap) {
            const auto space = line.find(' ');
            routes[line.substr(0, space)] = line.substr(space + 1);
        }
    }
    return routes;
}

TEST(NginxFrontTest, EveryRoomOfEveryShardIsRoutedToItsUpstream)
{
    // The third line reuses the first address, so the test expects only two upstreams, numbered in
    // the order their addresses first appear. Per the expected routes, a single code such as 00121
    // stands for the four rooms 00121-00124.
    const ShardMap map = parsedMap("00113-00120 10.0.0.2:8080\n00121 10.0.0.3:8081\n00201 10.0.0.2:8080\n");
    const auto config = nginxFrontConfig(map, "80");
    ASSERT_TRUE(config);
    const std::string text = *config;
    EXPECT_NE(text.find("upstream vantor_shard_1 {\n    server 10.0.0.2:8080;\n"), std::string::npos) << text;
    EXPECT_NE(text.find("upstream vantor_shard_2 {\n    server 10.0.0.3:8081;\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("vantor_shard_3"), std::string::npos);

    // Besides the 16 room codes, the map must hold a default entry of "" and an entry for the
    // empty code that points to shard 1, which makes 18 entries in all.
    std::map<std::string, std::string> expected = {{"default", "\"\";"}, {"\"\"", "vantor_shard_1;"}};
    for (const char* code : {"00113", "00114", "00115", "00116", "00117", "00118", "00119", "00120", "00201",
                             "00202", "00203", "00204"})
        expected[code] = "vantor_shard_1;";
    for (const char* code : {"00121", "00122", "00123", "00124"})
        expected[code] = "vantor_shard_2;";
    EXPECT_EQ(roomRoutes(text), expected);

    const auto lines = linesOf(text);
    // Each directive must appear as a whole line once indentation is removed. The ~* regex matches
    // /QFX003- without regard to case and captures a five- or six-digit code.
    for (const char* line : {"listen 80;", "proxy_pass http://$vantor_shard;",
                             "\"~*^/QFX003-(?<vantor_code>[0-9]{5,6})(/|$)\" $vantor_code;",
                             "return 404 \"No room server serves this room.\\n\";",
                             "return 502 \"The room server of this room does not answer.\\n\";"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

// Each upstream keeps enough idle connections for a burst of pulls, never renews them after a
// count of requests, and lets an idle one go before the room server's own idle limit closes it
// (else nginx could send a pull on a connection the server is closing, and the player would get
// "does not answer").
TEST(NginxFrontTest, UpstreamConnectionsAreKeptAndLetGoBeforeTheRoomServerClosesThem)
{
    const auto config = nginxFrontConfig(parsedMap("00113 10.0.0.2:8080\n00121 10.0.0.3:8081\n"), "80");
    ASSERT_TRUE(config);
    int upstreams = 0;
    bool inUpstream = false;
    for (const std::string& line : linesOf(*config)) {
        if (line.rfind("upstream ", 0) == 0) {
            inUpstream = true;
            ++upstreams;
            continue;
        }
        if (!inUpstream) continue;
        if (line == "}") {
            inUpstream = false;
        } else if (line.rfind("keepalive ", 0) == 0) {
            // substr(10) skips "keepalive ". The trailing space keeps keepalive_requests and
            // keepalive_timeout lines out of this branch.
            EXPECT_GE(std::stoi(line.substr(10)), 512) << line;
        } else if (line.rfind("keepalive_requests ", 0) == 0) {
            EXPECT_GE(std::stol(line.substr(19)), 1000000) << line;
        } else if (line.rfind("keepalive_timeout ", 0) == 0) {
            // std::stoi stops at the first non-digit, so "10s;" reads as 10. That value is
            // compared with the default idle limit of ServeLimits.
            EXPECT_LT(std::stoi(line.substr(18)), ServeLimits{}.idleTimeout) << line;
        } else {
            // Any other line inside an upstream block must be a server line.
            EXPECT_EQ(line.rfind("server ", 0), 0u) << line;
        }
    }
    EXPECT_EQ(upstreams, 2);
    // The exact values are pinned as well, with their four-space indentation.
    for (const char* directive :
         {"    keepalive 1024;", "    keepalive_requests 1000000;", "    keepalive_timeout 10s;"})
        EXPECT_NE(config->find(std::string(directive) + "\n"), std::string::npos) << directive;
}

TEST(NginxFrontTest, TheListenAddressIsCheckedAndTheMapHashGrowsWithTheRooms)
{
    const ShardMap small = parsedMap("00113 127.0.0.1:18080\n");
    // A bare port, an IPv4 address with a port, and a bracketed IPv6 address with a port are all
    // accepted and copied into the listen directive unchanged.
    for (const char* listen : {"8080", "127.0.0.1:8080", "[::1]:80"}) {
        const auto config = nginxFrontConfig(small, listen);
        ASSERT_TRUE(config) << listen;
        EXPECT_NE(config->find("listen " + std::string(listen) + ";"), std::string::npos);
    }
    // The refused forms are empty text, port 0, a port above 65535, text carrying a further
    // directive, and text with a space.
    for (const char* listen : {"", "0", "99999", "80; include /etc/passwd", "a b:80"})
        EXPECT_FALSE(nginxFrontConfig(small, listen)) << listen;
    // The small map is expected to get a hash size of 2048.
    EXPECT_NE(nginxFrontConfig(small, "80")->find("map_hash_max_size 2048;"), std::string::npos);

    // 4,000 rooms need a larger map hash than nginx's default.
    const ShardMap large = parsedMap("10000-13999 127.0.0.1:18080\n");
    const auto config = nginxFrontConfig(large, "80");
    ASSERT_TRUE(config);
    EXPECT_NE(config->find("map_hash_max_size 8192;"), std::string::npos);
    // 4002 is the 4,000 room codes plus the default entry and the empty-code entry.
    EXPECT_EQ(roomRoutes(*config).size(), 4002u);
}

// Blocks 00113 and 00121 cover rooms 00113-00116 and 00121-00124. The path prefix is matched
// without regard to case, and paths that carry no valid room code pass through.
TEST(RoomBlockGateTest, OnlyRoomsOutsideTheBlocksAreRefused)
{
    std::string error;
    const auto blocks = RoomBlocks::parse("00113,00121", error);
    ASSERT_TRUE(blocks) << error;
    struct Row
    {
        std::string path;
        bool refused;
    };
    const std::vector<Row> rows = {
        {"/QFX003-00113/gameplay/UplayerDN.asp", false},
        {"/qfx003-00116/secure/GateCheck.html", false},
        {"/QFX003-00124", false},
        {"/QFX003-00117/gameplay/UplayerDN.asp", true},
        {"/qfx003-00125/secure/GateCheck.html", true},
        {"/QFX003-000113/secure/GateCheck.html", true}, // not how room 00113 is named
        {"/", false},                                   // pages outside the rooms
        {"/Lobby.html", false},
        {"/QFX003-12/x", false}, // no room code: the room service answers 404
    };
    for (const Row& row : rows) {
        const auto refusal = roomBlockRefusal(*blocks, row.path);
        EXPECT_EQ(refusal.has_value(), row.refused) << row.path;
        if (!refusal) continue;
        // Each refusal must be a 421 with a text/plain body that names the rooms this server does
        // serve.
        EXPECT_EQ(refusal->status, 421);
        EXPECT_EQ(refusal->contentType.rfind("text/plain", 0), 0u);
        EXPECT_NE(
            refusal->body.find("is not served by this room server (it serves rooms 00113-00116,00121-00124)"),
            std::string::npos)
            << refusal->body;
    }
    // An empty RoomBlocks refuses nothing.
    EXPECT_FALSE(roomBlockRefusal(RoomBlocks{}, "/QFX003-00117/gameplay/UplayerDN.asp")); // owns every room
}

} // namespace
} // namespace vantor::server
