/*
 * Tests roomKeyNameFor, which turns typed text into a key file name, and the window that renames a
 * key file. The fixture puts two key files into a temporary program folder, refreshes a fake key
 * list over that folder, and loads the window for one of the files. save types a name into
 * NewNameText and clicks SaveButton through the model's event hook. Each test then checks the
 * folder contents, the messages shown, whether the window is still visible and how often the key
 * list was refreshed.
 */
#include "lobby/RoomNameWindow.h"

#include "support/FakeConnection.h"
#include "support/RecordingEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::Message;
using test::RecordingMessages;

// Message expected when the typed name maps to a key already in the list.
const Message InUse{"Room Name Already In Use, Input another name", "Name In Use"};
// Message expected when the rename itself fails, even when the failure has nothing to do with
// access rights.
const Message NoWriteAccess{"Restart the program and Run As Administrator to use this feature",
                            "Run As Administrator required to use this feature"};

// Text is cut at the first dot and ".keys" is added, so "My.Room.keys" gives "My.keys" and "" or
// ".hidden" gives ".keys"; anything with a slash, a backslash or "..", even ".." alone, gives no
// name.
TEST(RoomNameTest, KeyNameForATypedNameRowByRow)
{
    struct Case
    {
        std::string typed;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"MyRoom", "MyRoom.keys"},     {"MyRoom.txt", "MyRoom.keys"},
        {"My.Room.keys", "My.keys"},   {"", ".keys"},
        {".hidden", ".keys"},          {"Club Room 7", "Club Room 7.keys"},
        {"../outside", std::nullopt},  {"..", std::nullopt},
        {"sub/name", std::nullopt},    {"sub\\name", std::nullopt},
        {"/etc/passwd", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(roomKeyNameFor(c.typed), c.name);
    }
}

// The lobby's key list: the key files of the program folder, read again on refresh.
class FakeKeyList final : public RoomKeyListHandOver
{
public:
    // Refreshing in the constructor fills names right away; the list keeps a reference, so the
    // folder must outlive it.
    explicit FakeKeyList(const ProgramFolder& folder) : m_folder(folder) { refreshKeyList(); }
    std::vector<std::string> keyNames() const override { return names; }
    void refreshKeyList() override
    {
        // Only names ending in .keys count as keys in the lobby list.
        names = m_folder.list("*.keys");
        // Counted so tests can tell whether the window asked the lobby to reload.
        ++refreshes;
    }
    std::vector<std::string> names;
    int refreshes = 0;

private:
    const ProgramFolder& m_folder;
};

class RoomNameWindowTest : public ::testing::Test
{
protected:
    // keyList was built before these files existed, so it is refreshed once more and its counter
    // reset; after that only refreshes made by the window are counted.
    RoomNameWindowTest()
    {
        folder.write("Rm-PtoP-QFX003-00113-0.keys", "ID0\r\nPN\r\nPP\r\nhost/QFX003-00113\r\n");
        folder.write("Club.keys", "ID2\r\nPN\r\nPP\r\nhost/QFX003-00200\r\n");
        keyList.refreshKeyList();
        keyList.refreshes = 0;
        window.load("Rm-PtoP-QFX003-00113-0.keys");
    }

    void save(const std::string& typed)
    {
        window.model()["NewNameText"].text = typed;
        window.model().events->click("SaveButton");
    }

    test::TempFolder folder;
    // Members are built in order, so each one can take a reference to those declared above it.
    ProgramFolder programFolder{folder.path()};
    RecordingMessages messages;
    FakeKeyList keyList{programFolder};
    RoomNameWindow window{programFolder, messages, keyList};
};

