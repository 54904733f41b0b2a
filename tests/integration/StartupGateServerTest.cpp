/*
 * Drives the start-up window and the add-room window through their invitation check against a live
 * room server, with a handover that records only the host and origin passed to showRegistration;
 * its other steps do nothing. Each start-up test loads the dialog first, then enter() fills the
 * address and code, ticks the accept box and presses Enter, in that order. A known code must reach
 * registration and go into the invite file. An unknown code or a stopped server must leave only
 * the Bad Number label.
 */
#include "lobby/AddRoomWindow.h"
#include "lobby/StartupDialog.h"
#include "platform/CurlConnection.h"

#include "support/FakeConnection.h"
#include "support/RecordingEnvironment.h"
#include "support/RoomServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// Keeps what the last showRegistration call passed; origin stays -1 until a call arrives, so the
// tests can tell 0 (start-up window) and 2 (add-room window) from no call at all.
class RecordingHandover final : public StartupHandover, public AddRoomHandover
{
public:
    std::string registeredHost;
    int origin = -1;
    void showRegistration(const std::string& host, const std::string&, int from) override
    {
        registeredHost = host;
        origin = from;
    }
    void showLobby() override {}
    void loadUpdateWindow() override {}
    void enableLeaveRoom() override {}
    void hideLobby() override {}
};

// The invitation check of both windows against a real room server with the demo rooms
// 00113 to 00116.
class StartupGateServerTest : public ::testing::Test
{
protected:
    test::RoomServer server;
    test::TempFolder temp;
    ProgramFolder folder{temp.path()};
    CurlConnection connection{std::chrono::seconds(20)};
    test::RecordingMessages messages;
    test::RecordingProgramControl program;
    RecordingHandover handover;
    // Declared last, so every object it takes is built before it and destroyed after it.
    StartupDialog dialog{folder, connection, messages, program, handover};

    // Types the invitation into the start-up window and presses Enter.
    void enter(const std::string& code)
    {
        WindowModel& model = dialog.model();
        model[StartupDialog::IpText].text = "127.0.0.1:" + std::to_string(server.port());
        model[StartupDialog::CodeText].text = code;
        dialog.changed(StartupDialog::CodeText);
        model[StartupDialog::AcceptCheck].value = 1;
        dialog.click(StartupDialog::AcceptCheck);
        dialog.click(StartupDialog::EnterButton);
    }
};

TEST_F(StartupGateServerTest, AnExistingRoomIsAcceptedAndWrittenToTheInviteFile)
{
    dialog.load();
    enter("00114");
    EXPECT_EQ(handover.registeredHost, server.host("00114"));
    EXPECT_EQ(handover.origin, 0);
    // With a fresh folder, the accepted host is the file's only line, ended by \r\n.
    EXPECT_EQ(temp.read("TRVXuniverse.txt"), server.host("00114") + "\r\n");
    EXPECT_FALSE(dialog.model().visible);
}

TEST_F(StartupGateServerTest, AnUnknownRoomIsABadNumber)
{
    dialog.load();
    enter("54321");
    EXPECT_TRUE(handover.registeredHost.empty());
    EXPECT_EQ(dialog.model()[StartupDialog::ErrorLabel].text, "Bad Number");
    EXPECT_TRUE(dialog.model()[StartupDialog::ErrorLabel].visible);
    EXPECT_FALSE(temp.read("TRVXuniverse.txt").size());
}

TEST_F(StartupGateServerTest, AServerThatIsGoneIsABadNumber)
{
    dialog.load();
    // Stopped after load(), so the dialog opens normally and only the check at Enter finds no
    // server; the result is the same label as an unknown code.
    server.kill();
    enter("00113");
    EXPECT_TRUE(handover.registeredHost.empty());
    EXPECT_EQ(dialog.model()[StartupDialog::ErrorLabel].text, "Bad Number");
}

TEST_F(StartupGateServerTest, TheAddRoomWindowChecksTheSameWay)
{
    // The file starts with one room, so the last check shows that a successful entry here leaves
    // the file as it was.
    temp.write("TRVXuniverse.txt", server.host("00113") + "\r\n");
    AddRoomWindow window(folder, connection, handover);
    window.load("RiverRat");
    window.model()[AddRoomWindow::CodeText].text = "54321";
    window.changed(AddRoomWindow::CodeText);
    window.click(AddRoomWindow::EnterButton);
    EXPECT_TRUE(window.model()[AddRoomWindow::ErrorLabel].visible);
    EXPECT_TRUE(handover.registeredHost.empty());

    window.model()[AddRoomWindow::CodeText].text = "00116";
    window.changed(AddRoomWindow::CodeText);
    window.click(AddRoomWindow::EnterButton);
    EXPECT_EQ(handover.registeredHost, server.host("00116"));
    // Origin 2 marks a registration from the add-room window, where the start-up window passes 0.
    EXPECT_EQ(handover.origin, 2);
    EXPECT_EQ(temp.read("TRVXuniverse.txt"), server.host("00113") + "\r\n");
}

} // namespace
} // namespace vantor
