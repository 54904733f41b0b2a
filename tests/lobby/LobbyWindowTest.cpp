/*
 * Drives the lobby window through a rig that builds the whole player program on a temp folder. The
 * rig fakes the program's named connections, so a test scripts a reply per address and reads back
 * the addresses requested. A test unlocks the lobby, picks a key, enters its room, and checks how
 * replies, the board shown and clicks on rows and tabs change the form and the program's side
 * windows. A key file's lines give the player id used in the multi-room query, two access values
 * copied into the table record, and the room host. Calling build after writing files makes the
 * program start again from them.
 */
#include "lobby/LobbyWindow.h"
#include "lobby/LobbyControls.h"
#include "lobby/PasswordFile.h"
#include "lobby/PlayerProgram.h"
#include "support/ProgramRig.h"
#include "support/RecordReply.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// The lobby on a temp program folder with two keys and no password file (the empty text
// unlocks), its connections answered in memory.
class LobbyWindowTest : public ::testing::Test, protected test::ProgramRig
{
protected:
    void SetUp() override
    {
        // A.keys is listed first and B.keys second, so key index 0 enters room 00113 and index 1
        // enters room 32274.
        folder.write("A.keys", "17\r\nPN\r\nPP\r\n10.1.2.3/QFX003-00113\r\n");
        folder.write("B.keys", "17\r\nPN\r\nPP\r\n10.1.2.3/QFX003-32274\r\n");
        build();
    }

    void loadAndUnlock()
    {
        // With no password file the empty box unlocks, so a change event with the box untouched
        // hides the login panel.
        program->showLobby();
        lobby().changed(lobbyctl::PasswordBox);
        ASSERT_FALSE(form()[lobbyctl::LoginPanel].visible);
    }

    void enterKey(int index)
    {
        // Sets the list's selected value before the item click and the Enter Room click, as a user
        // picking the key would leave it.
        form()[lobbyctl::KeyList].value = index;
        lobby().itemClick(lobbyctl::KeyList, index);
        lobby().click(lobbyctl::EnterRoom);
    }

    static std::string multiRoomUrl(const std::string& code)
    {
        // Built from the room host and player id 17, both taken from the key files.
        return "http://10.1.2.3/QFX003-" + code + "/secure/multiroomchk.asp?keyword=multicheck&PlayerID=17";
    }

    LobbyWindow& lobby() { return program->lobbyWindow(); }
    WindowModel& form() { return lobby().model(); }
};

TEST_F(LobbyWindowTest, AnEmptyMultiRoomReplyStopsSilentlyWithTheKeyPanelHidden)
{
    loadAndUnlock();
    enterKey(0);
    // With nothing scripted, the reply is empty: only the multi-room check is requested, no
    // message is shown, the key panel closes and no table window is made.
    EXPECT_EQ(fake(ConnectionName::Lobby).urls(), (std::vector<std::string>{multiRoomUrl("00113")}));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(form()[lobbyctl::KeyPanel].visible);
    EXPECT_EQ(program->tableWindow(), nullptr);
    EXPECT_TRUE(fake(ConnectionName::TablePull).urls().empty());
    // Room 00113 is neither 32370 nor 32274: the tabs are hidden.
    EXPECT_FALSE(form()[lobbyctl::LockBoxTab].visible);
}

TEST_F(LobbyWindowTest, ZerosAndBarsLetThePlayerInAndRoom32274ShowsTheTabs)
{
    loadAndUnlock();
    // All-zero fields mean the player sits nowhere else, so a table window opens and table data
    // starts being pulled.
    fake(ConnectionName::Lobby).answer(multiRoomUrl("32274"), "0|0|0|0|0|0|0|0|0|0|0|0|");
    enterKey(1);
    ASSERT_NE(program->tableWindow(), nullptr);
    EXPECT_TRUE(form()[lobbyctl::LockBoxTab].visible);
    EXPECT_TRUE(form()[lobbyctl::LeagueTab].visible);
    EXPECT_TRUE(form()[lobbyctl::LockBoxTab].enabled);
    EXPECT_TRUE(form()[lobbyctl::LeaveRoom].enabled);
    EXPECT_EQ(program->tableWindow()->link().login().LobbyHost, "10.1.2.3/QFX003-32274");
    EXPECT_EQ(program->tableWindow()->record()[field::AccessFirst], "PN");
    EXPECT_EQ(program->tableWindow()->record()[field::AccessSecond], "PP");
    ASSERT_FALSE(fake(ConnectionName::TablePull).urls().empty());
    EXPECT_EQ(form()[lobbyctl::Browser].text, "http://10.1.2.3/QFX003-32274/branding/QXlobby/");
}

