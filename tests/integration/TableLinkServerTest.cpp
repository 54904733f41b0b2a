#include "platform/CurlConnection.h"
#include "protocol/PushChannels.h"
#include "protocol/ReplyText.h"
#include "table/link/RoomLink.h"

#include "support/RoomServer.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// The room link against a real room server: player "Tester" registered in rooms 00113 to 00116
// of the demo rooms, using the table of room 00114 and the lobby of room 00113.
class TableLinkServerTest : public ::testing::Test
{
protected:
    TableLinkServerTest() : player(server.registerPlayer("00113", "Tester"))
    {
        LoginValues login = LoginValues::fromKey(player.id, player.pn, player.pp, server.host("00114"));
        login.LobbyHost = server.host("00113");
        link.setLogin(login);
    }

    // Takes the practice table (position 0) of room 00114.
    void takeSeat()
    {
        record.set(field::TablePosition, "0");
        ASSERT_TRUE(link.DataPush(channel::TablePosition)) << link.LastResponse();
    }

    test::RoomServer server;
    test::RegisteredPlayer player;
    TableRecord record;
    CurlConnection pull{std::chrono::seconds(20)};
    CurlConnection push{std::chrono::seconds(20)};
    NetworkFaultWindow fault;
    RoomLink link{record, pull, push, fault};
};

TEST_F(TableLinkServerTest, PullsTheWholeRecord)
{
    ASSERT_TRUE(link.DataPull());
    EXPECT_GE(link.LastResponse().size(), reply::MinimumPullLength);
    EXPECT_EQ(record[field::PlayerId], player.id);
    EXPECT_EQ(record[field::Nickname], "Tester");
    EXPECT_EQ(link.PullFailCount(), 0);
    EXPECT_FALSE(fault.shown());
}

TEST_F(TableLinkServerTest, OverviewOfFourRooms)
{
    ASSERT_TRUE(link.AmPullData(true));
    // The demo room 00113 has three bots at its first table; the other eleven tables are empty.
    EXPECT_EQ(record[field::OverviewPlayers], "3");
    for (int row = 2; row <= 12; ++row)
        EXPECT_EQ(record[field::rowField(field::OverviewPlayers, row)], "0") << row;
    for (int row = 1; row <= 12; ++row)
        EXPECT_EQ(record[field::rowField(field::OverviewGames, row)].rfind("Game:", 0), 0u)
            << row << ": " << record[field::rowField(field::OverviewGames, row)];
}

// Every channel's page accepts the push of its field's text (the table's game then reads the
// value as its command, acknowledgement or action; which values it keeps is the game's business).
TEST_F(TableLinkServerTest, EveryChannelReachesTheServer)
{
    takeSeat();
    for (int ch = 1; ch <= 14; ++ch) {
        const int index = channel::fieldOf(ch);
        if (ch == channel::TablePosition) continue;
        if (index >= 0) record.set(index, "0");
        EXPECT_TRUE(link.DataPush(ch)) << ch << ": " << link.LastResponse();
    }
    ASSERT_TRUE(link.DataPull());
    EXPECT_EQ(record[field::TablePosition], "0");
    EXPECT_NE(record.ownSeat(), 0);
}

TEST_F(TableLinkServerTest, SeatedAcknowledgementIsKept)
{
    takeSeat();
    record.set(field::SeatedAck, "1");
    ASSERT_TRUE(link.DataPush(channel::SeatedAck));
    record.set(field::SeatedAck, "");
    ASSERT_TRUE(link.DataPull());
    EXPECT_EQ(record[field::SeatedAck], "1");
}

TEST_F(TableLinkServerTest, TalkLineArrivesUnchanged)
{
    takeSeat();
    const std::string line = "Tester : a&b=c #1 + 100% ?x";
    record.set(field::TalkLine, line);
    record.set(field::TalkState, "1");
    ASSERT_TRUE(link.DataPush(channel::TalkLine));
    ASSERT_TRUE(link.DataPush(channel::TalkState));
    record.set(field::TalkLine, "");
    record.set(field::TalkBlock, "");
    ASSERT_TRUE(link.DataPull());
    // The room either keeps the line in this player's field 162 or hands it back in a talk block.
    const bool echoed = record[field::TalkLine] == line;
    const bool delivered = record[field::TalkBlock].find(line + ";") != std::string::npos;
    EXPECT_TRUE(echoed || delivered) << record[field::TalkLine] << " / " << record[field::TalkBlock];
}

TEST_F(TableLinkServerTest, WrongCredentialsCountAsAFailedPull)
{
    LoginValues wrong = link.login();
    wrong.BrowserPP = "not&the#password";
    link.setLogin(wrong);
    EXPECT_FALSE(link.DataPull());
    EXPECT_EQ(link.PullFailCount(), 1);
    EXPECT_TRUE(fault.shown());
    EXPECT_EQ(fault.counterLine(), "Reconnect attempts 1");
}

} // namespace
} // namespace vantor
