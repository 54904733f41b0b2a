/*
 * Tests RegistrationWindow. load() asks the room's number page for a player id, registers that id
 * in four consecutive room codes, writes a key file and, for start-up registration, the
 * current-room file; a password page then stores a password and hands on to the lobby. The fixture
 * builds the window lazily from a temporary folder, a scripted connection, recording message
 * boxes, a recording program control, settings and a recording hand-over, so each test can script
 * replies and change settings before the window exists. Failures show messages and quit the
 * program, or report a failed pull to the hand-over.
 */
#include "lobby/RegistrationWindow.h"

#include "lobby/PasswordFile.h"
#include "support/FakeConnection.h"
#include "support/RecordingEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vantor {
namespace {

using test::FakeConnection;
using test::Message;
using test::RecordingMessages;
using test::RecordingProgramControl;

const std::string Host = "10.0.0.5/QFX003-00113";
const std::string NumberPage = "http://10.0.0.5/QFX003-00113/Registration/RegNumber.asp";
// The reply carries a 16-character id before its first ",", long enough to pass the length check
// tested further down.
const std::string NumberReply = "PLAYER0001234567,Welcome to the room;";
// Message texts and titles are compared exactly, so both fields must match what the window shows.
const Message NotFound{"Web Server Not Found Check the Connection",
                       "Registration Server Connection Not Found"};
const Message RegisterError{"Web Server ERROR Check the Connection",
                            "Registration Server ERROR Re-install program"};

// Counts the two hand-over calls the window makes, so tests can check how often each one happened.
class RecordingHandOver final : public RegistrationHandOver
{
public:
    void addPullFailure() override { ++pullFailures; }
    void showLobbyAsNewPlayer() override { ++lobbyShown; }
    int pullFailures = 0;
    int lobbyShown = 0;
};

// Builds the register URL expected for one room code; the default nickname is given already
// encoded.
std::string registerUrl(const std::string& code, const std::string& nickname = "Poker%20Player")
{
    return "http://10.0.0.5/QFX003-" + code +
           "/gameplay/GregistBROW.asp?UbrowserID=PLAYER0001234567&URT1=10.0.0.5%2FQFX003-" + code +
           "&URT2=Rt59mQe&URT3=KKpw81K&URT4=" + nickname;
}

class RegistrationWindowTest : public ::testing::Test
{
protected:
    // The universe file is written before any test body runs, so start-up registration finds Host
    // without further setup.
    RegistrationWindowTest() { folder.write("TRVXuniverse.txt", Host + "\r\n"); }

    // Every registration request answers with a page.
    void answerRegistrations() { connection.script("http://", {}, "REGISTERED OK"); }

    // Built on first use, so anything the test sets before this call, settings included, is in
    // place when the constructor runs.
    RegistrationWindow& window()
    {
        if (!m_window)
            m_window = std::make_unique<RegistrationWindow>(programFolder, connection, messages, program,
                                                            settings, handOver);
        return *m_window;
    }

    std::vector<std::string> keyFiles() const { return programFolder.list("*.keys"); }

