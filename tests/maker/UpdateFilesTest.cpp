#include "maker/UpdateFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace vantor::maker {
namespace {

// What a reply sends as its body: the chosen part of its file, or its text.
std::string sentBody(const server::HttpReply& reply)
{
    if (!reply.file) return reply.body;
    std::string bytes(reply.file->length(), '\0');
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t got = reply.file->read(at, bytes.data() + at, bytes.size() - at);
        if (got == 0) break;
        at += got;
    }
    bytes.resize(at);
    return bytes;
}

std::optional<std::string> header(const server::HttpReply& reply, const std::string& name)
{
    for (const auto& [key, value] : reply.headers)
        if (key == name) return value;
    return std::nullopt;
}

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
    EXPECT_EQ(sentBody(version), "1.2\r\n");
    EXPECT_EQ(version.contentType, "text/plain; charset=utf-8");
    const auto program = serveUpdateFile(root, "download/VantorPoker.exe");
    EXPECT_EQ(program.status, 200);
    EXPECT_EQ(sentBody(program), std::string("\x7f"
                                             "ELF\0\1\2",
                                             7));
    EXPECT_EQ(program.contentType, "application/octet-stream");
    EXPECT_EQ(header(program, "Accept-Ranges"), "bytes");
    EXPECT_FALSE(header(program, "Content-Range").has_value());
    // A link that stays inside the folder is fine.
    EXPECT_EQ(sentBody(serveUpdateFile(root, "latest.txt")), "1.2\r\n");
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
        EXPECT_FALSE(reply.file) << path;
        EXPECT_EQ(reply.body.find("secret"), std::string::npos) << path;
        EXPECT_EQ(reply.body.find("outside\n"), std::string::npos) << path;
    }
}

// A download cut off is resumed with a Range header: the rest of the file, and only while the
// file is still the one the first part came from.
TEST_F(UpdateFilesTest, ServesTheAskedPartOfAFile)
{
    folder.write("update/download/VantorPoker", "0123456789");
    const struct
    {
        const char* range;
        int status;
        const char* body;
        const char* contentRange; // "" when none
    } rows[] = {
        {"bytes=4-", 206, "456789", "bytes 4-9/10"},
        {"bytes=0-0", 206, "0", "bytes 0-0/10"},
        {"bytes=2-5", 206, "2345", "bytes 2-5/10"},
        {"bytes=8-99", 206, "89", "bytes 8-9/10"},
        {"bytes=-3", 206, "789", "bytes 7-9/10"},
        {"bytes=-30", 206, "0123456789", "bytes 0-9/10"},
        {"BYTES=9-", 206, "9", "bytes 9-9/10"},
        {"bytes=10-", 416, "", "bytes */10"},
        {"bytes=-0", 416, "", "bytes */10"},
        {"bytes=5-2", 200, "0123456789", ""}, // not a range: the whole file
        {"bytes=1-2,4-5", 200, "0123456789", ""},
        {"bytes=x-", 200, "0123456789", ""},
        {"lines=1-2", 200, "0123456789", ""},
        {"", 200, "0123456789", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.range);
        const auto reply = serveUpdateFile(root, "download/VantorPoker", row.range);
        EXPECT_EQ(reply.status, row.status);
        if (row.status != 416) {
            EXPECT_EQ(sentBody(reply), row.body);
        }
        EXPECT_EQ(header(reply, "Content-Range").value_or(""), row.contentRange);
        EXPECT_EQ(header(reply, "Accept-Ranges"), "bytes");
    }
}

TEST_F(UpdateFilesTest, ARangeOfAFilePublishedAnewSinceGetsTheWholeNewFile)
{
    folder.write("update/download/VantorPoker", "old build!");
    const auto first = serveUpdateFile(root, "download/VantorPoker", "bytes=0-3");
    const auto tag = header(first, "ETag");
    ASSERT_TRUE(tag.has_value());
    EXPECT_EQ(sentBody(first), "old ");
    // The same file: the rest of it.
    const auto rest = serveUpdateFile(root, "download/VantorPoker", "bytes=4-", *tag);
    EXPECT_EQ(rest.status, 206);
    EXPECT_EQ(sentBody(rest), "build!");

    // Published anew (a new file renamed over the old one): the old tag no longer holds.
    folder.write("update/download/VantorPoker.part", "new build, longer");
    std::filesystem::rename(root / "download/VantorPoker.part", root / "download/VantorPoker");
    const auto renewed = serveUpdateFile(root, "download/VantorPoker", "bytes=4-", *tag);
    EXPECT_EQ(renewed.status, 200);
    EXPECT_EQ(sentBody(renewed), "new build, longer");
    EXPECT_NE(header(renewed, "ETag"), tag);
    // A reply already under way keeps the bytes of the file it opened.
    EXPECT_EQ(sentBody(rest), "build!");
}

} // namespace
} // namespace vantor::maker
