/*
 * Tests for the room settings store. parse turns key=value text into an FTP user and password and
 * reports failures through an error string. format writes settings that parse reads back
 * unchanged. load reads the settings file from a data folder, creating the folder and an
 * owner-only file with defaults on first use, and warns about files that others can read.
 */
#include "server/store/RoomSettingsFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vantor::server {
namespace {

struct ParseCase
{
    const char* text;
    bool ok;
    const char* user;
    const char* password;
};

TEST(RoomSettingsFile, ParsesKeyValueLines)
{
    // Empty text keeps both defaults. Keys and values are trimmed and only the first '=' splits,
    // so "FtpPassword=a=b c" gives "a=b c". A repeated key keeps its last value. A missing '=', an
    // unknown key or a blank value fails.
    const ParseCase cases[] = {
        {"", true, "FTPuser", "Tavin924870"},
        {"FtpPassword=s3cret\n", true, "FTPuser", "s3cret"},
        {"# comment\r\n\r\n  FtpUser = uploads \r\nFtpPassword=a=b c\r\n", true, "uploads", "a=b c"},
        {"FtpUser=x\nFtpUser=y\n", true, "y", "Tavin924870"},
        {"FtpPassword\n", false, "", ""},
        {"FtpPasword=typo\n", false, "", ""},
        {"FtpPassword=\n", false, "", ""},
        {"FtpUser=   \n", false, "", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        std::string error;
        const auto settings = roomsettings::parse(row.text, error);
        // The error is streamed so a wrong outcome shows why parse refused.
        ASSERT_EQ(settings.has_value(), row.ok) << error;
        if (!row.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(settings->ftpUser, row.user);
        EXPECT_EQ(settings->ftpPassword, row.password);
    }
}

TEST(RoomSettingsFile, FormatReadsBackTheSameValues)
{
    std::string error;
    // A space, '#' and '=' inside values must survive the round trip.
    const auto settings = roomsettings::parse(roomsettings::format({"host ftp", "p#ss=word"}), error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->ftpUser, "host ftp");
    EXPECT_EQ(settings->ftpPassword, "p#ss=word");
}

TEST(RoomSettingsFile, FirstLoadWritesTheDefaultsOwnerOnlyAndLaterLoadsKeepTheFile)
{
    test::TempFolder temp;
    const auto folder = temp / "new/data";
    std::string error, warning;
    const auto created = roomsettings::load(folder, error, warning);
    ASSERT_TRUE(created) << error;
    EXPECT_EQ(created->ftpUser, "FTPuser");
    EXPECT_EQ(created->ftpPassword, "Tavin924870");
    EXPECT_EQ(warning, "");
    struct stat status
    {
    };
    ASSERT_EQ(stat((folder / "VantorRoom.conf").c_str(), &status), 0);
    // Masking with 0777 drops the file-type bits, leaving only the permission bits to compare.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    temp.write("new/data/VantorRoom.conf", "FtpUser=host\nFtpPassword=changed\n");
    // The rewritten file is set back to owner-only so this load expects no warning.
    chmod((folder / "VantorRoom.conf").c_str(), 0600);
    const auto changed = roomsettings::load(folder, error, warning);
    ASSERT_TRUE(changed) << error;
    EXPECT_EQ(changed->ftpUser, "host");
    EXPECT_EQ(changed->ftpPassword, "changed");
    // A later load must leave an existing file untouched.
    EXPECT_EQ(temp.read("new/data/VantorRoom.conf"), "FtpUser=host\nFtpPassword=changed\n");
    EXPECT_EQ(warning, "");
}

TEST(RoomSettingsFile, WarnsAboutAFileOthersCanReadAndRefusesABrokenOne)
{
    test::TempFolder temp;
    temp.write("VantorRoom.conf", "FtpPassword=Zq9pass\n");
    chmod((temp / "VantorRoom.conf").c_str(), 0644);
    std::string error, warning;
    const auto open = roomsettings::load(temp.path(), error, warning);
    ASSERT_TRUE(open) << error;
    EXPECT_EQ(open->ftpPassword, "Zq9pass");
    EXPECT_NE(warning.find("VantorRoom.conf"), std::string::npos);
    EXPECT_EQ(warning.find("Zq9pass"), std::string::npos) << "the warning must not show the password";

    // An unknown key makes load fail rather than fall back to defaults.
    temp.write("VantorRoom.conf", "Port=80\n");
    warning.clear();
    error.clear();
    EXPECT_FALSE(roomsettings::load(temp.path(), error, warning));
    EXPECT_NE(error.find("unknown setting Port"), std::string::npos) << error;
}

} // namespace
} // namespace vantor::server
