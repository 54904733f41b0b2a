#include "server/room/WebPages.h"

#include <gtest/gtest.h>

namespace vantor::server::webpages {
namespace {

bool has(const std::string& page, const std::string& text)
{
    return page.find(text) != std::string::npos;
}

// The lobby window covers its browser with panels and tabs; only the column right of the main
// panel stays in view, so the lobby pages hold their text there and leave the rules to Help.
TEST(WebPagesTest, TheLobbyPagesKeepTheirTextInTheColumnRightOfThePanels)
{
    const std::vector<TableLine> tables = {
        {"Practice", {"Ace Bot", "<b>Eve</b>"}}, {"Cash", {}}, {"Cash", {"Bob & Co"}}};
    for (const std::string& page : {serverLobby(), roomLobby("00113", tables), roomLobby("00117", {})}) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(has(page, "aside{position:absolute;left:912px;"));
        EXPECT_TRUE(has(page, "<body><aside>"));
        EXPECT_TRUE(has(page, "</aside></body>"));
        EXPECT_FALSE(has(page, "<h2>House rules</h2>")); // too long for the column
        EXPECT_TRUE(has(page, "under Help"));
    }
    const std::string room = roomLobby("00113", tables);
    EXPECT_TRUE(has(room, "<h1>Room 00113</h1>"));
    EXPECT_TRUE(has(room, "<b>Table 1</b><br>Ace Bot, &lt;b&gt;Eve&lt;/b&gt;</p>"));
    EXPECT_FALSE(has(room, "<b>Table 2</b>"));
    EXPECT_TRUE(has(room, "<b>Table 3</b><br>Bob &amp; Co</p>"));
    EXPECT_TRUE(has(roomLobby("00117", {}), "No one is seated yet."));
    EXPECT_TRUE(has(playerManual(), "<h2>House rules</h2>"));
}

} // namespace
} // namespace vantor::server::webpages