// After a crash the room still holds the player's seat (row 2: table position 1 of the first
// room): the row says so, and taking a seat there gives it back, while any other row is refused
// as before.
TEST_F(LobbyWindowTest, ASeatTheRoomStillHoldsIsMarkedAndGivenBack)
{
    loadAndUnlock();
    fake(ConnectionName::Lobby).answer(multiRoomUrl("00113"), "0|0|0|0|0|0|0|0|0|0|0|0|");
    fake(ConnectionName::TablePull)
        .script("http://10.1.2.3/QFX003-00113/gameplay/UplayerDN.asp", {},
                test::RecordReply().set(field::OwnSeat, "4").set(field::TablePosition, "1").text());
    enterKey(0);
    EXPECT_TRUE(messages.shown.empty());
    // The room's multi-room check names the held table from now on.
    fake(ConnectionName::Lobby).answer(multiRoomUrl("00113"), "0|1|0|0|0|0|0|0|0|0|0|0|");
    ASSERT_NE(program->tableWindow(), nullptr);
    lobby().showBoard(LobbyBoard{});
    EXPECT_EQ(form()[lobbyctl::row(1)].text, LobbyWindow::YourSeatMark);
    EXPECT_EQ(form()[lobbyctl::row(0)].text, "");

    // Any other row is refused with one message, and the table window stays hidden.
    lobby().click(lobbyctl::row(0));
    lobby().click(lobbyctl::TakeSeat);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Login Violation Select Again");
    EXPECT_FALSE(program->tableWindow()->form().visible);

    // The marked row shows the table with no new message; its position comes from the scripted
    // record.
    lobby().click(lobbyctl::row(1));
    lobby().click(lobbyctl::TakeSeat);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(program->tableWindow()->form().visible);
    EXPECT_EQ(program->tableWindow()->record()[field::TablePosition], "1");
}

TEST_F(LobbyWindowTest, ClickingRowFiveThenRowTwoLeavesRowFiveGrey)
{
    loadAndUnlock();
    // A row that loses the selection turns grey rather than white, and an untouched row stays
    // white. SelectedRow is 1-based, so row(2) gives 3.
    lobby().click(lobbyctl::row(5));
    EXPECT_EQ(form()[lobbyctl::row(5)].backColor, lobbysize::Selected);
    lobby().click(lobbyctl::row(2));
    EXPECT_EQ(form()[lobbyctl::row(5)].backColor, lobbysize::Grey);
    EXPECT_EQ(form()[lobbyctl::row(2)].backColor, lobbysize::Selected);
    EXPECT_EQ(form()[lobbyctl::row(4)].backColor, lobbysize::White);
    EXPECT_EQ(lobby().SelectedRow(), 3);
    EXPECT_TRUE(form()[lobbyctl::TakeSeat].enabled);
}

TEST_F(LobbyWindowTest, DoubleClickListsTheSeatedPlayersOfThatTable)
{
    loadAndUnlock();
    fake(ConnectionName::Lobby).answer(multiRoomUrl("00113"), "0|");
    enterKey(0);
    fake(ConnectionName::Lobby)
        .answer("http://10.1.2.3/QFX003-00114/gameplay/UupdatePullNN.asp?URT1=1", "Ann|Bob|");
    lobby().doubleClick(lobbyctl::row(4));
    // The number shown is 1-based: row(4) shows 5.
    EXPECT_EQ(form()[lobbyctl::SeatedRowNumber].text, "5");
    EXPECT_EQ(form()[lobbyctl::SeatedList].items, (std::vector<std::string>{"00 Ann", "00 Bob"}));
    EXPECT_TRUE(form()[lobbyctl::SeatedPanel].visible);
    lobby().click(lobbyctl::SeatedClose);
    EXPECT_FALSE(form()[lobbyctl::SeatedPanel].visible);
}

