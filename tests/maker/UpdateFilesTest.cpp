#include "maker/UpdateFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace vantor::maker {
namespace {

class UpdateFilesTest : public ::testing::Test
{
protected:
    UpdateFilesTest()
    {
        folder.write("update/Update-1.txt", "1.2\r\n");
        folder.write("update/download/VantorPoker.exe", std::string("\x7f"
                                                                    "ELF\0\1\2",
                                                                    7));
        folder.write("update/.hidden", "secret");
        folder.write("VantorMaker.conf", "SmtpPassword=secret\n");
        folder.write("outside/file.txt", "outside");
        std::filesystem::create_symlink(folder.path() / "outside", root / "escape");
        std::filesystem::create_symlink(root / "Update-1.txt", root / "latest.txt");
    }

    vantor::test::TempFolder folder;
    std::filesystem::path root = folder.path() / "update";
};

TEST_F(UpdateFilesTest, ServesThePublishedFilesAsTheyAre)
{
    const auto version = serveUpdateFile(root, "Update-1.txt");
    EXPECT_EQ(version.status, 200);
    EXPECT_EQ(version.body, "1.2\r\n");
    EXPECT_EQ(version.contentType, "text/plain; charset=utf-8");
    const auto program = serveUpdateFile(root, "download/VantorPoker.exe");
    EXPECT_EQ(program.status, 200);
    EXPECT_EQ(program.body, std::string("\x7f"
                                        "ELF\0\1\2",
                                        7));
    EXPECT_EQ(program.contentType, "application/octet-stream");
    // A link that stays inside the folder is fine.
    EXPECT_EQ(serveUpdateFile(root, "latest.txt").body, "1.2\r\n");
}

TEST_F(UpdateFilesTest, NoPathLeavesTheFolder)
{
    const std::pair<std::string, int> cases[] = {
        {"../VantorMaker.conf", 400},
        {"download/../../VantorMaker.conf", 400},
        {"./Update-1.txt", 400},
        {".hidden", 400},
        {"download//VantorPoker.exe", 400},
        {"download/", 400},
        {"..\\VantorMaker.conf", 400},
        {"/etc/passwd", 400},
        {"", 400},
        {"escape/file.txt", 404}, // a link that leads out of the folder
        {"missing.txt", 404},
        {"download", 404}, // a folder, not a file
        {"update-1.TXT", 404},
    };
    for (const auto& [path, status] : cases) {
        const auto reply = serveUpdateFile(root, path);
        EXPECT_EQ(reply.status, status) << path;
        EXPECT_EQ(reply.body.find("secret"), std::string::npos) << path;
        EXPECT_EQ(reply.body.find("outside\n"), std::string::npos) << path;
    }
}

} // namespace
} // namespace vantor::maker
