#include "lobby/LobbyWindow.h"
#include "lobby/LobbyControls.h"
#include "lobby/PasswordFile.h"
#include "lobby/PlayerProgram.h"
#include "support/ProgramRig.h"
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
        folder.write("A.keys", "17\r\nPN\r\nPP\r\n10.1.2.3/QFX003-00113\r\n");
        folder.write("B.keys", "17\r\nPN\r\nPP\r\n10.1.2.3/QFX003-32274\r\n");
        build();
    }

    void loadAndUnlock()
    {
        program->showLobby();
        lobby().changed(lobbyctl::PasswordBox);
        ASSERT_FALSE(form()[lobbyctl::LoginPanel].visible);
    }

    void enterKey(int index)
    {
        form()[lobbyctl::KeyList].value = index;
        lobby().itemClick(lobbyctl::KeyList, index);
        lobby().click(lobbyctl::EnterRoom);
    }

    static std::string multiRoomUrl(const std::string& code)
    {
        return "http://10.1.2.3/QFX003-" + code + "/secure/multiroomchk.asp?keyword=multicheck&PlayerID=17";
    }

    LobbyWindow& lobby() { return program->lobbyWindow(); }
    WindowModel& form() { return lobby().model(); }
};

TEST_F(LobbyWindowTest, AnEmptyMultiRoomReplyStopsSilentlyWithTheKeyPanelHidden)
{
    loadAndUnlock();
    enterKey(0);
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

TEST_F(LobbyWindowTest, ClickingRowFiveThenRowTwoLeavesRowFiveGrey)
{
    loadAndUnlock();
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
    EXPECT_EQ(form()[lobbyctl::SeatedRowNumber].text, "5");
    EXPECT_EQ(form()[lobbyctl::SeatedList].items, (std::vector<std::string>{"00 Ann", "00 Bob"}));
    EXPECT_TRUE(form()[lobbyctl::SeatedPanel].visible);
    lobby().click(lobbyctl::SeatedClose);
    EXPECT_FALSE(form()[lobbyctl::SeatedPanel].visible);
}

TEST_F(LobbyWindowTest, ForgotPasswordNeverShowsTheHash)
{
    const ProgramFolder programFolder(folder.path());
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

} // namespace
} // namespace vantor