TEST_F(LobbyWindowTest, ForgotPasswordNeverShowsTheHash)
{
    const ProgramFolder programFolder(folder.path());
    // write returns the hashed line it stored; once the file exists, the empty text stops
    // unlocking.
    const std::string stored = PasswordFile(programFolder).write("river7");
    ASSERT_FALSE(stored.empty());
    program->showLobby();
    lobby().click(lobbyctl::ForgotPassword);
    const std::string hint = form()[lobbyctl::ForgotPassword].text;
    EXPECT_EQ(hint.rfind("Password Hint : ", 0), 0u);
    EXPECT_EQ(hint.find(stored.substr(0, 4)), std::string::npos);
    EXPECT_EQ(hint.find("rive"), std::string::npos);
    // The empty text no longer unlocks; the password does.
    lobby().changed(lobbyctl::PasswordBox);
    EXPECT_TRUE(form()[lobbyctl::LoginPanel].visible);
    form()[lobbyctl::PasswordBox].text = "river7";
    lobby().changed(lobbyctl::PasswordBox);
    EXPECT_FALSE(form()[lobbyctl::LoginPanel].visible);
}

TEST_F(LobbyWindowTest, TheLeagueTabTogglesOnlyWhileAPlayerIsShown)
{
    loadAndUnlock();
    fake(ConnectionName::Lobby).answer(multiRoomUrl("32274"), "0|");
    enterKey(1);
    // Before showBoard names a player, the click leaves the tab picture unlit.
    lobby().click(lobbyctl::LeagueTab);
    EXPECT_EQ(form()[lobbyctl::LeagueTab].picture, "tab/league") << "no player line yet";
    LobbyBoard board;
    board.nickname = "Ann";
    lobby().showBoard(board);
    lobby().click(lobbyctl::LeagueTab);
    EXPECT_EQ(form()[lobbyctl::LeagueTab].picture, "tab/league/lit");
    EXPECT_TRUE(lobby().leagueOpen());
    lobby().click(lobbyctl::LeagueTab);
    EXPECT_EQ(form()[lobbyctl::LeagueTab].picture, "tab/league");
    EXPECT_FALSE(lobby().leagueOpen());
}

// The lobby with its room entered and a player shown, so the tabs answer.
class LobbySideWindowsTest : public LobbyWindowTest
{
protected:
    void enterWithPlayer()
    {
        loadAndUnlock();
        fake(ConnectionName::Lobby).answer(multiRoomUrl("32274"), "0|");
        enterKey(1);
        LobbyBoard board;
        board.nickname = "Ann";
        // The digits of this line and the nickname later form the drawer id and the key file name.
        board.idLine = "ID :123456  ";
        board.balance = "$250";
        lobby().showBoard(board);
    }
};

TEST_F(LobbySideWindowsTest, TheLockBoxTabOpensTheRegistrationFormOrForAVerifiedPlayerTheLockBox)
{
    enterWithPlayer();
    // With no verification file and no drawer key, the registration form opens. The tab lights,
    // but lockBoxOpen stays false.
    lobby().click(lobbyctl::LockBoxTab);
    const WindowModel& lockBox = program->lockBoxWindow().model();
    ASSERT_TRUE(lockBox.visible);
    EXPECT_EQ(lockBox.caption, LockBoxWindow::RegistrationCaption);
    EXPECT_FALSE(lockBox[LockBoxWindow::DepositFrame].visible);
    EXPECT_EQ(form()[lobbyctl::LockBoxTab].picture, "tab/lockbox/lit");
    EXPECT_FALSE(lobby().lockBoxOpen()) << "only a verified player's lock box is marked open";
    program->lockBoxWindow().click(LockBoxWindow::CloseButton);
    EXPECT_EQ(form()[lobbyctl::LockBoxTab].picture, "tab/lockbox");

    // A verified player whose program holds the drawer's key sees the lock box.
    folder.write("AgeVerify.txt", "Verified\r\n");
    // The verified view needs both the verification file and a key file named from the room and
    // the player id; the drawer id joins the nickname with the same parts.
    folder.write("LockBox-003-32274-123456.key", std::string(64, 'a') + "\r\n");
    lobby().click(lobbyctl::LockBoxTab);
    ASSERT_TRUE(lockBox.visible);
    EXPECT_EQ(lockBox.caption, LockBoxWindow::VerifiedCaption);
    EXPECT_TRUE(lockBox[LockBoxWindow::DepositFrame].visible);
    EXPECT_EQ(lockBox[LockBoxWindow::DrawerId].text, "Ann-003-32274-123456  ");
    EXPECT_TRUE(lobby().lockBoxOpen());
    // The league tab is ignored while the lock box is open.
    lobby().click(lobbyctl::LeagueTab);
    EXPECT_FALSE(program->leagueWindow().model().visible);
    EXPECT_EQ(form()[lobbyctl::LeagueTab].picture, "tab/league");

    program->lockBoxWindow().click(LockBoxWindow::CloseButton);
    EXPECT_FALSE(lockBox.visible);
    EXPECT_FALSE(lobby().lockBoxOpen());
    EXPECT_EQ(form()[lobbyctl::LockBoxTab].picture, "tab/lockbox");
}

