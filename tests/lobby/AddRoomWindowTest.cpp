/*
 * Exercises the add-room window on a temp program folder that holds an invite file. A fake lobby
 * connection answers gate-page requests from memory, and a handover records what the window asks
 * the lobby to do. Each test loads the window with a nickname, may type a different address or
 * code, and clicks Enter. The window then requests the room's gate page. If the reply matches the
 * code, it hands the room host to registration; otherwise it shows an error. Fixture members are
 * built in declaration order, so the folder, connection and handover exist before the window is
 * built from them.
 */
#include "lobby/AddRoomWindow.h"
#include "support/FakeConnection.h"
#include "support/RecordingEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::FakeConnection;

// Records each handover call as a named step, so a test can check both which calls happened and
// their order; showRegistration also keeps its three arguments.
class RecordingAddRoomHandover final : public AddRoomHandover
{
public:
    std::vector<std::string> steps;
    std::string roomHost;
    std::string nickname;
    // Starts at -1 so a test can tell that showRegistration was never called.
    int origin = -1;

    void enableLeaveRoom() override { steps.push_back("leave room enabled"); }
    void showRegistration(const std::string& host, const std::string& nick, int from) override
    {
        steps.push_back("registration");
        roomHost = host;
        nickname = nick;
        origin = from;
    }
    void hideLobby() override { steps.push_back("lobby hidden"); }
};

const std::string GateUrl = "http://10.1.2.3/QFX003-00113/secure/GateCheck.html";

class AddRoomWindowTest : public ::testing::Test
{
protected:
    AddRoomWindowTest() { temp.write("TRVXuniverse.txt", "10.1.2.3/QFX003-00113\r\n"); }

    test::TempFolder temp;
    ProgramFolder folder{temp.path()};
    FakeConnection lobbyConnection;
    RecordingAddRoomHandover handover;
    AddRoomWindow window{folder, lobbyConnection, handover};
    WindowModel& model = window.model();

    // Sets the text and then calls changed, as a real edit would, so the window's reactions to an
    // edit (hiding the error, re-enabling Enter) actually run.
    void type(const std::string& control, const std::string& text)
    {
        model[control].text = text;
        window.changed(control);
    }
};

TEST_F(AddRoomWindowTest, LoadingFillsTheLobbyNicknameAndTheInvitedRoom)
{
    // Before load the window is hidden, but construction has already filled the caption, the
    // default nickname and the example label.
    EXPECT_FALSE(model.visible);
    EXPECT_EQ(model.caption, "ADD A ROOM");
    EXPECT_EQ(model[AddRoomWindow::NicknameText].text, "Poker Player");
    EXPECT_EQ(model[AddRoomWindow::ExampleLabel].text,
              "Example:  Riverside Card Club   203.0.113.25   Code 32054");

    window.load("RiverRat");

    EXPECT_TRUE(model.visible);
    EXPECT_TRUE(model.topmost);
    EXPECT_TRUE(model[AddRoomWindow::EnterButton].enabled);
    EXPECT_FALSE(model[AddRoomWindow::ErrorLabel].visible);
    EXPECT_EQ(model[AddRoomWindow::NicknameText].text, "RiverRat");
    EXPECT_EQ(model[AddRoomWindow::IpText].text, "10.1.2.3");
    EXPECT_EQ(model[AddRoomWindow::CodeText].text, "00113");
}

TEST_F(AddRoomWindowTest, MissingInviteFileLeavesTheRoomEmpty)
{
    // With no invite file, load still shows the window and leaves both room boxes empty.
    std::filesystem::remove(temp / "TRVXuniverse.txt");
    window.load("RiverRat");
    EXPECT_TRUE(model.visible);
    EXPECT_EQ(model[AddRoomWindow::IpText].text, "");
    EXPECT_EQ(model[AddRoomWindow::CodeText].text, "");
}

