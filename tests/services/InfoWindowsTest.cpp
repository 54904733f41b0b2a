/*
 * Checks three informational windows. HelpWindow loads the room's player manual and is either
 * centred on a window or placed at a menu point. LeagueWindow shows a given page and reports its
 * closing once. AboutWindow shows the version it reads from the program folder each time it opens.
 */
#include "services/InfoWindows.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vantor {
namespace {

TEST(HelpWindow, ShowsTheRoomsPlayerManual)
{
    HelpWindow help;
    EXPECT_FALSE(help.model().visible);
    // Centring gives left = 1000 + (19410 - width) / 2, and top works the same way with the
    // height.
    help.openCentred({1000, 600, 19410, 11000}, "127.0.0.1:18080");
    EXPECT_TRUE(help.model().visible);
    EXPECT_EQ(help.model().caption, " Help and FAQ");
    // The manual's address is built from the room's host and port as passed to open.
    EXPECT_EQ(help.model()[HelpWindow::Browser].text, "http://127.0.0.1:18080/QXplayermanual");
    EXPECT_TRUE(help.model()[HelpWindow::Browser].visible);
    EXPECT_EQ(help.model().place.left, 1000 + (19410 - help.model().place.width) / 2);
    EXPECT_EQ(help.model().place.top, 600 + (11000 - help.model().place.height) / 2);
    // The menu point comes out at 1900 and 2100, so MenuLeft is 900 and MenuTop is 1500 once the
    // 1000 and 600 are added.
    help.openAt(1000 + HelpWindow::MenuLeft, 600 + HelpWindow::MenuTop, "10.0.0.5");
    EXPECT_EQ(help.model().place.left, 1900);
    EXPECT_EQ(help.model().place.top, 2100);
    // A room given without a port yields a manual address without one.
    EXPECT_EQ(help.model()[HelpWindow::Browser].text, "http://10.0.0.5/QXplayermanual");
}

TEST(LeagueWindow, ShowsTheLeaguePageAndTellsWhenClosed)
{
    LeagueWindow league;
    int closed = 0;
    league.onClosed = [&] { ++closed; };
    league.open({1000, 200, 15465, 10865}, "http://maker.example/pellion/digital");
    EXPECT_TRUE(league.model().visible);
    EXPECT_TRUE(league.model().topmost);
    EXPECT_EQ(league.model().caption, "Pellion Poker League");
    // Placed 210 right of and 570 below the given corner: 1000 + 210 = 1210 and 200 + 570 = 770.
    EXPECT_EQ(league.model().place.left, 1210);
    EXPECT_EQ(league.model().place.top, 770);
    EXPECT_EQ(league.model()[LeagueWindow::Browser].text, "http://maker.example/pellion/digital");
    // Closing hides the window and calls onClosed; a second close finds the window hidden and
    // calls nothing.
    EXPECT_TRUE(league.closeRequested());
    EXPECT_FALSE(league.model().visible);
    EXPECT_EQ(closed, 1);
    league.close(); // already closed: nothing more
    EXPECT_EQ(closed, 1);
}

TEST(AboutWindow, ShowsTheInstalledVersionAndClosesOnItsPicture)
{
    test::TempFolder temp;
    const ProgramFolder folder(temp.path());
    // The version file is found whatever the case of its name, and its CR LF ending is dropped.
    temp.write("version.txt", "1.3\r\n");
    AboutWindow about(folder);
    about.open();
    EXPECT_TRUE(about.model().visible);
    EXPECT_TRUE(about.model().centred);
    EXPECT_EQ(about.model().caption, "About Vantor Poker Room");
    EXPECT_EQ(about.model()[AboutWindow::Version].text, "Version : 1.3");
    // Read when it opens: an update in between shows.
    temp.write("Version.TXT", "1.10.2\r\n");
    std::filesystem::remove(temp / "version.txt");
    about.open();
    EXPECT_EQ(about.model()[AboutWindow::Version].text, "Version : 1.10.2");
    // An empty file, a version followed by a word, and markup all show as unknown, and so does a
    // missing file.
    for (const char* content : {"", "2.012 beta\r\n", "<html>\r\n"}) {
        temp.write("Version.TXT", content);
        about.open();
        EXPECT_EQ(about.model()[AboutWindow::Version].text, "Version : unknown") << content;
    }
    std::filesystem::remove(temp / "Version.TXT");
    about.open();
    EXPECT_EQ(about.model()[AboutWindow::Version].text, "Version : unknown");
    // Only the picture closes the window; clicking the version text leaves it open.
    about.click(AboutWindow::Version);
    EXPECT_TRUE(about.model().visible);
    about.click(AboutWindow::Picture);
    EXPECT_FALSE(about.model().visible);
}

} // namespace
} // namespace vantor