TEST_F(LobbySideWindowsTest, TheLeagueTabOpensTheMakersLeaguePageAndClosesIt)
{
    // build rereads the settings, and the league page path is appended to the maker address.
    folder.write("VantorSettings.txt", "MakerAddress = https://maker.example:8443/\r\n");
    build();
    enterWithPlayer();
    lobby().click(lobbyctl::LeagueTab);
    const WindowModel& league = program->leagueWindow().model();
    ASSERT_TRUE(league.visible);
    EXPECT_EQ(league[LeagueWindow::Browser].text, "https://maker.example:8443/pellion/digital");
    // The league window sits at fixed offsets from the lobby's top-left corner.
    EXPECT_EQ(league.place.left, form().place.left + LeagueWindow::RightOfLobby);
    EXPECT_EQ(league.place.top, form().place.top + LeagueWindow::BelowLobby);
    // The lock box tab is ignored while the league page is open.
    lobby().click(lobbyctl::LockBoxTab);
    EXPECT_FALSE(program->lockBoxWindow().model().visible);
    lobby().click(lobbyctl::LeagueTab);
    EXPECT_FALSE(league.visible);
    EXPECT_FALSE(lobby().leagueOpen());
}

TEST_F(LobbySideWindowsTest, HelpShowsTheRoomsManualAndTheAvatarButtonTheSelector)
{
    enterWithPlayer();
    lobby().click(lobbyctl::HelpButton);
    const WindowModel& help = program->helpWindow().model();
    ASSERT_TRUE(help.visible);
    // The manual comes from the room's address alone, without the room path.
    EXPECT_EQ(help[HelpWindow::Browser].text, "http://10.1.2.3/QXplayermanual");

    form()[lobbyctl::AvatarButton].enabled = true;
    lobby().click(lobbyctl::AvatarButton);
    EXPECT_TRUE(program->avatarSelector().model().visible);
    EXPECT_FALSE(program->avatarPromotion().model().visible);
    // The personal settings window's avatar button opens the selector too.
    program->avatarSelector().model().visible = false;
    program->personalSettingsWindow().show();
    program->personalSettingsWindow().model().events->click("AvatarButton");
    EXPECT_TRUE(program->avatarSelector().model().visible);
}

TEST_F(LobbySideWindowsTest, ANewPlayerGetsTheHelpAfterThePasswordAndThePromotionFromTheAvatarButton)
{
    folder.write("A.keys", "17\r\nPN\r\nPP\r\n10.1.2.3/QFX003-00113\r\n");
    // Only key A is left, and build restarts the program on it.
    std::filesystem::remove(folder / "B.keys");
    build();
    program->showLobbyAsNewPlayer();
    // Help is deferred while this flag is 1 and appears on the first unlock.
    EXPECT_EQ(lobby().ShowHelpAfterLogin(), 1);
    EXPECT_FALSE(program->helpWindow().model().visible);
    lobby().changed(lobbyctl::PasswordBox);
    EXPECT_TRUE(program->helpWindow().model().visible);

    // For a new player, the avatar button opens the promotion instead of the selector and clears
    // the help flag to 0.
    lobby().click(lobbyctl::AvatarButton);
    EXPECT_TRUE(program->avatarPromotion().model().visible);
    EXPECT_FALSE(program->avatarSelector().model().visible);
    EXPECT_EQ(lobby().ShowHelpAfterLogin(), 0);
    // Its picture leads to the selector.
    program->avatarPromotion().click(AvatarPromotion::Picture);
    EXPECT_FALSE(program->avatarPromotion().model().visible);
    EXPECT_TRUE(program->avatarSelector().model().visible);
}

} // namespace
} // namespace vantor
