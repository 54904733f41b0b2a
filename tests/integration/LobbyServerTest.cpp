#include "lobby/LobbyControls.h"
#include "lobby/LobbyRules.h"
#include "lobby/PasswordFile.h"
#include "lobby/PlayerProgram.h"
#include "platform/CurlConnection.h"
#include "table/TableControls.h"
#include "table/link/SeatedPlayers.h"
#include "view/StatusBoardText.h"

#include "support/ProgramRig.h"
#include "support/RoomServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace vantor {
namespace {

// Whether the room frees the seat of the player of login within 2 seconds: a player leaves at
// once, also in the middle of a hand.
bool seatFreed(const LoginValues& login)
{
    CurlConnection connection(std::chrono::seconds(20));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (lobbyrules::alreadyPlaying(multiRoomCheck(connection, login))) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

constexpr const char* Password = "Green felt 7";

// Runs one working tick of the table window: the pull, the boards and the lobby's table list.
void workingTick(TableWindow& table)
{
    table.state().TickCount = std::max(0, table.state().PullInterval - 1);
    table.tick().onTimer();
}

// A player program on a real program folder and a real room server: the player registered
// through the room's own pages, the key file, the password file and the invitation written as
// registration leaves them.
class LobbyServerTest : public ::testing::Test, protected test::ProgramRig
{
protected:
    void SetUp() override { player = server.registerPlayer("00113", "Tester"); }

    void writeKey(const std::string& name, const std::string& code)
    {
        folder.write(name, player.id + "\r\n" + player.pn + "\r\n" + player.pp + "\r\n" + server.host(code) +
                               "\r\n");
    }

    void writeRegisteredFolder(const std::vector<std::pair<std::string, std::string>>& keys)
    {
        for (const auto& [name, code] : keys)
            writeKey(name, code);
        folder.write("TRVXuniverse.txt", server.host("00113") + "\r\n");
        folder.write("TRVXcurUni.txt", server.host("00113") + "\r\n");
        ProgramFolder programFolder(folder.path());
        ASSERT_FALSE(PasswordFile(programFolder).write(Password).empty());
    }

    // A registered folder with one key, started: the lobby binds the room at once.
    void startBound()
    {
        writeRegisteredFolder({{"Rm-PtoP-QFX003-00113-0.keys", "00113"}});
        buildLive();
        program->start();
        ASSERT_NE(program->tableWindow(), nullptr);
        unlock();
        workingTick(table());
    }

    void unlock()
    {
        form()[lobbyctl::PasswordBox].text = Password;
        lobby().changed(lobbyctl::PasswordBox);
    }

    LobbyWindow& lobby() { return program->lobbyWindow(); }
    WindowModel& form() { return lobby().model(); }
    TableWindow& table() { return *program->tableWindow(); }

    void credit(std::int64_t amount)
    {
        const auto result = server.admin({"credit", player.id.substr(0, 6), std::to_string(amount)});
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }

    void takeSeatAtRow(int row)
    {
        lobby().click(lobbyctl::row(row - 1));
        lobby().click(lobbyctl::TakeSeat);
    }

    std::string multiRoomReply()
    {
        CurlConnection connection(std::chrono::seconds(20));
        return multiRoomCheck(connection, program->tableWindow()->link().login());
    }

    // Balances start at nothing, so each test's credit is the whole balance.
    test::RoomServer server{true, {"--starting-balance", "0"}};
    test::RegisteredPlayer player;
};

TEST_F(LobbyServerTest, OneKeyBindsTheRoomAtLoadBehindTheLoginPanel)
{
    writeRegisteredFolder({{"Rm-PtoP-QFX003-00113-0.keys", "00113"}});
    buildLive();
    program->start();

    // A registered player skips the start-up window; the room is bound before the password.
    EXPECT_FALSE(program->startupDialog().model().visible);
    ASSERT_TRUE(form().visible);
    EXPECT_EQ(form().caption, "Vantor Privately Hosted Poker Room");
    ASSERT_NE(program->tableWindow(), nullptr);
    EXPECT_FALSE(table().form().visible);
    EXPECT_EQ(table().state().TableActive, 1);
    EXPECT_TRUE(table().timers().Timer3.enabled());
    EXPECT_EQ(table().link().PullFailCount(), 0);
    EXPECT_EQ(table().record()[field::Nickname], "Tester");
    EXPECT_EQ(form()[lobbyctl::Browser].text, "http://" + server.host("00113") + "/branding/QXlobby/");
    EXPECT_FALSE(form()[lobbyctl::KeyPanel].visible);
    EXPECT_TRUE(form()[lobbyctl::LoginPanel].visible);

    // The tick fills the board and shows the table list, still under the login panel.
    workingTick(table());
    EXPECT_TRUE(form()[lobbyctl::TableListPanel].visible);
    EXPECT_TRUE(form()[lobbyctl::LoginPanel].visible);
    EXPECT_EQ(form()[lobbyctl::PlayerLine].text, "Tester");
    EXPECT_EQ(form()[lobbyctl::IdLine].text, "ID :" + player.id.substr(0, 6) + "  ");
    EXPECT_EQ(form()[lobbyctl::Balance].text, "$" + table().record()[field::Balance]);
    // Row 1 is the demo room's practice table with its three computer players.
    GameDescription practice;
    practice.read(table().record()[field::rowField(field::OverviewGames, 1)]);
    EXPECT_EQ(form()[lobbyctl::row(0)].text,
              *boardtext::rowText(1, table().record()[field::rowField(field::OverviewPlayers, 1)], practice));
    EXPECT_EQ(form()[lobbyctl::row(0)].text.substr(0, 19), "   1       P      3");
    EXPECT_EQ(table().boards().tables().TableKind[2], 'C');
    EXPECT_EQ(table().boards().tables().TableMinBuyIn[2], 100);
    EXPECT_EQ(table().boards().tables().TableMaxBuyIn[2], 500);

    // A wrong password changes nothing; the right one uncovers the table list.
    form()[lobbyctl::PasswordBox].text = "green felt 7";
    lobby().changed(lobbyctl::PasswordBox);
    EXPECT_TRUE(form()[lobbyctl::LoginPanel].visible);
    EXPECT_FALSE(form()[lobbyctl::AddRoom].enabled);
    unlock();
    EXPECT_FALSE(form()[lobbyctl::LoginPanel].visible);
    EXPECT_TRUE(form()[lobbyctl::AddRoom].enabled);
    EXPECT_TRUE(form()[lobbyctl::SettingsButton].enabled);
    EXPECT_TRUE(form()[lobbyctl::LockBoxTab].enabled);
    EXPECT_TRUE(form()[lobbyctl::LeagueTab].enabled);
}

TEST_F(LobbyServerTest, TwoKeysPullNothingUntilAKeyIsEntered)
{
    writeRegisteredFolder({{"Second.keys", "00114"}, {"First.keys", "00113"}});
    buildLive();
    program->start();

    ASSERT_TRUE(form().visible);
    EXPECT_EQ(program->tableWindow(), nullptr);
    EXPECT_TRUE(form()[lobbyctl::KeyPanel].visible);
    EXPECT_EQ(form()[lobbyctl::Browser].text,
              "http://127.0.0.1:" + std::to_string(server.port()) + "/VNlobby/");
    unlock();
    EXPECT_FALSE(form()[lobbyctl::LoginPanel].visible);
    EXPECT_EQ(form()[lobbyctl::KeyList].items, (std::vector<std::string>{"First.keys", "Second.keys"}));
    EXPECT_FALSE(form()[lobbyctl::EnterRoom].enabled);
    EXPECT_EQ(program->tableWindow(), nullptr);

    form()[lobbyctl::KeyList].value = 1;
    lobby().itemClick(lobbyctl::KeyList, 1);
    EXPECT_TRUE(form()[lobbyctl::EnterRoom].enabled);
    EXPECT_TRUE(form()[lobbyctl::RenameRoom].enabled);
    lobby().click(lobbyctl::EnterRoom);

    ASSERT_NE(program->tableWindow(), nullptr);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(form()[lobbyctl::KeyPanel].visible);
    EXPECT_EQ(table().link().login().LobbyHost, server.host("00114"));
    EXPECT_EQ(table().record()[field::Nickname], "Tester");
    EXPECT_TRUE(form()[lobbyctl::LeaveRoom].enabled);
    // Only rooms 32370 and 32274 show the two tabs.
    EXPECT_FALSE(form()[lobbyctl::LockBoxTab].visible);
    EXPECT_FALSE(form()[lobbyctl::LeagueTab].visible);
    workingTick(table());
    EXPECT_TRUE(form()[lobbyctl::TableListPanel].visible);
    EXPECT_EQ(form()[lobbyctl::row(3)].text.substr(0, 12), "   4       P");
}

TEST_F(LobbyServerTest, APlayerSeatedInTheRoomIsRefusedEntryAndASecondSeat)
{
    startBound();
    takeSeatAtRow(1);
    ASSERT_TRUE(table().form().visible);

    // The same player in the same room again, from a second program folder.
    test::ProgramRig secondRig;
    secondRig.folder.write("A.keys", player.id + "\r\n" + player.pn + "\r\n" + player.pp + "\r\n" +
                                         server.host("00113") + "\r\n");
    secondRig.folder.write("B.keys", player.id + "\r\n" + player.pn + "\r\n" + player.pp + "\r\n" +
                                         server.host("00114") + "\r\n");
    secondRig.buildLive();
    PlayerProgram& second = *secondRig.program;
    const test::RecordingMessages& secondMessages = secondRig.messages;
    second.showLobby();
    WindowModel& secondForm = second.lobbyWindow().model();
    second.lobbyWindow().changed(lobbyctl::PasswordBox); // no password file: the empty text unlocks
    ASSERT_FALSE(secondForm[lobbyctl::LoginPanel].visible);
    secondForm[lobbyctl::KeyList].value = 0;
    second.lobbyWindow().itemClick(lobbyctl::KeyList, 0);
    second.lobbyWindow().click(lobbyctl::EnterRoom);

    ASSERT_EQ(secondMessages.shown.size(), 1u);
    EXPECT_EQ(secondMessages.shown[0].text, "Your already Playing in this room, select another room.");
    EXPECT_EQ(secondMessages.shown[0].title, "Login Violation Select Again");
    EXPECT_EQ(second.tableWindow(), nullptr);
    EXPECT_TRUE(secondForm[lobbyctl::KeyPanel].visible);
    EXPECT_FALSE(secondForm[lobbyctl::EnterRoom].enabled);
    EXPECT_FALSE(secondForm[lobbyctl::RenameRoom].enabled);

    // The seated player asking for a second table of the four rooms (a practice table, so no
    // buy-in check comes first) is refused too.
    takeSeatAtRow(4);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Your already seated at a table in this room, select another room.");
    EXPECT_EQ(messages.shown[0].title, "Login Violation Select Again");
    EXPECT_FALSE(form()[lobbyctl::TakeSeat].enabled);
    EXPECT_EQ(table().record()[field::TablePosition], "0");
}

struct BuyInCase
{
    std::int64_t credit;
    std::string message; // empty: seated
    std::string title;
    std::string balanceAfter; // what stays in the balance once seated
};

class LobbyBuyInServerTest : public LobbyServerTest, public ::testing::WithParamInterface<BuyInCase>
{
};

TEST_P(LobbyBuyInServerTest, TheCashTableOfRowTwoChecksTheBalance)
{
    if (GetParam().credit > 0) credit(GetParam().credit);
    startBound();
    ASSERT_EQ(table().record()[field::Balance], std::to_string(GetParam().credit));
    takeSeatAtRow(2);
    if (GetParam().message.empty()) {
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_TRUE(table().form().visible);
        EXPECT_FALSE(form().visible);
        EXPECT_EQ(program->lobbyWindow().seating().gameKind(), 'C');
        EXPECT_TRUE(lobbyrules::alreadyPlaying(multiRoomReply()));
        // The room took the buy-in, at most the table's maximum of 500.
        EXPECT_EQ(table().record()[field::Balance], GetParam().balanceAfter);
        const int seat = table().record().ownSeat();
        ASSERT_NE(seat, 0);
        EXPECT_EQ(table().record().number(field::seatField(field::SeatStacks, seat)),
                  GetParam().credit - std::stoll(GetParam().balanceAfter));
        return;
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, GetParam().message);
    EXPECT_EQ(messages.shown[0].title, GetParam().title);
    EXPECT_FALSE(table().form().visible);
    EXPECT_TRUE(form().visible);
    EXPECT_FALSE(lobbyrules::alreadyPlaying(multiRoomReply()));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, LobbyBuyInServerTest,
    ::testing::Values(BuyInCase{0, "Min Buy In is 100 You need more chips to enter this game",
                                "Additional chips are required", ""},
                      BuyInCase{99, "Min Buy In is 100 You need more chips to enter this game",
                                "Additional chips are required", ""},
                      BuyInCase{100, "", "", "0"}, BuyInCase{500, "", "", "0"}, BuyInCase{501, "", "", "1"},
                      // The demo's starting balance buys in for the maximum.
                      BuyInCase{1000, "", "", "500"}));

TEST_F(LobbyServerTest, AnEmptyBalanceIsBelowTheMinimumButAPracticeTableTakesIt)
{
    startBound();
    table().record().set(field::Balance, "");
    takeSeatAtRow(2);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Additional chips are required");
    EXPECT_FALSE(table().form().visible);

    table().record().set(field::Balance, "");
    takeSeatAtRow(1);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(table().form().visible);
    EXPECT_EQ(program->lobbyWindow().seating().gameKind(), 'P');
    EXPECT_EQ(table().state().SeatedFlag, 1);
    EXPECT_EQ(table().state().AtTable, 1);
}

TEST_F(LobbyServerTest, RowEightSeatsAtPositionOneTwoRoomsUp)
{
    credit(300);
    startBound();
    takeSeatAtRow(8);

    ASSERT_TRUE(messages.shown.empty());
    const std::string room = server.host("00115");
    EXPECT_EQ(table().link().login().KeyHost, room);
    EXPECT_EQ(table().link().login().LobbyHost, server.host("00113"));
    EXPECT_EQ(table().record()[field::TablePosition], "1");
    EXPECT_EQ(table().state().SeatRequest, "1");
    EXPECT_EQ(table().state().SeatRequestPending, 1);
    EXPECT_EQ(program->lobbyWindow().seating().SeatedRow(), 8);
    EXPECT_TRUE(table().form().visible);
    EXPECT_FALSE(form().visible);
    EXPECT_TRUE(table().form()[controls::TableMonitor].visible);

    // The room server seated the player at that table: its seated-players list names him.
    CurlConnection connection(std::chrono::seconds(20));
    const auto seated = seatedplayers::fetch(connection, server.host("00113"), 8);
    ASSERT_TRUE(seated.has_value());
    EXPECT_NE(std::find(seated->begin(), seated->end(), "00 Tester"), seated->end());
    // The new room's record was pulled: this player holds a seat there.
    EXPECT_GE(table().record().ownSeat(), 1);
}

// Taking a seat ends sit-out mode and its count, and the room deals the new seat in.
TEST_F(LobbyServerTest, TakingASeatEndsSitOutAndItsCount)
{
    startBound();
    table().state().SitOutMode = 1;
    table().state().HandsSatOut = 3;
    table().form()[controls::SitOutBadge].visible = true;
    table().form()[controls::SitOutCount].visible = true;
    takeSeatAtRow(1);
    ASSERT_TRUE(table().form().visible);
    EXPECT_EQ(table().state().SitOutMode, 0);
    EXPECT_EQ(table().state().HandsSatOut, 0);
    EXPECT_FALSE(table().form()[controls::SitOutBadge].visible);
    EXPECT_FALSE(table().form()[controls::SitOutCount].visible);
    EXPECT_EQ(table().record()[field::SitOut], "0");
}

// The sounds of the lobby's moments reach the sound player: binding the room, taking a seat and
// leaving the table; none while the player has muted them.
TEST_F(LobbyServerTest, BindingSeatingAndLeavingPlayTheirSounds)
{
    for (const char* sound : {"install_complete.wma", "all_in.wma"})
        folder.write(std::string("sounds/") + sound, "wma");
    startBound();
    const auto names = [this] {
        std::vector<std::string> played;
        for (const auto& file : sounds.played)
            played.push_back(file.filename().string());
        return played;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"install_complete.wma"}));
    takeSeatAtRow(4);
    EXPECT_EQ(names(), (std::vector<std::string>{"install_complete.wma", "all_in.wma"}));
    table().click(controls::QuitGameItem);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"install_complete.wma", "all_in.wma", "install_complete.wma"}));

    table().click("MenuMuteSounds");
    takeSeatAtRow(4);
    table().click(controls::QuitGameItem);
    EXPECT_EQ(sounds.played.size(), 3u) << "muted: seating and leaving play nothing";
}

