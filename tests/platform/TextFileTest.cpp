/*
 * Checks that textfile::writeLines ends every line with CRLF and, with its last argument true,
 * creates the file with mode 0600, and that a missing file reads as an empty first line and as no
 * lines at all.
 */
#include "platform/TextFile.h"

#include "support/TempFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(TextFileTest, WritesCrLfLinesAndOwnerOnlyFiles)
{
    test::TempFolder folder;
    ASSERT_TRUE(textfile::writeLines(folder / "k.keys", {"id", "pn"}, true));
    EXPECT_EQ(folder.read("k.keys"), "id\r\npn\r\n");
    struct stat info
    {
    };
    ASSERT_EQ(::stat((folder / "k.keys").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(textfile::readFirstLine(folder / "k.keys"), "id");
    EXPECT_EQ(textfile::readFirstLine(folder / "missing"), "");
    EXPECT_FALSE(textfile::readLines(folder / "missing").has_value());
}

} // namespace
} // namespace vantor
