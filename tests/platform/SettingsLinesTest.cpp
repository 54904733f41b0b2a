/*
 * Covers settingslines: parse turns Key=value text into settings carrying 1-based line numbers, or
 * fails naming the first bad line; createOwnerOnly writes a mode-0600 file only when none exists
 * yet; readHostFile creates the data folder and a default file when needed, returns the file's
 * text, and fills a warning when other users can read what it holds.
 */
#include "platform/SettingsLines.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vantor {
namespace {

using settingslines::Setting;

// Renders settings as "line:[key]=[value] " so one string compares numbers, keys and values
// together, including any surrounding blanks left in them.
std::string describe(const std::vector<Setting>& settings)
{
    std::string text;
    for (const Setting& setting : settings)
        text += std::to_string(setting.line) + ":[" + std::string(setting.key) + "]=[" +
                std::string(setting.value) + "] ";
    return text;
}

TEST(SettingsLinesTest, ReadsKeyValueLinesRowByRow)
{
    const struct
    {
        std::string text;
        std::string settings; // empty with an error
        std::string error;
    } rows[] = {
        {"", "", ""},
        {"A=1\nB=two words\n", "1:[A]=[1] 2:[B]=[two words] ", ""},
        {"  A \t=\t 1 \r\n", "1:[A]=[1] ", ""},
        {"# note\n\n   \nA=\n", "4:[A]=[] ", ""},
        {"A=x=y", "1:[A]=[x=y] ", ""},
        {"A=1\nnonsense\nB=2", "", "line 2 is not Key=value"},
    };
    for (const auto& row : rows) {
        std::string error;
        const auto settings = settingslines::parse(row.text, error);
        if (row.error.empty()) {
            ASSERT_TRUE(settings.has_value()) << row.text << ": " << error;
            EXPECT_EQ(describe(*settings), row.settings) << row.text;
        } else {
            EXPECT_FALSE(settings.has_value()) << row.text;
            EXPECT_EQ(error, row.error) << row.text;
        }
    }
}

// The file is made once, owner-only; an existing file is never replaced.
TEST(SettingsLinesTest, CreatesTheFileOwnerOnlyAndNeverReplacesIt)
{
    test::TempFolder folder;
    std::string error;
    ASSERT_TRUE(settingslines::createOwnerOnly(folder / "host.conf", "Password=first\n", error)) << error;
    struct stat status
    {
    };
    ASSERT_EQ(::stat((folder / "host.conf").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // An existing file counts as success, and its first content stays in place.
    ASSERT_TRUE(settingslines::createOwnerOnly(folder / "host.conf", "Password=second\n", error)) << error;
    EXPECT_EQ(folder.read("host.conf"), "Password=first\n");
    // The missing parent folder is not created, so the call fails with a "cannot create" message.
    EXPECT_FALSE(settingslines::createOwnerOnly(folder / "missing" / "host.conf", "x", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos);
}

TEST(SettingsLinesTest, AHostFileIsMadeWithItsFolderReadBackAndAReadableOneIsWarnedOf)
{
    test::TempFolder folder;
    const auto data = folder / "data" / "host";
    std::string error;
    std::string warning;
    // The fourth argument names what the file holds; it is used in the warning text.
    auto text = settingslines::readHostFile(data, "host.conf", "Secret=s\n", "the secret", error, warning);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(*text, "Secret=s\n");
    EXPECT_EQ(warning, "");

    // The host's own edit stays; a file others may read is named with what it holds.
    folder.write("data/host/host.conf", "Secret=mine\n");
    ::chmod((data / "host.conf").c_str(), 0644);
    text = settingslines::readHostFile(data, "host.conf", "Secret=s\n", "the secret", error, warning);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(*text, "Secret=mine\n");
    EXPECT_EQ(warning, (data / "host.conf").string() +
                           " holds the secret and can be read by other users (chmod 600 it)");

    // A data folder that cannot be made (a file stands in its way) is an error, not a default.
    folder.write("blocked", "x");
    // "blocked" is a file, so no data folder can be made beneath it.
    EXPECT_FALSE(
        settingslines::readHostFile(folder / "blocked" / "data", "host.conf", "", "it", error, warning));
    EXPECT_NE(error.find("cannot create the data folder"), std::string::npos) << error;
}

} // namespace
} // namespace vantor
