/*
 * Tests the player program that ProgramRig builds on one fake in-memory connection per
 * ConnectionName, over a temporary program folder whose files decide what start() does. Each test
 * writes its key, universe and settings files first, then calls build() and usually start(), and
 * checks which windows are visible, the order in which windows() lists them and which URLs each
 * fake recorded. With no key file, start() leaves a new player at the startup dialog. With one
 * registered room it opens the lobby, which binds that room's table at once. The startup and
 * add-room windows each run the gate check on their own connection and then hand on to the
 * registration window.
 */
#include "lobby/PlayerProgram.h"
#include "lobby/LobbyControls.h"
#include "services/InviteFriend.h"
#include "support/ProgramRig.h"
#include "support/TempFolder.h"
#include "table/TableControls.h"
#include "view/window/TableMenus.h"
#include "view/window/TableWindow.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// The program on in-memory connections, one per name, kept reachable by name.
class PlayerProgramTest : public ::testing::Test, protected test::ProgramRig
{
};

TEST_F(PlayerProgramTest, MakesOneConnectionPerName)
{
    // build() must run before program or fakes are used, because it creates the program and fills
    // fakes.
    build();
    // Comparing addresses shows that connection(name) returns the very object the rig registered
    // under that name.
    ASSERT_EQ(fakes.size(), 5u);
    for (const auto name : {ConnectionName::Startup, ConnectionName::Lobby, ConnectionName::Registration,
                            ConnectionName::TablePull, ConnectionName::TablePush})
        EXPECT_EQ(&program->connection(name), fakes.at(name));
}

TEST_F(PlayerProgramTest, StartShowsTheStartupWindowForANewPlayer)
{
    build();
    program->start();
    // The folder is empty, so there is no key file and the program stops at the startup dialog.
    EXPECT_TRUE(program->startupDialog().model().visible);
    EXPECT_FALSE(program->addRoomWindow().model().visible);
    EXPECT_FALSE(program->lobbyWindow().model().visible);
    // With no room loaded there is no table window yet, so the accessor returns null rather than a
    // hidden window.
    EXPECT_EQ(program->tableWindow(), nullptr);
    std::vector<std::string> names;
    // The names are compared as an exact sequence, so any change in the order the program creates
    // its windows breaks this check.
    for (const WindowModel* window : program->windows())
        names.push_back(window->name());
    // The table window joins the list once the lobby has loaded it; the side windows are there
    // from the start, hidden.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Dialog", "Form7", "Form12", "Form2", "Form13", "Form5", "Form4",
                                        "Form11", "Form14", "Form3", "Form53", "Form15", "frmAbout"}));
    // ownerOf reports the owning window by name; a window with no owner gives an empty string.
    EXPECT_EQ(program->ownerOf("Form7"), "Form2");
    EXPECT_EQ(program->ownerOf("Dialog"), "");
}

TEST_F(PlayerProgramTest, ARegisteredRoomGoesToTheLobbyAndLoadsTheUpdateWindow)
{
    // The key file holds the player id, the two browser credentials and the room host on separate
    // CRLF lines, in the layout RegistrationWindow writes.
    folder.write("Rm-PtoP-QFX003-00113-0.keys", "17\r\nRt59mQe\r\nKKpw81K\r\n10.1.2.3/QFX003-00113\r\n");
    // The universe file and the current-room file both name the same room, so start() treats the
    // player as registered there.
    folder.write("TRVXuniverse.txt", "10.1.2.3/QFX003-00113\r\n");
    folder.write("TRVXcurUni.txt", "10.1.2.3/QFX003-00113\r\n");
    build();
    program->start();
    EXPECT_FALSE(program->startupDialog().model().visible);
    EXPECT_TRUE(program->lobbyWindow().model().visible);
    // The update window checks behind the lobby (this program has no way to download, so the
    // check finds nothing) and the lobby stays.
    EXPECT_TRUE(program->updateWindow().loaded());
    // The version address is built on the default maker address, because this folder has no
    // settings file.
    EXPECT_EQ(program->updateWindow().versionUrl(), "http://127.0.0.1:18090/vpl/update/usa/Update-1.txt");
    // One tick of the poll timer runs the check; an empty result moves the window to Closed
    // without touching the lobby.
    program->updateWindow().pollTimer().tick();
    EXPECT_EQ(program->updateWindow().stage(), UpdateWindow::Stage::Closed);
    EXPECT_FALSE(program->updateWindow().model().visible);
    EXPECT_TRUE(program->lobbyWindow().model().visible);
    // One key: the lobby bound its room at once, pulling on the table connection.
    ASSERT_NE(program->tableWindow(), nullptr);
    std::vector<std::string> names;
    for (const WindowModel* window : program->windows())
        names.push_back(window->name());
    // With the table loaded the list grows from 13 to 17 names, and the four new ones come after
    // Form4 instead of being appended.
    EXPECT_EQ(names, (std::vector<std::string>{"Dialog", "Form7", "Form12", "Form2", "Form13", "Form5",
                                               "Form4", "Form17", "Form1", "Form9", "Form10", "Form11",
                                               "Form14", "Form3", "Form53", "Form15", "frmAbout"}));
    ASSERT_FALSE(fake(ConnectionName::TablePull).urls().empty());
    // rfind with start position 0 can only match at the front, so a result of 0 means the URL
    // begins with the prefix.
    EXPECT_EQ(fake(ConnectionName::TablePull)
                  .urls()
                  .front()
                  .rfind("http://10.1.2.3/QFX003-00113/gameplay/UplayerDN.asp?", 0),
              0u)
        << fake(ConnectionName::TablePull).urls().front();
}

