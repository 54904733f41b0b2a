/*
 * Tests the two windows that change the login password. Personal settings writes the password file
 * and updates the lobby's stored line at once through its handover. Change login password writes
 * only the file. Both compare the new and confirm boxes: on a mismatch they show a label and keep
 * the old password, and when the file cannot be written they show a message and stay open.
 * Personal settings also stores the cards-face-up choice in the settings file and reports it to a
 * listener.
 */
#include "lobby/ChangePasswordWindow.h"
#include "lobby/PasswordFile.h"
#include "lobby/PersonalSettingsWindow.h"
#include "lobby/ProgramSettings.h"

#include "support/FakeConnection.h"
#include "support/RecordingEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::Message;
using test::RecordingMessages;

// The message both windows show when a file they must write cannot be written.
const Message NoWriteAccess{"Restart the program and Run As Administrator to use this feature",
                            "Run As Administrator required to use this feature"};
// The mismatch label's exact text, trailing space included.
const std::string Mismatch = "PASSWORD DID NOT MATCH - PLEASE RE-ENTER ";

// The lobby side of the personal settings window: its in-memory login password and login check.
class FakeLobby final : public PersonalSettingsHandOver
{
public:
    std::string loginPassword() const override { return stored; }
    void setLoginPassword(const std::string& storedLine) override { stored = storedLine; }
    void showAvatarSelector() override { ++avatarSelectors; }
    // Applies PasswordFile::matches to the line held in memory, so a test can ask which password
    // would now unlock.
    bool acceptsLogin(const std::string& typed) const { return PasswordFile::matches(stored, typed); }
    std::string stored;
    int avatarSelectors = 0;
};

class PasswordWindowsTest : public ::testing::Test
{
protected:
    // Fills both boxes and then clicks through the model's events, as a user would.
    void enter(WindowModel& model, const std::string& fresh, const std::string& confirm,
               const std::string& button)
    {
        model["NewPasswordText"].text = fresh;
        model["ConfirmPasswordText"].text = confirm;
        model.events->click(button);
    }

    test::TempFolder folder;
    ProgramFolder programFolder{folder.path()};
    PasswordFile passwordFile{programFolder};
    RecordingMessages messages;
    FakeLobby lobby;
};

TEST_F(PasswordWindowsTest, PersonalSettingsChangesTheFileAndTheLobbysPasswordAtOnce)
{
    lobby.stored = passwordFile.write("OldPass");
    PersonalSettingsWindow window(programFolder, messages, lobby);
    WindowModel& model = window.model();
    EXPECT_EQ(model.name(), "Form13");
    EXPECT_EQ(model.caption, "Personal Settings");

    window.show();
    EXPECT_TRUE(model.visible);
    // The current password shows as eight stars, whatever its length.
    EXPECT_EQ(model["CurrentPasswordText"].text, "********");
    EXPECT_EQ(model["PasswordPanel"].place.left, 0);
    EXPECT_EQ(model["PasswordPanel"].place.top, 0);
    EXPECT_FALSE(model["PasswordPanel"].visible);

    model["NewPasswordText"].text = "left over";
    // Opening the panel clears text left over in the new-password box.
    model.events->click("ChangePasswordButton");
    EXPECT_TRUE(model["PasswordPanel"].visible);
    EXPECT_EQ(model["NewPasswordText"].text, "");

    // A mismatch changes neither the file nor the lobby's line, and the panel stays open.
    enter(model, "NewPass", "NewPas", "SaveButton");
    EXPECT_TRUE(model["MismatchLabel"].visible);
    EXPECT_EQ(model["MismatchLabel"].text, Mismatch);
    EXPECT_TRUE(model["PasswordPanel"].visible);
    EXPECT_TRUE(lobby.acceptsLogin("OldPass"));
    EXPECT_TRUE(PasswordFile::matches(passwordFile.storedLine(), "OldPass"));

    // A match updates the file and the lobby together, closes the panel and empties both boxes.
    enter(model, "NewPass", "NewPass", "SaveButton");
    EXPECT_TRUE(lobby.acceptsLogin("NewPass"));
    EXPECT_FALSE(lobby.acceptsLogin("OldPass"));
    EXPECT_TRUE(PasswordFile::matches(passwordFile.storedLine(), "NewPass"));
    EXPECT_FALSE(model["PasswordPanel"].visible);
    EXPECT_FALSE(model["MismatchLabel"].visible);
    EXPECT_EQ(model["NewPasswordText"].text, "");
    EXPECT_EQ(model["ConfirmPasswordText"].text, "");

    model.events->click("AvatarButton");
    EXPECT_EQ(lobby.avatarSelectors, 1);
    model.events->click("CloseButton");
    EXPECT_FALSE(model.visible);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PasswordWindowsTest, PersonalSettingsSavesTwoEmptyBoxesAsTheEmptyPassword)
{
    lobby.stored = passwordFile.write("OldPass");
    PersonalSettingsWindow window(programFolder, messages, lobby);
    window.show();
    window.model().events->click("ChangePasswordButton");
    // Two empty boxes match, so the empty password is saved as a hash.
    enter(window.model(), "", "", "SaveButton");
    EXPECT_TRUE(lobby.acceptsLogin(""));
    EXPECT_TRUE(PasswordFile::matches(passwordFile.storedLine(), ""));
    EXPECT_FALSE(PasswordFile::matches(passwordFile.storedLine(), "OldPass"));
}

