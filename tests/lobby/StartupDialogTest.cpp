/*
 * Tests the startup dialog, which either goes straight to the lobby or asks for a room invitation.
 * load decides from the program folder: at least one key file plus the same room in both
 * TRVXuniverse.txt and TRVXcurUni.txt hands over to the lobby and the update window and keeps the
 * window hidden; anything else shows it. The fixture types into the window model and then reports
 * the change, as the renderer does, and ticks the agreement box the same way. Enter is enabled by
 * a five-character code with the box ticked. Clicking Enter requests the gate page for the typed
 * address and code, and only a reply holding that code writes the invitation file and opens
 * registration.
 */
#include "lobby/StartupDialog.h"
#include "support/FakeConnection.h"
#include "support/RecordingEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vantor {
namespace {

using test::FakeConnection;
using test::RecordingMessages;
using test::RecordingProgramControl;

// Records the order of handover calls and the registration arguments; origin stays -1 until
// showRegistration is called.
class RecordingHandover final : public StartupHandover
{
public:
    std::vector<std::string> steps;
    std::string roomHost;
    std::string nickname;
    int origin = -1;

    void showRegistration(const std::string& host, const std::string& nick, int from) override
    {
        steps.push_back("registration");
        roomHost = host;
        nickname = nick;
        origin = from;
    }
    void showLobby() override { steps.push_back("lobby"); }
    void loadUpdateWindow() override { steps.push_back("update"); }
};

const std::string GateUrl = "http://10.1.2.3:8080/QFX003-32054/secure/GateCheck.html";

class StartupDialogTest : public ::testing::Test
{
protected:
    test::TempFolder temp;
    ProgramFolder folder{temp.path()};
    FakeConnection connection;
    RecordingMessages messages;
    RecordingProgramControl program;
    RecordingHandover handover;
    StartupDialog dialog{folder, connection, messages, program, handover};
    // Bound after dialog is built, since members are built in declaration order.
    WindowModel& model = dialog.model();