TEST_F(RoomNameWindowTest, RenamesTheKeyCutAtTheFirstDotAndRefreshesTheList)
{
    const WindowModel& model = window.model();
    EXPECT_EQ(model.name(), "Form5");
    EXPECT_EQ(model.caption, "Change Room Name in the List");
    EXPECT_EQ(model["CurrentNameLabel"].text, "Rm-PtoP-QFX003-00113-0.keys");
    EXPECT_TRUE(model.visible);

    // "MyRoom.txt" is cut at the dot to MyRoom.keys, and the file is renamed with its content
    // unchanged.
    save("MyRoom.txt");
    EXPECT_EQ(keyList.names, (std::vector<std::string>{"Club.keys", "MyRoom.keys"}));
    EXPECT_EQ(folder.read("MyRoom.keys"), "ID0\r\nPN\r\nPP\r\nhost/QFX003-00113\r\n");
    // One successful save refreshes the list exactly once and hides the window without any
    // message.
    EXPECT_EQ(keyList.refreshes, 1);
    EXPECT_FALSE(model.visible);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RoomNameWindowTest, AnEmptyNameBecomesDotKeys)
{
    // An empty name still gives a file, named ".keys".
    save("");
    EXPECT_EQ(keyList.names, (std::vector<std::string>{".keys", "Club.keys"}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RoomNameWindowTest, ANameInTheListOrOutsideTheFolderIsRefusedAndTheWindowStays)
{
    // "Club" and "Club.anything" both map to Club.keys, which is in the list; names with a path in
    // them are refused with the same message.
    for (const std::string typed : {"Club", "Club.anything", "../Escaped", "sub/dir", "a\\b"}) {
        SCOPED_TRACE(typed);
        messages.shown.clear();
        save(typed);
        EXPECT_EQ(messages.shown, std::vector<Message>{InUse});
        // A refused name clears the box, keeps the window open and does not refresh the list.
        EXPECT_EQ(window.model()["NewNameText"].text, "");
        EXPECT_TRUE(window.model().visible);
        EXPECT_EQ(keyList.refreshes, 0);
    }
    EXPECT_EQ(programFolder.list("*"),
              (std::vector<std::string>{"Club.keys", "Rm-PtoP-QFX003-00113-0.keys"}));
    // "../Escaped" would have landed next to the temporary folder, outside the program folder.
    EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "Escaped.keys"));
}

TEST_F(RoomNameWindowTest, ANameTakenInAnotherLetterCaseIsNeverOverwritten)
{
    // "CLUB.keys" differs from "Club.keys" only in case, so it gets past the in-use check, yet the
    // rename fails and the failure message is shown.
    save("CLUB");
    EXPECT_EQ(messages.shown, std::vector<Message>{NoWriteAccess});
    // The other file keeps its content and the source key stays in place.
    EXPECT_EQ(folder.read("Club.keys"), "ID2\r\nPN\r\nPP\r\nhost/QFX003-00200\r\n");
    EXPECT_TRUE(programFolder.exists("Rm-PtoP-QFX003-00113-0.keys"));
    // Even a failed rename refreshes the list once and closes the window.
    EXPECT_EQ(keyList.refreshes, 1);
    EXPECT_FALSE(window.model().visible);
}

TEST_F(RoomNameWindowTest, AKeyFileThatIsGoneShowsTheRenameFailure)
{
    std::filesystem::remove(folder / "Rm-PtoP-QFX003-00113-0.keys");
    // With the source file gone the rename fails, no new file appears and the list is still
    // refreshed.
    save("Fresh");
    EXPECT_EQ(messages.shown, std::vector<Message>{NoWriteAccess});
    EXPECT_FALSE(programFolder.exists("Fresh.keys"));
    EXPECT_EQ(keyList.refreshes, 1);
}

TEST_F(RoomNameWindowTest, ChangingOnlyTheLetterCaseOfTheOwnNameWorks)
{
    // A new name that differs from the current one only in case is accepted without a message.
    save("rm-ptop-qfx003-00113-0");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(keyList.names, (std::vector<std::string>{"Club.keys", "rm-ptop-qfx003-00113-0.keys"}));
}

TEST_F(RoomNameWindowTest, CancelClosesWithoutRenaming)
{
    window.model()["NewNameText"].text = "Other";
    // Cancel hides the window and leaves the typed name unused.
    window.model().events->click("CancelButton");
    EXPECT_FALSE(window.model().visible);
    EXPECT_EQ(keyList.names, (std::vector<std::string>{"Club.keys", "Rm-PtoP-QFX003-00113-0.keys"}));
}

} // namespace
} // namespace vantor
