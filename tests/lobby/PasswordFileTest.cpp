/*
 * Tests the password file. Each hash gets a fresh salt. A typed password is matched against a
 * stored line that may be a hash, older clear text, or empty when no file exists. write returns
 * the line it stored, or an empty string when it fails. storedLine reads back the file's first
 * line. The file is found by its name in any letter case.
 */
#include "lobby/PasswordFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vantor {
namespace {

TEST(PasswordFileTest, AHashMatchesExactlyItsOwnPassword)
{
    struct Case
    {
        std::string stored;
        std::string typed;
        bool matches;
    };
    const std::string secret = PasswordFile::hash("Secret9");
    const std::string empty = PasswordFile::hash("");
    // Each row pairs a stored line with typed text; an empty stored line stands for a folder with
    // no password file.
    const Case cases[] = {
        {secret, "Secret9", true},
        {secret, "secret9", false}, // case-sensitive
        {secret, "Secret", false},
        {secret, "Secret9 ", false},
        {secret, "", false},
        {empty, "", true}, // the empty password is a valid one
        {empty, " ", false},
        {"", "", true}, // no file: only the empty text unlocks
        {"", "Secret9", false},
        {"clear1", "clear1", true}, // a file of an older program holding the password as text
        {"clear1", "clear", false},
    };
    for (const Case& c : cases) {
        // Only the first 12 characters of the stored line go into the trace, which keeps hash rows
        // short.
        SCOPED_TRACE("[" + c.stored.substr(0, 12) + "] typed [" + c.typed + "]");
        EXPECT_EQ(PasswordFile::matches(c.stored, c.typed), c.matches);
    }
}

TEST(PasswordFileTest, EveryHashHasItsOwnSalt)
{
    const std::string a = PasswordFile::hash("same");
    const std::string b = PasswordFile::hash("same");
    // Hashing the same password twice gives different lines because each call draws its own salt.
    EXPECT_NE(a, b);
    EXPECT_TRUE(PasswordFile::isHash(a));
    EXPECT_FALSE(PasswordFile::isHash("same"));
}

TEST(PasswordFileTest, WriteStoresOneOwnerOnlyLineThatIsNotThePassword)
{
    test::TempFolder folder;
    const ProgramFolder programFolder(folder.path());
    const PasswordFile file(programFolder);
    // With no file, the stored line is empty.
    EXPECT_EQ(file.storedLine(), "");

    const std::string line = file.write("Tiger55");
    ASSERT_FALSE(line.empty());
    const std::string content = folder.read("VantorLOC.pass");
    // The file holds exactly the returned line followed by CRLF.
    EXPECT_EQ(content, line + "\r\n");
    EXPECT_EQ(content.find("Tiger55"), std::string::npos);
    EXPECT_EQ(file.storedLine(), line);
    EXPECT_TRUE(PasswordFile::matches(file.storedLine(), "Tiger55"));

    struct stat info
    {
    };
    ASSERT_EQ(::stat((folder / "VantorLOC.pass").c_str(), &info), 0);
    // Permission bits 0600: only the owner may read and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(PasswordFileTest, WriteReplacesTheWholeFileFoundInAnyLetterCase)
{
    test::TempFolder folder;
    // A file in another letter case is found, and only its first line is read.
    folder.write("vantorloc.PASS", "old-clear-password\r\nsecond line\r\n");
    const ProgramFolder programFolder(folder.path());
    const PasswordFile file(programFolder);
    EXPECT_EQ(file.storedLine(), "old-clear-password");

    // Even the empty password stores a non-empty line. The existing file is rewritten under its
    // own name, so no second .pass file appears and its second line is dropped.
    ASSERT_FALSE(file.write("").empty());
    EXPECT_EQ(programFolder.list("*.pass"), std::vector<std::string>{"vantorloc.PASS"});
    const std::string content = folder.read("vantorloc.PASS");
    EXPECT_EQ(content.find("second line"), std::string::npos);
    EXPECT_TRUE(PasswordFile::matches(file.storedLine(), ""));
    EXPECT_FALSE(PasswordFile::matches(file.storedLine(), "old-clear-password"));
}

TEST(PasswordFileTest, WriteIntoAMissingFolderFailsAndSaysSo)
{
    test::TempFolder folder;
    const ProgramFolder programFolder(folder / "missing");
    // The failure shows only as an empty return.
    EXPECT_EQ(PasswordFile(programFolder).write("x"), "");
}

} // namespace
} // namespace vantor