TEST_F(PasswordWindowsTest, PersonalSettingsKeepsEverythingWhenTheFileCannotBeWritten)
{
    lobby.stored = PasswordFile::hash("OldPass");
    // A directory at the file's path makes the write fail, so the lobby keeps its old line and the
    // panel stays open.
    std::filesystem::create_directory(folder / "VantorLOC.pass"); // the file's place is taken
    PersonalSettingsWindow window(programFolder, messages, lobby);
    window.show();
    window.model().events->click("ChangePasswordButton");
    enter(window.model(), "NewPass", "NewPass", "SaveButton");
    EXPECT_EQ(messages.shown, std::vector<Message>{NoWriteAccess});
    EXPECT_TRUE(lobby.acceptsLogin("OldPass"));
    EXPECT_TRUE(window.model()["PasswordPanel"].visible);
}

// "Show my cards face up": off without a stored choice; a click stores it and tells the table;
// a settings file that cannot be written leaves the box as stored and says so.
TEST_F(PasswordWindowsTest, PersonalSettingsStoresTheFaceUpChoice)
{
    std::vector<bool> heard;
    {
        // This scope ends the first window before a new one is built on the same folder, as the
        // next start of the program would.
        PersonalSettingsWindow window(programFolder, messages, lobby);
        window.onFaceUpChanged([&](bool faceUp) { heard.push_back(faceUp); });
        window.show();
        Control& box = window.model()[PersonalSettingsWindow::FaceUpBox];
        EXPECT_EQ(box.text, "Show my cards face up");
        EXPECT_EQ(box.value, 0);
        EXPECT_FALSE(window.cardsFaceUp());
        // The box value is set before the click, as a checkbox would hold it when its click
        // arrives.
        box.value = 1;
        window.model().events->click(PersonalSettingsWindow::FaceUpBox);
        EXPECT_TRUE(window.cardsFaceUp());
    }
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(ProgramSettings::load(programFolder).showMyCardsFaceUp());
    PersonalSettingsWindow again(programFolder, messages, lobby); // the next start of the program
    EXPECT_TRUE(again.cardsFaceUp());
    EXPECT_TRUE(messages.shown.empty());

    test::TempFolder locked;
    std::filesystem::create_directory(locked / "VantorSettings.txt"); // the file's place is taken
    ProgramFolder lockedFolder(locked.path());
    PersonalSettingsWindow window(lockedFolder, messages, lobby);
    window.onFaceUpChanged([&](bool faceUp) { heard.push_back(faceUp); });
    window.model()[PersonalSettingsWindow::FaceUpBox].value = 1;
    window.model().events->click(PersonalSettingsWindow::FaceUpBox);
    // After the failed write the choice stays off, the listener is not called again (heard keeps
    // one entry) and the message is shown.
    EXPECT_FALSE(window.cardsFaceUp());
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(messages.shown, std::vector<Message>{NoWriteAccess});
}

TEST_F(PasswordWindowsTest, ChangeLoginPasswordWritesTheFileButLeavesTheLobbyUntilItReloads)
{
    lobby.stored = passwordFile.write("OldPass");
    ChangePasswordWindow window(programFolder, messages);
    WindowModel& model = window.model();
    EXPECT_EQ(model.name(), "Form4");
    EXPECT_EQ(model.caption, "Change Login Password");

    window.load();
    EXPECT_TRUE(model.visible);
    EXPECT_EQ(model["OldPasswordText"].text, "********");

    enter(model, "NewPass", "newpass", "SaveButton");
    EXPECT_TRUE(model.visible);
    EXPECT_TRUE(model["MismatchLabel"].visible);
    EXPECT_EQ(model["MismatchLabel"].text, Mismatch);
    EXPECT_TRUE(PasswordFile::matches(passwordFile.storedLine(), "OldPass"));

    enter(model, "NewPass", "NewPass", "SaveButton");
    EXPECT_FALSE(model.visible);
    EXPECT_TRUE(PasswordFile::matches(passwordFile.storedLine(), "NewPass"));
    // This window has no lobby handover, so the lobby sees the new password only when it reloads
    // the file.
    EXPECT_TRUE(lobby.acceptsLogin("OldPass")); // the lobby has not loaded the file again
    lobby.stored = passwordFile.storedLine();   // ... and now it has
    EXPECT_TRUE(lobby.acceptsLogin("NewPass"));

    // Reopening hides the mismatch label and empties the new-password box.
    window.load();
    EXPECT_FALSE(model["MismatchLabel"].visible);
    EXPECT_EQ(model["NewPasswordText"].text, "");
    model["NewPasswordText"].text = "Other";
    // Cancel discards the typed text and leaves the file as it was.
    model.events->click("CancelButton");
    EXPECT_FALSE(model.visible);
    EXPECT_TRUE(PasswordFile::matches(passwordFile.storedLine(), "NewPass"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PasswordWindowsTest, ChangeLoginPasswordShowsNoOldPasswordWithoutAFileAndStaysWhenItCannotWrite)
{
    ChangePasswordWindow window(programFolder, messages);
    window.load();
    // With no file, the old-password box is empty rather than starred.
    EXPECT_EQ(window.model()["OldPasswordText"].text, "");

    std::filesystem::create_directory(folder / "VantorLOC.pass");
    // Even the empty password fails here, because the directory blocks the file.
    enter(window.model(), "", "", "SaveButton");
    EXPECT_EQ(messages.shown, std::vector<Message>{NoWriteAccess});
    EXPECT_TRUE(window.model().visible);
}

} // namespace
} // namespace vantor
