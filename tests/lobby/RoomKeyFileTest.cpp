/*
 * Checks the room key file helpers: fileName builds a key file name from a room host and a count
 * of keys already present, create writes a RoomKey into the program folder under such a name and
 * returns the name, and read parses a key file back into a RoomKey. Each test works in its own
 * temporary folder and compares names, file bytes and permission bits.
 */
#include "lobby/RoomKeyFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vantor {
namespace {

// Returns only the permission bits, or 0 when stat fails, so a missing file fails the 0600 checks
// instead of passing them by chance.
mode_t permissions(const std::filesystem::path& path)
{
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) != 0) return 0;
    // Masking with 0777 drops the file type bits; a regular file with mode 0100600 yields 0600.
    return info.st_mode & 0777;
}

// Counts 0, 1 and 2 give -0, -2 and -3, so number 1 is never used; the host text up to the first
// slash is dropped and any later slash or backslash becomes an underscore.
TEST(RoomKeyFileTest, NameNumbersSkipOne)
{
    struct Case
    {
        std::string host;
        std::size_t existing;
        std::string name;
    };
    const Case cases[] = {
        {"10.0.0.5/QFX003-00113", 0, "Rm-PtoP-QFX003-00113-0.keys"},
        {"10.0.0.5/QFX003-00113", 1, "Rm-PtoP-QFX003-00113-2.keys"},
        {"10.0.0.5/QFX003-00113", 2, "Rm-PtoP-QFX003-00113-3.keys"},
        {"127.0.0.1:8080/QFX003-32054", 0, "Rm-PtoP-QFX003-32054-0.keys"},
        // An address typed with separators cannot lead the file out of the folder.
        {"../../etc/QFX003-00113", 0, "Rm-PtoP-.._etc_QFX003-00113-0.keys"},
        {"host/a\\b/QFX003-00113", 0, "Rm-PtoP-a_b_QFX003-00113-0.keys"},
    };
    for (const Case& c : cases) {
        // Labels a failure with the row's host and count, since the loop shares one test.
        SCOPED_TRACE(c.host + " with " + std::to_string(c.existing));
        const std::string name = roomkeyfile::fileName(c.host, c.existing);
        EXPECT_EQ(name, c.name);
        EXPECT_TRUE(isPlainFileName(name));
    }
}

TEST(RoomKeyFileTest, CreateWritesFourCrLfLinesOwnerOnlyAndNumbersZeroThenTwo)
{
    test::TempFolder folder;
    const ProgramFolder programFolder(folder.path());
    const RoomKey first{"ABC123456", "Rt59mQe", "KKpw81K", "10.0.0.5/QFX003-00113"};
    const RoomKey second{"XYZ999", "Rt59mQe", "KKpw81K", "10.0.0.5/QFX003-00113"};

    ASSERT_EQ(roomkeyfile::create(programFolder, first), "Rm-PtoP-QFX003-00113-0.keys");
    // One key file now exists, so the count 1 maps to -2 by the skip-one rule.
    ASSERT_EQ(roomkeyfile::create(programFolder, second), "Rm-PtoP-QFX003-00113-2.keys");

    EXPECT_EQ(folder.read("Rm-PtoP-QFX003-00113-0.keys"),
              "ABC123456\r\nRt59mQe\r\nKKpw81K\r\n10.0.0.5/QFX003-00113\r\n");
    // Both files must be readable and writable by the owner only.
    EXPECT_EQ(permissions(folder / "Rm-PtoP-QFX003-00113-0.keys"), 0600u);
    EXPECT_EQ(permissions(folder / "Rm-PtoP-QFX003-00113-2.keys"), 0600u);
    // read must give back exactly the fields that create wrote.
    EXPECT_EQ(roomkeyfile::read(folder / "Rm-PtoP-QFX003-00113-2.keys"), second);
}

TEST(RoomKeyFileTest, CreateNeverOverwritesAKeyWhoseNumberIsStillInUse)
{
    test::TempFolder folder;
    // Keys -0, -2 and -3 were made and -0 deleted: two files left, so the count points at -3,
    // which is still in use.
    folder.write("Rm-PtoP-QFX003-00113-2.keys", "OLD2\r\nRt59mQe\r\nKKpw81K\r\n10.0.0.5/QFX003-00113\r\n");
    folder.write("Rm-PtoP-QFX003-00113-3.keys", "OLD3\r\nRt59mQe\r\nKKpw81K\r\n10.0.0.5/QFX003-00113\r\n");
    const RoomKey key{"NEW", "Rt59mQe", "KKpw81K", "10.0.0.5/QFX003-00113"};

    // Two files exist, so the count alone gives -3; create has to move past the taken number to
    // -4.
    EXPECT_EQ(roomkeyfile::create(ProgramFolder(folder.path()), key), "Rm-PtoP-QFX003-00113-4.keys");
    // The existing -3 file keeps its old first line.
    EXPECT_EQ(roomkeyfile::read(folder / "Rm-PtoP-QFX003-00113-3.keys")->playerId, "OLD3");
    EXPECT_EQ(roomkeyfile::read(folder / "Rm-PtoP-QFX003-00113-4.keys")->playerId, "NEW");
}

TEST(RoomKeyFileTest, ReadTakesMissingLinesAsEmptyAndAMissingFileAsNothing)
{
    test::TempFolder folder;
    folder.write("short.keys", "ID1\nPN\n");
    // Lines ending in a bare LF are also split; two lines fill the first two fields and the last
    // two stay empty.
    EXPECT_EQ(roomkeyfile::read(folder / "short.keys"), (RoomKey{"ID1", "PN", "", ""}));
    EXPECT_FALSE(roomkeyfile::read(folder / "missing.keys").has_value());
}

TEST(RoomKeyFileTest, CreateReportsAFolderThatCannotBeWritten)
{
    test::TempFolder folder;
    const RoomKey key{"ID", "PN", "PP", "10.0.0.5/QFX003-00113"};
    // create returns no name when the target folder does not exist.
    EXPECT_FALSE(roomkeyfile::create(ProgramFolder(folder / "missing-folder"), key).has_value());
}

} // namespace
} // namespace vantor
