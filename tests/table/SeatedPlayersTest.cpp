/*
 * Tests the seated-players list parser, its fetch and the multi-room check against a
 * FakeConnection. The connection records each requested URL and returns a canned body. fetch turns
 * a row number into a room host and a position and sends one request. It yields no value for rows
 * it rejects and for a connection that gives no answer.
 */
#include "table/link/SeatedPlayers.h"

#include "support/FakeConnection.h"
#include "table/link/RoomUrls.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::FakeConnection;

TEST(SeatedPlayersTest, ListItems)
{
    // Items are split on "|" and trimmed of blanks and CR/LF. Names get a "00 " prefix, while the
    // "No Seated Players" item is kept as is. The unterminated "tail" yields no item.
    EXPECT_EQ(seatedplayers::listItems("No Seated Players|"),
              (std::vector<std::string>{"No Seated Players"}));
    EXPECT_EQ(seatedplayers::listItems(" Ann |Bob\r\n|No Seated Players|tail"),
              (std::vector<std::string>{"00 Ann", "00 Bob", "No Seated Players"}));
}

TEST(SeatedPlayersTest, RowSelectsRoomAndPosition)
{
    // The expected hosts show three rows per room. Example: row 12 gives (12-1)/3 = 3 rooms past
    // 00100, so 00103, and (12-1)%3 = 2 for the position.
    struct Row
    {
        int row;
        const char* host;
        int position;
    } rows[] = {{1, "h/QFX003-00100", 0},
                {3, "h/QFX003-00100", 2},
                {4, "h/QFX003-00101", 0},
                {12, "h/QFX003-00103", 2}};
    for (const auto& r : rows) {
        // Each row uses a fresh connection so that urls() holds only this row's request.
        FakeConnection lobby("Ann|");
        const auto items = seatedplayers::fetch(lobby, "h/QFX003-00100", r.row);
        ASSERT_TRUE(items.has_value());
        EXPECT_EQ(*items, std::vector<std::string>{"00 Ann"});
        ASSERT_EQ(lobby.urls().size(), 1u);
        EXPECT_EQ(lobby.urls()[0], roomurls::seatedPlayers(r.host, r.position)) << r.row;
    }
    // This connection has no canned answer.
    FakeConnection silent;
    EXPECT_FALSE(seatedplayers::fetch(silent, "h/QFX003-00100", 5).has_value());
    EXPECT_FALSE(seatedplayers::fetch(silent, "h/QFX003-00100", 0).has_value());
    EXPECT_FALSE(seatedplayers::fetch(silent, "h/QFX003-00100", 13).has_value());
    // Only row 5 reached the connection. Rows 0 and 13 lie outside 1..12 and are turned down
    // before any request.
    EXPECT_EQ(silent.urls().size(), 1u);
}

TEST(MultiRoomCheckTest, AsksTheLobbyHost)
{
    FakeConnection lobby("0|0|");
    // The blanks around the lobby host are trimmed before the URL is built, and the reply comes
    // back unchanged.
    EXPECT_EQ(multiRoomCheck(lobby, LoginValues::fromKey("77", "a", "b", " h/QFX003-00001 ")), "0|0|");
    ASSERT_EQ(lobby.urls().size(), 1u);
    EXPECT_EQ(lobby.urls()[0],
              "http://h/QFX003-00001/secure/multiroomchk.asp?keyword=multicheck&PlayerID=77");
}

} // namespace
} // namespace vantor