// The table window's menus open the program's side windows: the avatar selector, the invite
// panel, the help window, the about window; "&Contact Support" leads to the maker's support page
// unless the settings name another site.
TEST_F(PlayerProgramTest, TheTableMenusOpenTheSideWindows)
{
    folder.write("Rm-PtoP-QFX003-00113-0.keys", "17\r\nRt59mQe\r\nKKpw81K\r\n10.1.2.3/QFX003-00113\r\n");
    folder.write("TRVXuniverse.txt", "10.1.2.3/QFX003-00113\r\n");
    folder.write("TRVXcurUni.txt", "10.1.2.3/QFX003-00113\r\n");
    // MakerAddress overrides the built-in maker address; the support address checked at the end is
    // derived from it.
    folder.write("VantorSettings.txt", "MakerAddress=http://10.9.8.7:8090\r\n");
    build();
    program->start();
    ASSERT_NE(program->tableWindow(), nullptr);
    TableWindow& table = *program->tableWindow();
    // The lookup records a failure when no window has the name, so a renamed window fails loudly
    // instead of reading as hidden.
    const auto visible = [&](const std::string& name) {
        for (const WindowModel* window : program->windows())
            if (window->name() == name) return window->visible;
        ADD_FAILURE() << "no window " << name;
        return false;
    };
    const struct
    {
        const char* item;
        const char* window;
    } rows[] = {
        {menuctl::PlayerAvatars, "Form14"}, {menuctl::UserManual, "Form53"}, {menuctl::About, "frmAbout"}};
    for (const auto& row : rows) {
        // Each window is checked hidden first, so it is the click that shows it.
        EXPECT_FALSE(visible(row.window)) << row.item;
        table.click(row.item);
        EXPECT_TRUE(visible(row.window)) << row.item;
    }
    // The invite panel is a control on the table form rather than a window of its own, so it is
    // checked through form().
    EXPECT_FALSE(table.form()[controls::InvitePanel].visible);
    table.click(menuctl::InviteFriend);
    EXPECT_TRUE(table.form()[controls::InvitePanel].visible);
    EXPECT_EQ(table.menus().supportAddress(), "http://10.9.8.7:8090/support/");
}

// A table of a following room (lobby rows 4 to 12) seats the player in that room: the invitation
// from its table names that room, not the lobby's.
TEST_F(PlayerProgramTest, TheInvitationNamesTheRoomOfTheTableThePlayerSitsAt)
{
    folder.write("Rm-PtoP-QFX003-00113-0.keys", "17\r\nRt59mQe\r\nKKpw81K\r\n10.1.2.3/QFX003-00113\r\n");
    folder.write("TRVXuniverse.txt", "10.1.2.3/QFX003-00113\r\n");
    folder.write("TRVXcurUni.txt", "10.1.2.3/QFX003-00113\r\n");
    // The default settings leave the access id empty, so this file supplies one for the
    // invitation.
    folder.write("VantorSettings.txt", "MakerAccessId=0123456789abcdef0123456789abcdef\r\n");
    build();
    program->start();
    ASSERT_NE(program->tableWindow(), nullptr);
    // From here on every lobby request that has no scripted answer gets this fixed reply, so the
    // lobby's polls during the clicks are still answered.
    fake(ConnectionName::Lobby).setFallback("0|0|0|0|0|0|0|0|0|0|0|0|");
    LobbyWindow& lobby = program->lobbyWindow();
    lobby.click(lobbyctl::row(4)); // row 5: table 1 of room 00114
    lobby.click(lobbyctl::TakeSeat);
    TableWindow& table = *program->tableWindow();
    // Taking the seat moves only the table's login to room 00114; the lobby's login still names
    // 00113.
    ASSERT_EQ(table.link().login().KeyHost, "10.1.2.3/QFX003-00114");
    EXPECT_EQ(lobby.login().KeyHost, "10.1.2.3/QFX003-00113");

    table.click(menuctl::InviteFriend);
    WindowModel& form = table.form();
    form[InviteFriend::FriendEmail].text = "friend@example.com";
    form[InviteFriend::OwnName].text = "Ann";
    form[InviteFriend::FriendName].text = "Ben";
    // Clearing the recorded URLs before sending leaves only the invitation's request to count.
    fake(ConnectionName::Lobby).clear();
    table.click(InviteFriend::SendButton);
    ASSERT_EQ(fake(ConnectionName::Lobby).urls().size(), 1u);
    const std::string& url = fake(ConnectionName::Lobby).urls()[0];
    // The room code goes without its host, and the trailing "&" shows that the value ends there.
    EXPECT_NE(url.find("admin_tablecode=QFX003-00114&"), std::string::npos) << url;
}

