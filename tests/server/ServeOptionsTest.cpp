/*
 * Checks parseServeOptions, which turns the serve command line into options or returns an empty
 * result and writes a message into error. The tests cover the pace presets (the real pace equals a
 * default TableTiming, the fast pace is shorter), an action limit that can be set apart from the
 * pace, and refused values whose message names the option. They also cover the starting balance
 * and its link to --demo, room block lists, the refusal of ftp login options, and the ServeLimits
 * defaults and raised values.
 */
#include "server/cli/ServeOptions.h"
#include "server/holdem/TablePace.h"

#include <gtest/gtest.h>

namespace vantor::server {
namespace {

using namespace std::chrono_literals;

TEST(ServeOptionsTest, DefaultIsTheRealPaceWithAnActionLimitBeyondTheBetClock)
{
    std::string error;
    // Only --data is given, so every other value is a default, and the timing must be the real
    // pace.
    const auto options = parseServeOptions({"--data", "/tmp/x"}, error);
    ASSERT_TRUE(options) << error;
    const TableTiming real{};
    EXPECT_EQ(options->timing.newHandPause, 4000ms);
    EXPECT_EQ(options->timing.streetPause, 2000ms);
    EXPECT_EQ(options->timing.showdownPause, 15000ms);
    EXPECT_EQ(options->timing.clearPause, 3000ms);
    EXPECT_EQ(options->timing.botDelayMin, 1500ms);
    EXPECT_EQ(options->timing.botDelayMax, 4000ms);
    // Only a lower bound is checked here; the exact value is pinned on the next line by comparing
    // with the preset.
    EXPECT_GT(options->timing.actionLimit, 23000ms); // the player program's bet clock
    // paceTiming is dereferenced, so "real" must name a known preset, and its limit must equal the
    // default TableTiming's.
    EXPECT_EQ(paceTiming("real")->actionLimit, real.actionLimit);
}

TEST(ServeOptionsTest, FastShortensEveryPauseAndTheActionLimitCanBeSetAlone)
{
    std::string error;
    const auto fast = parseServeOptions({"--data", "/tmp/x", "--pace", "fast"}, error);
    ASSERT_TRUE(fast) << error;
    const TableTiming real{};
    const TableTiming& timing = fast->timing;
    EXPECT_LT(timing.newHandPause, real.newHandPause);
    EXPECT_LT(timing.streetPause, real.streetPause);
    EXPECT_LT(timing.showdownPause, real.showdownPause);
    EXPECT_LT(timing.clearPause, real.clearPause);
    // The fast bot delay, even at its longest, is below the shortest real bot delay, so the whole
    // fast range lies under the real one.
    EXPECT_LT(timing.botDelayMax, real.botDelayMin);
    EXPECT_LE(timing.botDelayMin, timing.botDelayMax);
    EXPECT_LT(timing.actionLimit, real.actionLimit);
    EXPECT_EQ(timing.pullIntervalSeconds, 1);
    EXPECT_EQ(timing.pullLimit, real.pullLimit); // idle players are still logged out as usual

    // The action limit applies whatever the order of the options.
    for (const auto& arguments :
         {std::vector<std::string>{"--data", "d", "--action-limit-ms", "2500", "--pace", "fast"},
          std::vector<std::string>{"--data", "d", "--pace", "fast", "--action-limit-ms", "2500"}}) {
        // In the first row --pace comes after --action-limit-ms, so choosing the preset must not
        // overwrite an action limit already set; the second row checks the other order.
        const auto options = parseServeOptions(arguments, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->timing.actionLimit, 2500ms);
        // Only actionLimit moves; the other fast pauses stay as the preset gives them.
        EXPECT_EQ(options->timing.newHandPause, timing.newHandPause);
    }
}

TEST(ServeOptionsTest, WrongValuesAreRefused)
{
    // Each row is added after a valid --data, so any refusal comes from that row: an unknown or
    // empty pace, a missing value, numbers just outside the accepted range on either side, a
    // negative number, or text where a number is needed.
    const std::vector<std::vector<std::string>> rows = {
        {"--pace", "slow"},
        {"--pace", ""},
        {"--pace"},
        {"--action-limit-ms", "999"},
        {"--action-limit-ms", "600001"},
        {"--action-limit-ms", "2s"},
        {"--starting-balance", "-1"},
        {"--starting-balance", "1000000"},
        {"--starting-balance"},
        {"--max-connections-per-address", "0"},
        {"--idle-timeout", "3601"},
        {"--request-timeout", "-1"},
        {"--registrations-per-hour", "many"},
        {"--ftp-sessions"},
    };
    for (const auto& row : rows) {
        std::vector<std::string> arguments = {"--data", "/tmp/x"};
        arguments.insert(arguments.end(), row.begin(), row.end());
        std::string error;
        // The message must contain the option's own name, so the user can tell which flag was
        // wrong.
        EXPECT_FALSE(parseServeOptions(arguments, error)) << row[0];
        EXPECT_NE(error.find(row[0]), std::string::npos) << error;
    }
}

TEST(ServeOptionsTest, TheDemoGivesNewcomersAStartingBalanceThatTheOptionSets)
{
    const struct
    {
        std::vector<std::string> arguments;
        std::int64_t balance;
    } rows[] = {
        {{"--data", "d"}, 0},
        {{"--data", "d", "--demo"}, DemoStartingBalance},
        {{"--data", "d", "--demo", "--starting-balance", "0"}, 0},
        {{"--data", "d", "--starting-balance", "250", "--demo"}, 250},
        {{"--data", "d", "--starting-balance", "75"}, 75},
    };
    // Both option orders are covered: an explicit --starting-balance wins on either side of
    // --demo, even when it is 0; --demo alone gives DemoStartingBalance; with neither option the
    // balance is 0.
    for (const auto& row : rows) {
        std::string error;
        const auto options = parseServeOptions(row.arguments, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->startingBalance, row.balance) << row.arguments.size();
    }
    EXPECT_EQ(DemoStartingBalance, 1000);
}

TEST(ServeOptionsTest, RoomBlocksLimitTheRoomsServedAndMustHoldTheDemoRooms)
{
    std::string error;
    const auto all = parseServeOptions({"--data", "d", "--demo"}, error);
    ASSERT_TRUE(all) << error;
    // With no --room-blocks the list stays empty, even under --demo.
    EXPECT_TRUE(all->roomBlocks.empty());

    const auto some =
        parseServeOptions({"--data", "d", "--room-blocks", "00113-00120,00201", "--demo"}, error);
    ASSERT_TRUE(some) << error;
    // The list is written back in a normal form: "00201" alone becomes its block of four,
    // 00201-00204, and the range 00113-00120 is two whole blocks, so it stays as written.
    EXPECT_EQ(some->roomBlocks.text(), "00113-00120,00201-00204");

    // 00113-00119 is seven rooms, which does not split into blocks of four.
    EXPECT_FALSE(parseServeOptions({"--data", "d", "--room-blocks", "00113-00119"}, error));
    EXPECT_NE(error.find("--room-blocks: 00113-00119 is not a whole number of blocks"), std::string::npos)
        << error;
    EXPECT_FALSE(parseServeOptions({"--data", "d", "--room-blocks"}, error));
    EXPECT_NE(error.find("--room-blocks needs a value"), std::string::npos) << error;
    // The demo rooms 00113 to 00116 must be one of the server's blocks.
    for (const char* blocks : {"00117", "00110"}) {
        // Neither list covers the demo rooms, so --demo together with that list is refused.
        EXPECT_FALSE(parseServeOptions({"--data", "d", "--demo", "--room-blocks", blocks}, error)) << blocks;
        EXPECT_NE(error.find("--demo creates rooms 00113 to 00116"), std::string::npos) << error;
    }
}

TEST(ServeOptionsTest, TheFtpLoginIsNoLongerTakenFromTheCommandLine)
{
    for (const char* option : {"--ftp-password", "--ftp-user"}) {
        std::string error;
        // The error must point to VantorRoom.conf and must not repeat the value given after the
        // option.
        EXPECT_FALSE(parseServeOptions({"--data", "/tmp/x", option, "secret"}, error)) << option;
        EXPECT_NE(error.find("VantorRoom.conf"), std::string::npos) << error;
        EXPECT_EQ(error.find("secret"), std::string::npos) << "the error must not echo the password";
    }
    std::string error;
    // A port of 0 is accepted and kept as 0.
    const auto options = parseServeOptions({"--data", "/tmp/x", "--ftp-port", "0"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->ftpPort, 0);
}

TEST(ServeOptionsTest, LimitsHaveSafeDefaultsAndCanBeRaisedForABenchmark)
{
    std::string error;
    const auto defaults = parseServeOptions({"--data", "/tmp/x"}, error);
    ASSERT_TRUE(defaults) << error;
    const ServeLimits& limits = defaults->limits;
    EXPECT_EQ(limits.maxConnections, 0u); // as many as the descriptors allow
    EXPECT_EQ(limits.maxConnectionsPerAddress, 64u);
    EXPECT_EQ(limits.requestTimeout, 10);
    EXPECT_EQ(limits.idleTimeout, 15);
    // The default interval of 30000 ms between registrations means one every 30 seconds, 120 in an
    // hour.
    EXPECT_EQ(limits.registrationBurst(), 20);
    EXPECT_EQ(limits.registrationInterval(), 30000ms);
    EXPECT_EQ(limits.registrationTotalBurst(), 600);
    EXPECT_EQ(limits.registrationTotalInterval(), 1000ms);
    EXPECT_EQ(limits.loginFailureBurst(), 30);
    EXPECT_EQ(limits.loginFailureInterval(), 1000ms);
    EXPECT_EQ(limits.ftpSessions, 64u);

    const auto raised = parseServeOptions({"--data", "d", "--max-connections-per-address", "1000000",
                                           "--registrations-per-hour", "100000000", "--idle-timeout", "60",
                                           "--trusted-proxies", "127.0.0.1,::1", "--ftp-uploads", "4"},
                                          error);
    ASSERT_TRUE(raised) << error;
    EXPECT_EQ(raised->limits.maxConnectionsPerAddress, 1000000u);
    // 100000000 per hour would split an hour into 0.036 ms steps; the test expects an interval of
    // 1 ms instead.
    EXPECT_EQ(raised->limits.registrationInterval(), 1ms);
    EXPECT_EQ(raised->limits.idleTimeout, 60);
    EXPECT_EQ(raised->limits.trustedProxies, "127.0.0.1,::1");
    EXPECT_EQ(raised->limits.ftpUploads, 4u);
}

} // namespace
} // namespace vantor::server