class LeaveTableServerTest : public LobbyServerTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(LeaveTableServerTest, EachLeaveControlSendsTheOfflineNoticeAndShowsTheLobby)
{
    startBound();
    // Row 1 is the practice table with the bots: the player is dealt into their hands, and
    // leaving gives the seat up at once all the same.
    takeSeatAtRow(1);
    ASSERT_TRUE(table().form().visible);
    ASSERT_TRUE(lobbyrules::alreadyPlaying(multiRoomReply()));
    // The two countdown controls act only while the showdown's countdown panel is shown.
    table().form()[controls::CountdownPanel].visible = true;

    table().click(GetParam());

    EXPECT_FALSE(table().form().visible);
    EXPECT_TRUE(form().visible);
    EXPECT_EQ(table().state().AtTable, 0);
    EXPECT_EQ(table().state().SeatedFlag, 0);
    EXPECT_EQ(table().state().TableActive, 1);
    EXPECT_FALSE(lobbyrules::alreadyPlaying(multiRoomReply()));
    // The tick keeps the lobby's list current.
    workingTick(table());
    EXPECT_TRUE(form()[lobbyctl::TableListPanel].visible);
    EXPECT_FALSE(form()[lobbyctl::row(0)].text.empty());
}

INSTANTIATE_TEST_SUITE_P(Controls, LeaveTableServerTest,
                         ::testing::Values(controls::QuitGameItem, controls::CountdownPanel,
                                           controls::CountdownLabel));

