/*
 * Checks atomicfile's whole-file replace, its split into writing a ".part" file beside the target
 * and committing it by rename, and its bounded whole-file read. Failures must leave the old file
 * in place with no temporary left over, and permissions must come out as asked whatever the umask
 * is.
 */
#include "platform/AtomicFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vantor {
namespace {

namespace fs = std::filesystem;

// Returns the permission bits, setuid, setgid and sticky included; if stat fails, the zeroed
// struct makes the result 0.
mode_t modeOf(const fs::path& path)
{
    struct stat status
    {
    };
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

TEST(AtomicFile, ReplacesContentAndPermissionsWhateverTheUmask)
{
    test::TempFolder temp;
    temp.write("program", "old");
    // With umask 077 a plainly created file would lose its group and other bits, so a result of
    // 0755 shows that replace sets the mode explicitly. The old umask is restored straight after.
    const mode_t saved = ::umask(077);
    EXPECT_TRUE(atomicfile::replace(temp / "program", std::string_view("new"), 0755));
    ::umask(saved);
    EXPECT_EQ(temp.read("program"), "new");
    EXPECT_EQ(modeOf(temp / "program"), 0755u);
    EXPECT_FALSE(fs::exists(temp / "program.part"));
}

TEST(AtomicFile, AFailedReplaceLeavesTheOldFileAndNoTemporary)
{
    test::TempFolder temp;
    temp.write("version.txt", "1.2\r\n");
    // A folder in the place of the file: the rename cannot put a file over it.
    fs::create_directory(temp / "locked");
    // The target is a folder, so the final rename fails; the folder survives and the temporary is
    // removed.
    EXPECT_FALSE(atomicfile::replace(temp / "locked", std::string_view("x")));
    EXPECT_TRUE(fs::is_directory(temp / "locked"));
    EXPECT_FALSE(fs::exists(temp / "locked.part"));
    // A folder where the temporary would go: nothing is written at all.
    fs::create_directory(temp / "version.txt.part");
    EXPECT_FALSE(atomicfile::replace(temp / "version.txt", std::string_view("1.3\r\n")));
    EXPECT_EQ(temp.read("version.txt"), "1.2\r\n");
    // Into a folder that does not exist.
    EXPECT_FALSE(atomicfile::replace(temp / "missing" / "file", std::string_view("x")));
}

TEST(AtomicFile, TheHalvesOfAReplaceLeaveTheOldFileUntilTheCommit)
{
    test::TempFolder temp;
    temp.write("VantorPoker", "old");
    const std::string bytes = "new";
    // writePart only writes the temporary, with the given mode, and leaves the real file alone
    // until commitPart renames it into place.
    ASSERT_TRUE(atomicfile::writePart(
        temp / "VantorPoker", std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()),
        0700));
    EXPECT_EQ(temp.read("VantorPoker"), "old");
    EXPECT_EQ(temp.read("VantorPoker.part"), "new");
    ASSERT_TRUE(atomicfile::commitPart(temp / "VantorPoker"));
    EXPECT_EQ(temp.read("VantorPoker"), "new");
    EXPECT_EQ(modeOf(temp / "VantorPoker"), 0700u);
    EXPECT_FALSE(atomicfile::commitPart(temp / "VantorPoker")) << "nothing left to commit";
    EXPECT_EQ(temp.read("VantorPoker"), "new");
}

TEST(AtomicFile, ReadsWholeRegularFilesUpToALimit)
{
    test::TempFolder temp;
    // The explicit length keeps the embedded NUL, so the read is checked byte for byte.
    temp.write("small", std::string("a\0b", 3));
    EXPECT_EQ(atomicfile::readAll(temp / "small"), (std::vector<unsigned char>{'a', 0, 'b'}));
    // The limit is inclusive: a 3-byte file passes a limit of 3 and fails a limit of 2.
    EXPECT_EQ(atomicfile::readAll(temp / "small", 3)->size(), 3u);
    EXPECT_FALSE(atomicfile::readAll(temp / "small", 2).has_value());
    EXPECT_FALSE(atomicfile::readAll(temp / "missing").has_value());
    EXPECT_FALSE(atomicfile::readAll(temp.path()).has_value()) << "a folder is not a file";
    temp.write("empty", "");
    EXPECT_EQ(atomicfile::readAll(temp / "empty"), std::vector<unsigned char>{});
}

} // namespace
} // namespace vantor