    // What the window renderer does when the player types: the text goes into the model first.
    void type(const std::string& control, const std::string& text)
    {
        // The text must be in the model before changed is called, because the dialog reads it from
        // there.
        model[control].text = text;
        dialog.changed(control);
    }
    void setAccepted(bool ticked)
    {
        // The box value is set before the click, which is when the dialog reads it.
        model[StartupDialog::AcceptCheck].value = ticked ? 1 : 0;
        dialog.click(StartupDialog::AcceptCheck);
    }
    bool enterEnabled() const { return model[StartupDialog::EnterButton].enabled; }
    // A window ready for Enter with the given code.
    void prepare(const std::string& code)
    {
        // The agreement is ticked last, after a full code, so Enter ends up enabled.
        dialog.load();
        type(StartupDialog::IpText, "10.1.2.3:8080");
        type(StartupDialog::CodeText, code);
        type(StartupDialog::NicknameText, "RiverRat");
        setAccepted(true);
    }
};

TEST_F(StartupDialogTest, StartsWithEnterDisabledAndTheErrorLineHidden)
{
    // load returns true when the window is to be shown.
    EXPECT_TRUE(dialog.load());
    EXPECT_TRUE(model.visible);
    EXPECT_FALSE(enterEnabled());
    EXPECT_FALSE(model[StartupDialog::ErrorLabel].visible);
    // The error line already holds "Invalid Room" while hidden; a failed Enter changes its text.
    EXPECT_EQ(model[StartupDialog::ErrorLabel].text, "Invalid Room");
    EXPECT_EQ(model[StartupDialog::CodeText].maxLength, 5);
    EXPECT_EQ(model[StartupDialog::NicknameText].maxLength, 14);
    EXPECT_EQ(model[StartupDialog::HintLabel].text, "203.0.113.25  Ask you're host");
    EXPECT_EQ(model["IpLabel"].text, "Enter the private game IP# :");
    EXPECT_FALSE(model[StartupDialog::AgreementText].text.empty());
    EXPECT_TRUE(handover.steps.empty());
}

TEST_F(StartupDialogTest, OneKeyAndTheSameRoomInBothFilesGoesStraightToTheLobby)
{
    temp.write("Rm-PtoP-QFX003-00113-0.keys", "17\r\nRt59mQe\r\nKKpw81K\r\n10.1.2.3/QFX003-00113\r\n");
    temp.write("TRVXuniverse.txt", "10.1.2.3/QFX003-00113\r\n");
    temp.write("TRVXcurUni.txt", "10.1.2.3/QFX003-00113\r\n");

    // Going straight to the lobby shows no window and sends no request.
    EXPECT_FALSE(dialog.load());
    EXPECT_FALSE(model.visible);
    EXPECT_EQ(handover.steps, (std::vector<std::string>{"lobby", "update"}));
    EXPECT_TRUE(connection.urls().empty());
}

TEST_F(StartupDialogTest, FilesDifferingOnlyInTheCodeShowTheWindowWithTheInvitationFilledIn)
{
    temp.write("Rm-PtoP-QFX003-00113-0.keys", "17\r\nRt59mQe\r\nKKpw81K\r\n10.1.2.3/QFX003-00113\r\n");
    temp.write("TRVXuniverse.txt", "10.1.2.3/QFX003-00114\r\n");
    temp.write("TRVXcurUni.txt", "10.1.2.3/QFX003-00113\r\n");

    // The two files differ only in the code, so the window is shown.
    EXPECT_TRUE(dialog.load());
    EXPECT_TRUE(model.visible);
    EXPECT_EQ(model[StartupDialog::IpText].text, "10.1.2.3");
    EXPECT_EQ(model[StartupDialog::CodeText].text, "00114");
    EXPECT_EQ(dialog.roomHost(), "10.1.2.3/QFX003-00114");
    EXPECT_TRUE(handover.steps.empty());
}

// One folder setup: a label for failures, the files to create as name and content, and whether the
// window is expected to appear.
struct FolderRow
{
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    bool shown;
};

class StartupFolderTest : public ::testing::TestWithParam<FolderRow>
{
};

// Each row gets its own folder and dialog; shown means load returns true, the window is visible
// and no handover happens.
TEST_P(StartupFolderTest, DecidesWhetherTheWindowIsShown)
{
    const auto& row = GetParam();
    test::TempFolder temp;
    for (const auto& [name, content] : row.files)
        temp.write(name, content);
    ProgramFolder folder(temp.path());
    FakeConnection connection;
    RecordingMessages messages;
    RecordingProgramControl program;
    RecordingHandover handover;
    StartupDialog dialog(folder, connection, messages, program, handover);

    EXPECT_EQ(dialog.load(), row.shown) << row.what;
    EXPECT_EQ(dialog.model().visible, row.shown) << row.what;
    EXPECT_EQ(handover.steps.empty(), row.shown) << row.what;
}

// Ends in CRLF like the files the dialog writes.
const std::string Host = "10.1.2.3/QFX003-00113\r\n";
// File names match regardless of case, "a.keys.bak" is no key file, and two room files with
// different addresses still show the window.
INSTANTIATE_TEST_SUITE_P(
    Rows, StartupFolderTest,
    ::testing::Values(
        FolderRow{"no key file", {{"TRVXuniverse.txt", Host}, {"TRVXcurUni.txt", Host}}, true},
        FolderRow{"no registered room file", {{"a.keys", "x"}, {"TRVXuniverse.txt", Host}}, true},
        FolderRow{"two keys, same room",
                  {{"a.keys", "x"}, {"b.keys", "y"}, {"TRVXuniverse.txt", Host}, {"TRVXcurUni.txt", Host}},
                  false},
        FolderRow{"names in other case",
                  {{"A.KEYS", "x"}, {"trvxuniverse.TXT", Host}, {"TrvxCurUni.txt", Host}},
                  false},
        FolderRow{"other file kinds are no keys",
                  {{"a.keys.bak", "x"}, {"TRVXuniverse.txt", Host}, {"TRVXcurUni.txt", Host}},
                  true},
        FolderRow{"different address",
                  {{"a.keys", "x"}, {"TRVXuniverse.txt", "10.1.2.4/QFX003-00113"}, {"TRVXcurUni.txt", Host}},
                  true}));

TEST_F(StartupDialogTest, MissingInviteFileLeavesTheBoxesEmpty)
{
    // Without TRVXuniverse.txt the address and code boxes stay empty.
    EXPECT_TRUE(dialog.load());
    EXPECT_EQ(model[StartupDialog::IpText].text, "");
    EXPECT_EQ(model[StartupDialog::CodeText].text, "");
}

TEST_F(StartupDialogTest, TickingAfterAFullCodeEnablesEnter)
{
    dialog.load();
    // Enter is checked both when the code changes and when the box is ticked; four characters with
    // the box ticked are not enough.
    type(StartupDialog::CodeText, "3205");
    setAccepted(true);
    EXPECT_FALSE(enterEnabled()) << "four characters are not a code";
    type(StartupDialog::CodeText, "32054");
    EXPECT_TRUE(enterEnabled());

    type(StartupDialog::CodeText, "");
    setAccepted(false);
    // With the box unticked a full code keeps Enter disabled, until ticking checks again.
    type(StartupDialog::CodeText, "32054");
    EXPECT_FALSE(enterEnabled()) << "the agreement is not accepted";
    setAccepted(true);
    EXPECT_TRUE(enterEnabled());
}

TEST_F(StartupDialogTest, TypingTheFifthDigitAfterTickingEnablesEnter)
{
    dialog.load();
    setAccepted(true);
    // Every prefix shorter than five characters keeps Enter disabled.
    for (const std::string code : {"3", "32", "320", "3205"}) {
        type(StartupDialog::CodeText, code);
        EXPECT_FALSE(enterEnabled()) << code;
    }
    type(StartupDialog::CodeText, "32054");
    EXPECT_TRUE(enterEnabled());
}

TEST_F(StartupDialogTest, UntickingDoesNotDisableEnterButRetypingReevaluates)
{
    prepare("32054");
    // Unticking does not disable Enter; only the next change to the code checks again and sees the
    // unticked box.
    setAccepted(false);
    EXPECT_TRUE(enterEnabled());
    type(StartupDialog::CodeText, "32055");
    EXPECT_FALSE(enterEnabled());
}

TEST_F(StartupDialogTest, AcceptedInvitationWritesTheInviteFileAndOpensRegistration)
{
    temp.write("TRVXuniverse.txt", "old.host/QFX003-11111\r\n");
    connection.answer(GateUrl, "32054 welcome");
    prepare("32054");

    // "32054 welcome" holds the code, so the invitation is accepted.
    dialog.click(StartupDialog::EnterButton);

    EXPECT_EQ(connection.urls(), std::vector<std::string>{GateUrl});
    // The invitation file is replaced by "address/QFX003-code" with CRLF.
    EXPECT_EQ(temp.read("TRVXuniverse.txt"), "10.1.2.3:8080/QFX003-32054\r\n");
    EXPECT_EQ(handover.steps, std::vector<std::string>{"registration"});
    EXPECT_EQ(handover.roomHost, "10.1.2.3:8080/QFX003-32054");
    EXPECT_EQ(handover.nickname, "RiverRat");
    // Registration gets the room host, the nickname and origin 0, and the window closes.
    EXPECT_EQ(handover.origin, 0);
    EXPECT_FALSE(model.visible);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StartupDialogTest, SpacesAroundTheAddressAreDropped)
{
    connection.answer(GateUrl, "32054");
    prepare("32054");
    // The spaces are trimmed before the URL and the file are built, so the same GateUrl is
    // matched.
    type(StartupDialog::IpText, "  10.1.2.3:8080 ");
    setAccepted(true);
    dialog.click(StartupDialog::EnterButton);
    EXPECT_EQ(temp.read("TRVXuniverse.txt"), "10.1.2.3:8080/QFX003-32054\r\n");
}

TEST_F(StartupDialogTest, WrongNumberShowsBadNumberUntilTheCodeChanges)
{
    temp.write("TRVXuniverse.txt", "old.host/QFX003-11111\r\n");
    connection.answer(GateUrl, "32055");
    prepare("32054");

    dialog.click(StartupDialog::EnterButton);

    // A reply without the code disables Enter and shows "Bad Number", while the window and the old
    // invitation file stay.
    EXPECT_FALSE(enterEnabled());
    EXPECT_TRUE(model[StartupDialog::ErrorLabel].visible);
    EXPECT_EQ(model[StartupDialog::ErrorLabel].text, "Bad Number");
    EXPECT_TRUE(model.visible);
    EXPECT_TRUE(handover.steps.empty());
    EXPECT_EQ(temp.read("TRVXuniverse.txt"), "old.host/QFX003-11111\r\n");

    dialog.click(StartupDialog::EnterButton); // disabled: nothing is sent
    EXPECT_EQ(connection.urls().size(), 1u);

    // Any change to the code re-enables Enter and hides the error line.
    type(StartupDialog::CodeText, "32056");
    EXPECT_TRUE(enterEnabled());
    EXPECT_FALSE(model[StartupDialog::ErrorLabel].visible);
}

TEST_F(StartupDialogTest, NoReplyIsABadNumberEvenForCodeZero)
{
    prepare("00000");
    // No answer was set, so the reply is empty, and an empty reply does not count as code 00000.
    dialog.click(StartupDialog::EnterButton);
    EXPECT_EQ(connection.urls().size(), 1u);
    EXPECT_EQ(model[StartupDialog::ErrorLabel].text, "Bad Number");
    EXPECT_TRUE(handover.steps.empty());
}

TEST_F(StartupDialogTest, AnAddressThatWouldRewriteTheRequestIsNeverSent)
{
    prepare("32054");
    // A slash and a query in the address would change the requested path, so nothing is sent and
    // "Bad Number" is shown.
    type(StartupDialog::IpText, "10.1.2.3/evil?x=");
    dialog.click(StartupDialog::EnterButton);
    EXPECT_TRUE(connection.urls().empty());
    EXPECT_EQ(model[StartupDialog::ErrorLabel].text, "Bad Number");
    EXPECT_TRUE(model[StartupDialog::ErrorLabel].visible);
}

TEST_F(StartupDialogTest, APartialCodeNeverReachesTheServerAndEmptiesTheCodeBox)
{
    prepare("32054");
    // The code is cut short without the box reporting a change (Enter still enabled).
    model[StartupDialog::CodeText].text = "320";
    dialog.click(StartupDialog::EnterButton);
    // A code shorter than five characters is never sent, and the code box is emptied.
    EXPECT_TRUE(connection.urls().empty());
    EXPECT_EQ(model[StartupDialog::CodeText].text, "");
    EXPECT_TRUE(handover.steps.empty());
}

TEST_F(StartupDialogTest, AnInviteFileThatCannotBeWrittenKeepsTheWindow)
{
    // A folder in place of the invitation file makes the write fail.
    std::filesystem::create_directory(temp / "TRVXuniverse.txt");
    connection.answer(GateUrl, "32054");
    prepare("32054");
    dialog.click(StartupDialog::EnterButton);
    // The failure is reported in one message, and the window stays open without a handover.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(handover.steps.empty());
    EXPECT_TRUE(model.visible);
}

TEST_F(StartupDialogTest, ExitEndsTheProgramAndTheWindowCannotBeClosedOtherwise)
{
    dialog.load();
    // closeRequested returns false, so the window refuses to close; only Exit ends the program.
    EXPECT_FALSE(dialog.closeRequested());
    EXPECT_EQ(program.quits, 0);
    dialog.click(StartupDialog::ExitButton);
    EXPECT_EQ(program.quits, 1);
}

} // namespace
} // namespace vantor