TEST_F(LobbyServerTest, LeavingTheRoomClearsThePlayerAndShowsTheKeys)
{
    writeRegisteredFolder({{"First.keys", "00113"}, {"Second.keys", "00114"}});
    buildLive();
    program->start();
    unlock();
    form()[lobbyctl::KeyList].value = 0;
    lobby().itemClick(lobbyctl::KeyList, 0);
    lobby().click(lobbyctl::EnterRoom);
    ASSERT_NE(program->tableWindow(), nullptr);
    workingTick(table());
    lobby().click(lobbyctl::row(4));
    ASSERT_EQ(form()[lobbyctl::row(4)].backColor, lobbysize::Selected);

    lobby().click(lobbyctl::LeaveRoom);

    EXPECT_EQ(program->tableWindow(), nullptr);
    EXPECT_FALSE(form()[lobbyctl::LeaveRoom].enabled);
    EXPECT_FALSE(form()[lobbyctl::TakeSeat].enabled);
    EXPECT_TRUE(form()[lobbyctl::PlayerLine].text.empty());
    EXPECT_TRUE(form()[lobbyctl::IdLine].text.empty());
    EXPECT_FALSE(form()[lobbyctl::TableListPanel].visible);
    EXPECT_TRUE(form()[lobbyctl::KeyPanel].visible);
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(form()[lobbyctl::row(i)].text.empty());
        EXPECT_EQ(form()[lobbyctl::row(i)].backColor, i % 2 == 0 ? lobbysize::White : lobbysize::Grey);
    }
    EXPECT_FALSE(form()[lobbyctl::SettingsButton].enabled);
    EXPECT_FALSE(form()[lobbyctl::LeagueTab].enabled);
    EXPECT_EQ(form()[lobbyctl::Browser].text,
              "http://127.0.0.1:" + std::to_string(server.port()) + "/VNlobby/");
    EXPECT_EQ(control.quits, 0);
}