    test::TempFolder folder;
    ProgramFolder programFolder{folder.path()};
    FakeConnection connection;
    RecordingMessages messages;
    RecordingProgramControl program;
    ProgramSettings settings;
    RecordingHandOver handOver;

private:
    std::unique_ptr<RegistrationWindow> m_window;
};

TEST_F(RegistrationWindowTest, StartUpRegistrationRegistersFourRoomsAndWritesTheKeyAndTheRegisteredRoom)
{
    connection.script(NumberPage, {NumberReply});
    answerRegistrations();
    // With origin 0 the room comes from the universe file; the host passed here is never used.
    window().load({0, "ignored/QFX003-99999", ""});

    // One number request carries the registration link, then the four registrations follow in
    // order of room code, 00113 to 00116.
    EXPECT_EQ(connection.urls(),
              (std::vector<std::string>{NumberPage + "?link=VWTQHLPNBZ3RMMXYD55KAF", registerUrl("00113"),
                                        registerUrl("00114"), registerUrl("00115"), registerUrl("00116")}));
    EXPECT_EQ(window().outcome(), RegistrationWindow::Outcome::Registered);
    EXPECT_EQ(window().keyFileName(), "Rm-PtoP-QFX003-00113-0.keys");
    EXPECT_EQ(folder.read("Rm-PtoP-QFX003-00113-0.keys"),
              "PLAYER0001234567\r\nRt59mQe\r\nKKpw81K\r\n10.0.0.5/QFX003-00113\r\n");
    struct stat info
    {
    };
    ASSERT_EQ(::stat((folder / "Rm-PtoP-QFX003-00113-0.keys").c_str(), &info), 0);
    // Only the owner may read and write the key file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.read("TRVXcurUni.txt"), Host + "\r\n");

    const WindowModel& model = window().model();
    EXPECT_EQ(model.name(), "Form12");
    EXPECT_EQ(model.caption, "Program Registration and Security");
    EXPECT_TRUE(model.visible);
    EXPECT_EQ(model["RoomLabel"].text, "QFX003-00113");
    EXPECT_EQ(model["IdLabel"].text, "PLAYER");
    EXPECT_EQ(model["KeyFiles"].items, std::vector<std::string>{"Rm-PtoP-QFX003-00113-0.keys"});
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(program.quits, 0);
    EXPECT_EQ(handOver.pullFailures, 0);
}

// A key for 00113 already exists, and the new registration is for another host, starting at room
// 00200.
TEST_F(RegistrationWindowTest, AddRoomRegistrationUsesItsHostNumbersTheSecondKeyTwoAndLeavesTheRegisteredRoom)
{
    folder.write("Rm-PtoP-QFX003-00113-0.keys", "OLD\r\nRt59mQe\r\nKKpw81K\r\n" + Host + "\r\n");
    connection.script("http://10.0.0.9/QFX003-00200/Registration/RegNumber.asp", {NumberReply});
    answerRegistrations();
    window().load({2, "10.0.0.9/QFX003-00200", "Bob"});

    // Passing origin 2 leaves the window reporting origin 1.
    EXPECT_EQ(window().origin(), 1);
    EXPECT_EQ(window().roomHost(), "10.0.0.9/QFX003-00200");
    EXPECT_EQ(connection.urls().size(), 5u);
    // The fifth URL is the fourth room, 00200 + 3 = 00203.
    EXPECT_EQ(connection.urls()[4],
              "http://10.0.0.9/QFX003-00203/gameplay/GregistBROW.asp?UbrowserID="
              "PLAYER0001234567&URT1=10.0.0.9%2FQFX003-00203&URT2=Rt59mQe&URT3=KKpw81K&URT4=Bob");
    EXPECT_EQ(keyFiles(),
              (std::vector<std::string>{"Rm-PtoP-QFX003-00113-0.keys", "Rm-PtoP-QFX003-00200-2.keys"}));
    // The older key file keeps its content.
    EXPECT_EQ(folder.read("Rm-PtoP-QFX003-00113-0.keys").substr(0, 3), "OLD");
    // Add-room registration does not write the current-room file.
    EXPECT_FALSE(programFolder.exists("TRVXcurUni.txt"));
}

TEST_F(RegistrationWindowTest, RoomCode99999RaisesToSixDigitCodes)
{
    folder.write("TRVXuniverse.txt", "10.0.0.5/QFX003-99999\r\n");
    // The shorter prefix still covers the number page on this host.
    connection.script("http://10.0.0.5/QFX003-99999/Registration/", {NumberReply});
    answerRegistrations();
    window().load({0, "", ""});

    ASSERT_EQ(connection.urls().size(), 5u);
    EXPECT_EQ(connection.urls()[1], registerUrl("99999"));
    // 99999 + 1 = 100000, so the code grows to six digits instead of wrapping to 00000.
    EXPECT_EQ(connection.urls()[2], registerUrl("100000"));
    EXPECT_EQ(connection.urls()[3], registerUrl("100001"));
    EXPECT_EQ(connection.urls()[4], registerUrl("100002"));
}

TEST_F(RegistrationWindowTest, NicknameIsDefaultedCutAndEncodedInEveryRoom)
{
    struct Case
    {
        std::string nickname;
        std::string sent;
    };
    const Case cases[] = {
        {"", "Poker%20Player"},
        {"FourteenLetter", "FourteenLetter"},
        {"FifteenLetters!", "FifteenLetters"},
        {"A&B=C", "A%26B%3DC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nickname);
        // Each row gets its own folder, connection and window, so its five URLs are counted alone;
        // messages and program are shared across rows.
        test::TempFolder caseFolder;
        // The universe file has no line ending here and is still read.
        caseFolder.write("TRVXuniverse.txt", Host);
        const ProgramFolder caseProgramFolder(caseFolder.path());
        FakeConnection caseConnection;
        caseConnection.script(NumberPage, {NumberReply});
        caseConnection.script("http://", {}, "OK");
        RegistrationWindow caseWindow(caseProgramFolder, caseConnection, messages, program, settings,
                                      handOver);
        caseWindow.load({0, "", c.nickname});
        ASSERT_EQ(caseConnection.urls().size(), 5u);
        // URLs 1 to 4 are the four registrations, each ending in the nickname as sent.
        for (std::size_t i = 1; i < 5; ++i)
            EXPECT_TRUE(caseConnection.urls()[i].ends_with("&URT4=" + c.sent));
    }
}

TEST_F(RegistrationWindowTest, ThreeFailedNumberRequestsThenSuccessGoOnAfterThreeMessages)
{
    connection.script(NumberPage, {"", "", "", NumberReply});
    answerRegistrations();
    window().load({0, "", ""});

    // Each empty reply shows Not Found and is retried; the fourth attempt succeeds, so
    // registration goes on without quitting.
    EXPECT_EQ(messages.shown, (std::vector<Message>{NotFound, NotFound, NotFound}));
    EXPECT_EQ(program.quits, 0);
    // 8 URLs: four number requests, then the four registrations.
    EXPECT_EQ(connection.urls().size(), 8u); // four number requests, four registrations
    EXPECT_EQ(window().outcome(), RegistrationWindow::Outcome::Registered);
    EXPECT_EQ(keyFiles().size(), 1u);
}

TEST_F(RegistrationWindowTest, FourFailedNumberRequestsEndTheProgramWithoutRegistering)
{
    connection.script(NumberPage, {"", "", "", "", NumberReply});
    answerRegistrations();
    window().load({0, "", ""});

    // A fourth empty reply ends the attempts: four messages, one quit, and no registration request
    // is ever sent.
    EXPECT_EQ(messages.shown, std::vector<Message>(4, NotFound));
    EXPECT_EQ(program.quits, 1);
    EXPECT_EQ(connection.urls().size(), 4u);
    EXPECT_EQ(window().outcome(), RegistrationWindow::Outcome::NumberFailed);
    EXPECT_TRUE(keyFiles().empty());
    EXPECT_FALSE(programFolder.exists("TRVXcurUni.txt"));
}

TEST_F(RegistrationWindowTest, ShortOrIdlessNumberReplyCountsAFailedPullAndWritesNothing)
{
    struct Case
    {
        std::string reply;
        bool registers;
    };
    // A reply shorter than 20 characters fails even with an id: 19 fails and 20 passes. A long
    // reply with no id also fails. A failure reports a failed pull, shows no message, sends
    // nothing more and writes no files.
    const Case cases[] = {
        {"ID1234567,wel;", false},                // 14 characters
        {"ID12345678901234567,", true},           // exactly 20
        {"ID1234567890123456,", false},           // 19
        {"<html>Server Error 500</html>", false}, // long enough, but no id
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        test::TempFolder caseFolder;
        caseFolder.write("TRVXuniverse.txt", Host);
        const ProgramFolder caseProgramFolder(caseFolder.path());
        FakeConnection caseConnection;
        caseConnection.script(NumberPage, {c.reply});
        caseConnection.script("http://", {}, "OK");
        RecordingHandOver caseHandOver;
        RegistrationWindow caseWindow(caseProgramFolder, caseConnection, messages, program, settings,
                                      caseHandOver);
        caseWindow.load({0, "", ""});

        EXPECT_EQ(caseHandOver.pullFailures, c.registers ? 0 : 1);
        EXPECT_EQ(caseConnection.urls().size(), c.registers ? 5u : 1u);
        EXPECT_EQ(caseProgramFolder.list("*.keys").size(), c.registers ? 1u : 0u);
        EXPECT_EQ(caseProgramFolder.exists("TRVXcurUni.txt"), c.registers);
        // The page stays visible whether or not the id was accepted.
        EXPECT_TRUE(caseWindow.model().visible); // the password page stays
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(program.quits, 0);
}

TEST_F(RegistrationWindowTest, AFailedRegistrationShowsItsMessageEndsTheProgramAndWritesNoKey)
{
    connection.script(NumberPage, {NumberReply});
    // The first reply goes to the number page; the empty third reply here is the third room's
    // registration.
    connection.script("http://", {"OK", "OK", ""}, "OK"); // the third room fails
    window().load({0, "", ""});

    EXPECT_EQ(messages.shown, std::vector<Message>{RegisterError});
    EXPECT_EQ(program.quits, 1);
    // 4 URLs: the number request and three registrations; the key is not written although the id
    // was received.
    EXPECT_EQ(connection.urls().size(), 4u); // the fourth room is not asked
    EXPECT_EQ(window().outcome(), RegistrationWindow::Outcome::RegisterFailed);
    EXPECT_TRUE(keyFiles().empty());
    EXPECT_FALSE(programFolder.exists("TRVXcurUni.txt"));
}

TEST_F(RegistrationWindowTest, SettingsReplaceTheFixedCredentialsAndLink)
{
    // Assigned before window() first builds the window, so the constructor receives these values.
    settings = ProgramSettings::parse({"BrowserPN=Own1234", "BrowserPP=Own5678", "RegistrationLink=MYLINK"});
    connection.script(NumberPage, {NumberReply});
    answerRegistrations();
    window().load({0, "", ""});

    ASSERT_EQ(connection.urls().size(), 5u);
    EXPECT_EQ(connection.urls()[0], NumberPage + "?link=MYLINK");
    // Both credentials go into every registration URL and into the key file.
    EXPECT_NE(connection.urls()[1].find("&URT2=Own1234&URT3=Own5678&"), std::string::npos);
    EXPECT_EQ(folder.read("Rm-PtoP-QFX003-00113-0.keys"),
              "PLAYER0001234567\r\nOwn1234\r\nOwn5678\r\n10.0.0.5/QFX003-00113\r\n");
}

TEST_F(RegistrationWindowTest, PasswordPageNeedsThePermissionAndTwoEqualPasswords)
{
    connection.script(NumberPage, {NumberReply});
    answerRegistrations();
    window().load({0, "", ""});
    WindowModel& model = window().model();
    const auto type = [&](const std::string& password, const std::string& confirm) {
        model["PasswordText"].text = password;
        model["ConfirmText"].text = confirm;
        model.events->click("ContinueButton");
    };

    // Continue starts disabled; a click on the permission box enables it, and unticking the box
    // later leaves it enabled.
    EXPECT_FALSE(model["ContinueButton"].enabled);
    model["PermissionCheck"].value = 1;
    model.events->click("PermissionCheck");
    EXPECT_TRUE(model["ContinueButton"].enabled);
    model["PermissionCheck"].value = 0;
    model.events->click("PermissionCheck");
    EXPECT_TRUE(model["ContinueButton"].enabled); // unticking does not disable it

    // With the box unticked, Continue stores nothing.
    type("Secret1", "Secret1"); // box not ticked
    EXPECT_FALSE(programFolder.exists("VantorLOC.pass"));
    model["PermissionCheck"].value = 1;
    // An empty password, or a password with no confirmation, stores nothing and shows no mismatch
    // label.
    type("", "");
    type("Secret1", "");
    EXPECT_FALSE(programFolder.exists("VantorLOC.pass"));
    EXPECT_FALSE(model["MismatchLabel"].visible);

    // Two different passwords show the mismatch label and keep the page open.
    type("Secret1", "Secret2");
    EXPECT_TRUE(model["MismatchLabel"].visible);
    EXPECT_EQ(model["MismatchLabel"].text, "Your Passwords did not match Please Re-enter");
    EXPECT_FALSE(programFolder.exists("VantorLOC.pass"));
    EXPECT_EQ(handOver.lobbyShown, 0);
    EXPECT_TRUE(model.visible);

    // Two equal passwords store the password, clear the field, hide the page and show the lobby
    // once.
    type("Secret1", "Secret1");
    EXPECT_EQ(handOver.lobbyShown, 1);
    EXPECT_FALSE(model.visible);
    EXPECT_TRUE(model["PasswordText"].text.empty());
    const std::string stored = PasswordFile(programFolder).storedLine();
    EXPECT_TRUE(PasswordFile::matches(stored, "Secret1"));
    // The stored line is checked through PasswordFile::matches, and the typed password does not
    // appear in the file.
    EXPECT_EQ(folder.read("VantorLOC.pass").find("Secret1"), std::string::npos);
    struct stat info
    {
    };
    ASSERT_EQ(::stat((folder / "VantorLOC.pass").c_str(), &info), 0);
    // The password file, like the key file, can be read and written by its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(RegistrationWindowTest, APasswordThatCannotBeWrittenKeepsThePageAndTellsThePlayer)
{
    connection.script(NumberPage, {NumberReply});
    answerRegistrations();
    window().load({0, "", ""});
    // A directory at the file's path makes the password write fail.
    std::filesystem::create_directory(folder / "VantorLOC.pass"); // a folder where the file belongs
    WindowModel& model = window().model();
    model["PermissionCheck"].value = 1;
    model.events->click("PermissionCheck");
    model["PasswordText"].text = "Secret1";
    model["ConfirmText"].text = "Secret1";
    model.events->click("ContinueButton");

    // A failed write shows this message, does not hand on to the lobby and keeps the page open.
    EXPECT_EQ(messages.shown,
              (std::vector<Message>{{"Restart the program and Run As Administrator to use this feature",
                                     "Run As Administrator required to use this feature"}}));
    EXPECT_EQ(handOver.lobbyShown, 0);
    EXPECT_TRUE(model.visible);
}

} // namespace
} // namespace vantor