TEST_F(PlayerProgramTest, TheStartupWindowChecksOnTheStartupConnection)
{
    build();
    // Only this gate page is scripted; its reply repeats the room code typed below.
    fake(ConnectionName::Startup).answer("http://10.1.2.3/QFX003-32054/secure/GateCheck.html", "32054");
    program->start();
    auto& model = program->startupDialog().model();
    model[StartupDialog::IpText].text = "10.1.2.3";
    model[StartupDialog::CodeText].text = "32054";
    model[StartupDialog::NicknameText].text = "RiverRat";
    model[StartupDialog::AcceptCheck].value = 1;
    // Setting the value alone fires nothing, so the click event is what delivers the ticked box to
    // the dialog.
    model.events->click(StartupDialog::AcceptCheck);
    model.events->click(StartupDialog::EnterButton);

    // The gate check goes out on the startup connection alone; the lobby connection stays
    // untouched.
    EXPECT_EQ(fake(ConnectionName::Startup).urls().size(), 1u);
    EXPECT_TRUE(fake(ConnectionName::Lobby).urls().empty());
    // Registration runs at once on its own connection, for the room just written to the invite file.
    EXPECT_FALSE(model.visible);
    EXPECT_TRUE(program->registrationWindow().model().visible);
    // Start-up registration reports origin 0, while the add-room path below reports a non-zero
    // origin.
    EXPECT_EQ(program->registrationWindow().origin(), 0);
    EXPECT_EQ(program->registrationWindow().roomHost(), "10.1.2.3/QFX003-32054");
    const auto& registration = fake(ConnectionName::Registration).urls();
    ASSERT_FALSE(registration.empty());
    EXPECT_EQ(registration.front().rfind("http://10.1.2.3/QFX003-32054/Registration/RegNumber.asp?", 0), 0u)
        << registration.front();
}

TEST_F(PlayerProgramTest, TheAddRoomWindowChecksOnTheLobbyConnectionAndHidesTheLobby)
{
    // Only a universe file is written and start() is never called, so the add-room window is
    // opened directly.
    folder.write("TRVXuniverse.txt", "10.1.2.3/QFX003-00113\r\n");
    build();
    fake(ConnectionName::Lobby).answer("http://10.1.2.3/QFX003-00113/secure/GateCheck.html", "00113");
    program->openAddRoom("RiverRat");
    ASSERT_TRUE(program->addRoomWindow().model().visible);
    program->addRoomWindow().model().events->click(AddRoomWindow::EnterButton);

    // The add-room check uses the lobby connection, so the startup connection records nothing.
    EXPECT_TRUE(fake(ConnectionName::Startup).urls().empty());
    EXPECT_EQ(fake(ConnectionName::Lobby).urls().size(), 1u);
    // Leave Room is enabled although the lobby is hidden while registration runs.
    EXPECT_TRUE(program->lobbyWindow().model()[lobbyctl::LeaveRoom].enabled);
    EXPECT_FALSE(program->lobbyWindow().model().visible);
    EXPECT_TRUE(program->registrationWindow().model().visible);
    EXPECT_NE(program->registrationWindow().origin(), 0);
    EXPECT_EQ(program->registrationWindow().roomHost(), "10.1.2.3/QFX003-00113");
    ASSERT_FALSE(fake(ConnectionName::Registration).urls().empty());
    EXPECT_EQ(fake(ConnectionName::Registration)
                  .urls()
                  .front()
                  .rfind("http://10.1.2.3/QFX003-00113/Registration/RegNumber.asp?", 0),
              0u);
}

TEST_F(PlayerProgramTest, ExitInTheStartupWindowEndsTheProgram)
{
    build();
    program->start();
    program->startupDialog().model().events->click(StartupDialog::ExitButton);
    // Exit asks the program control to quit exactly once.
    EXPECT_EQ(control.quits, 1);
}

} // namespace
} // namespace vantor