TEST_F(LobbyServerTest, TheTableWindowsCloseBoxIsRefusedUntilTheLobbyEndsTheProgram)
{
    startBound();
    takeSeatAtRow(1);
    ASSERT_TRUE(table().form().visible);
    TableWindow* seated = program->tableWindow();
    EXPECT_FALSE(seated->closeRequested());
    EXPECT_TRUE(table().form().visible);
    EXPECT_EQ(control.quits, 0);

    lobby().click(lobbyctl::ExitButton);
    EXPECT_EQ(control.quits, 1);
    EXPECT_EQ(seated->state().ExitMode, 2);
    EXPECT_TRUE(seated->closeRequested());
    EXPECT_FALSE(seated->timers().Timer3.enabled());
    // The offline notice freed the seat.
    EXPECT_TRUE(seatFreed(seated->link().login()));
}

TEST_F(LobbyServerTest, ClosingTheLobbyEndsTheProgramWithTheOfflineNotice)
{
    startBound();
    takeSeatAtRow(1);
    ASSERT_TRUE(lobbyrules::alreadyPlaying(multiRoomReply()));
    TableWindow* seated = program->tableWindow();
    EXPECT_TRUE(lobby().closeRequested());
    EXPECT_EQ(control.quits, 1);
    EXPECT_FALSE(seated->form().visible);
    EXPECT_TRUE(seatFreed(seated->link().login()));
}

} // namespace
} // namespace vantor