TEST_F(AddRoomWindowTest, AValidRoomHandsTheRoomHostToRegistrationWithoutWritingTheInviteFile)
{
    // A reply that is exactly the room code makes the gate check pass.
    lobbyConnection.answer(GateUrl, "00113");
    window.load("RiverRat");

    window.click(AddRoomWindow::EnterButton);

    EXPECT_EQ(lobbyConnection.urls(), std::vector<std::string>{GateUrl});
    // The order matters as well as the calls: leaving the room is enabled first, then registration
    // is shown, and the lobby is hidden last.
    EXPECT_EQ(handover.steps,
              (std::vector<std::string>{"leave room enabled", "registration", "lobby hidden"}));
    EXPECT_EQ(handover.roomHost, "10.1.2.3/QFX003-00113");
    EXPECT_EQ(handover.nickname, "RiverRat");
    EXPECT_EQ(handover.origin, 2);
    EXPECT_EQ(window.roomHost(), "10.1.2.3/QFX003-00113");
    EXPECT_FALSE(model.visible);
    EXPECT_FALSE(model[AddRoomWindow::ErrorLabel].visible);
    // Entering a room leaves the invite file byte for byte as it was, its CRLF included.
    EXPECT_EQ(temp.read("TRVXuniverse.txt"), "10.1.2.3/QFX003-00113\r\n");
}

TEST_F(AddRoomWindowTest, AnotherRoomTypedInIsChecked)
{
    lobbyConnection.answer("http://10.9.9.9/QFX003-32054/secure/GateCheck.html", "32054");
    window.load("RiverRat");
    type(AddRoomWindow::IpText, "10.9.9.9");
    type(AddRoomWindow::CodeText, "32054");
    window.click(AddRoomWindow::EnterButton);
    EXPECT_EQ(handover.roomHost, "10.9.9.9/QFX003-32054");
}

TEST_F(AddRoomWindowTest, AWrongRoomShowsInvalidRoomUntilTheCodeChanges)
{
    // The reply does not match 00113, so the window stays open, shows the error, disables Enter
    // and makes no handover call.
    lobbyConnection.answer(GateUrl, "Room not found");
    window.load("RiverRat");

    window.click(AddRoomWindow::EnterButton);

    EXPECT_TRUE(model.visible);
    EXPECT_TRUE(model[AddRoomWindow::ErrorLabel].visible);
    EXPECT_EQ(model[AddRoomWindow::ErrorLabel].text, "Invalid Room");
    EXPECT_FALSE(model[AddRoomWindow::EnterButton].enabled);
    EXPECT_TRUE(handover.steps.empty());

    // Any edit of the code hides the error and re-enables Enter, even an edit to a code too short
    // to be sent.
    type(AddRoomWindow::CodeText, "0011");
    EXPECT_FALSE(model[AddRoomWindow::ErrorLabel].visible);
    EXPECT_TRUE(model[AddRoomWindow::EnterButton].enabled);
}

TEST_F(AddRoomWindowTest, NoReplyIsAnInvalidRoom)
{
    // Nothing is scripted for the gate page, so the one request that is sent gets no reply, and
    // the room counts as invalid.
    window.load("RiverRat");
    window.click(AddRoomWindow::EnterButton);
    EXPECT_EQ(lobbyConnection.urls().size(), 1u);
    EXPECT_TRUE(model[AddRoomWindow::ErrorLabel].visible);
    EXPECT_TRUE(handover.steps.empty());
}

TEST_F(AddRoomWindowTest, AShortCodeIgnoresTheClick)
{
    window.load("RiverRat");
    // Four digits fail the five-digit rule, so the click sends no request and shows no error, and
    // the typed code stays in the box.
    type(AddRoomWindow::CodeText, "0011");
    window.click(AddRoomWindow::EnterButton);
    EXPECT_TRUE(lobbyConnection.urls().empty());
    EXPECT_TRUE(model.visible);
    EXPECT_FALSE(model[AddRoomWindow::ErrorLabel].visible);
    EXPECT_EQ(model[AddRoomWindow::CodeText].text, "0011");
}

TEST_F(AddRoomWindowTest, ReopeningAfterAnInvalidRoomStartsClean)
{
    window.load("RiverRat");
    window.click(AddRoomWindow::EnterButton);
    ASSERT_TRUE(model[AddRoomWindow::ErrorLabel].visible);
    // Hidden by hand, so the second load opens the window again and must reset the error label and
    // the Enter button itself.
    model.visible = false;
    window.load("RiverRat");
    EXPECT_FALSE(model[AddRoomWindow::ErrorLabel].visible);
    EXPECT_TRUE(model[AddRoomWindow::EnterButton].enabled);
}

} // namespace
} // namespace vantor
