/*
 * Runs the table window's timer tick against a live room server. The fixture logs in as a freshly
 * registered player, loads the window, pulls once and sets the pull interval to 1 before logging
 * in. Each test sets the interval to 1 before every tick that must reach the server. One test
 * takes seat 0 and checks that the seated acknowledgement is set and then kept by the next pull.
 * The other stops and restarts the server. It checks the fault window and its counter, and that
 * the record keeps its values until a pull succeeds.
 */
#include "platform/CurlConnection.h"
#include "protocol/PushChannels.h"
#include "table/TableControls.h"
#include "view/window/TableWindow.h"

#include "support/RoomServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// Plays nothing, so the window can be built without audio.
class SilentSounds : public SoundPlayer
{
public:
    void play(const std::filesystem::path&) override {}
};

// The table window's tick against a real room server, bound to room 00114 as the lobby binds it.
class TableTickServerTest : public ::testing::Test
{
protected:
    TableTickServerTest() : player(server.registerPlayer("00113", "Ticker")) { bind(); }

    // The login is set before load() and the first pull, so both go to room 00114's host.
    void bind()
    {
        window.link().setLogin(LoginValues::fromKey(player.id, player.pn, player.pp, server.host("00114")));
        window.load();
        window.link().DataPull();
        window.state().PullInterval = 1;
        window.DataLogIN();
    }

    test::RoomServer server;
    test::RegisteredPlayer player;
    test::TempFolder folder;
    CurlConnection pull{std::chrono::seconds(5)};
    CurlConnection push{std::chrono::seconds(5)};
    CurlConnection lobby{std::chrono::seconds(5)};
    SilentSounds sounds;
    TableWindow window{pull, push, lobby, sounds, ProgramFolder(folder.path())};
};

TEST_F(TableTickServerTest, SeatedPlayerAcknowledgesOnceAndTheRecordFollows)
{
    window.record().set(field::TablePosition, "0");
    ASSERT_TRUE(window.link().DataPush(channel::TablePosition));
    window.state().SeatedFlag = 1;
    window.timers().Timer3.tick();
    EXPECT_EQ(window.record()[field::SeatedAck], "1");
    EXPECT_NE(window.record().ownSeat(), 0);
    window.timers().Timer3.tick(); // the pulled record now carries the acknowledgement
    EXPECT_EQ(window.record()[field::SeatedAck], "1");
    EXPECT_FALSE(window.faultWindow().shown());
    // After the ticks, the window's interval follows the value the server sent in the record.
    EXPECT_EQ(window.state().PullInterval, window.record().number(field::PullInterval));
}

TEST_F(TableTickServerTest, FaultWindowWhileTheServerIsDown)
{
    window.timers().Timer3.tick();
    ASSERT_FALSE(window.faultWindow().shown());
    window.record().set(field::Nickname, "kept");
    window.state().PullInterval = 1;

    server.kill();
    window.state().PullInterval = 1;
    window.timers().Timer3.tick();
    // Reset before each tick, so both ticks reach the stopped server; the two failures give the
    // counter its 2.
    window.state().PullInterval = 1;
    window.timers().Timer3.tick();
    EXPECT_TRUE(window.faultWindow().shown());
    EXPECT_EQ(window.faultWindow().counterLine(), "Reconnect attempts 2");
    EXPECT_EQ(window.record()[field::Nickname], "kept");
    EXPECT_TRUE(window.timers().Timer3.enabled());

    server.restart();
    // The link keeps its own login, so the new host is written into it before the next tick.
    window.link().login().KeyHost = server.host("00114"); // the port may have changed
    window.state().PullInterval = 1;
    window.timers().Timer3.tick();
    EXPECT_FALSE(window.faultWindow().shown());
    EXPECT_EQ(window.record()[field::Nickname], "Ticker");
    // The successful pull does not reset the fail count; it still shows the two failed attempts.
    EXPECT_EQ(window.link().PullFailCount(), 2);
}

} // namespace
} // namespace vantor
