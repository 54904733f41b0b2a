/*
 * Checks two parts of the upload setup. readUploadLogin reads the room's reply as exactly three
 * lines: user, password and port. The drawer key helpers keep one key file per box number and
 * player id, named LockBox-<box>-<id>.key, and make a key only when none exists, writing it
 * owner-only. Names that could leave the program folder, and secrets of the wrong length, produce
 * no file.
 */
#include "services/UploadLogin.h"
#include "services/DrawerKeys.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vantor {
namespace {

TEST(UploadLogin, ReadsTheRoomsThreeLines)
{
    // Lines may end in CRLF or LF, and the last ending is optional. The port must be plain digits
    // from 1 to 65535 with no leading zero. An empty user or password, a fourth line or a tab in
    // the user refuses the whole reply, while the password may hold blanks and colons.
    const std::pair<std::string, std::optional<FtpLogin>> rows[] = {
        {"FTPuser\r\nTavin924870\r\n18021\r\n", FtpLogin{"FTPuser", "Tavin924870", 18021}},
        {"u\np a:ss\n21", FtpLogin{"u", "p a:ss", 21}},
        {"u\np\n65535\n", FtpLogin{"u", "p", 65535}},
        {"", std::nullopt},
        {"u\np\n", std::nullopt},
        {"u\np\n0\n", std::nullopt},
        {"u\np\n65536\n", std::nullopt},
        {"u\np\n021\n", std::nullopt},
        {"u\np\n21x\n", std::nullopt},
        {"\np\n21\n", std::nullopt},
        {"u\n\n21\n", std::nullopt},
        {"u\np\n21\nmore\n", std::nullopt},
        {"u\tx\np\n21\n", std::nullopt},
    };
    for (const auto& [reply, login] : rows) {
        const auto read = readUploadLogin(reply);
        ASSERT_EQ(read.has_value(), login.has_value()) << reply;
        if (!login) continue;
        EXPECT_EQ(read->user, login->user) << reply;
        EXPECT_EQ(read->password, login->password) << reply;
        EXPECT_EQ(read->port, login->port) << reply;
    }
}

class FixedSecret final : public SecretSource
{
public:
    std::string hexSecret(std::size_t bytes) override
    {
        ++made;
        // With no text set it returns bytes * 2 copies of 'c', so its length follows the requested
        // size.
        return text.empty() ? std::string(bytes * 2, 'c') : text;
    }
    std::string text;
    int made = 0;
};

TEST(DrawerKeys, AKeyIsMadeOnceAndKeptOwnerOnly)
{
    test::TempFolder folder;
    const ProgramFolder program(folder.path());
    FixedSecret secrets;
    EXPECT_EQ(drawerkeys::fileName("003-00113", "K7QX2M"), "LockBox-003-00113-K7QX2M.key");
    EXPECT_FALSE(drawerkeys::read(program, "003-00113", "K7QX2M"));
    const auto key = drawerkeys::readOrMake(program, "003-00113", "K7QX2M", secrets);
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, std::string(64, 'c'));
    // The second call reads the stored file instead of drawing a new secret, which keeps made at
    // 1.
    EXPECT_EQ(drawerkeys::readOrMake(program, "003-00113", "K7QX2M", secrets), key);
    EXPECT_EQ(secrets.made, 1);
    struct stat status
    {
    };
    ASSERT_EQ(::stat((folder.path() / "LockBox-003-00113-K7QX2M.key").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // Another drawer has its own key.
    secrets.text = std::string(64, 'd');
    // A different box number means a different file name, so a fresh secret is drawn for it.
    EXPECT_EQ(drawerkeys::readOrMake(program, "003-00114", "K7QX2M", secrets), std::string(64, 'd'));
}

TEST(DrawerKeys, NamesThatAreNoDrawerAndSecretsThatAreNoKeyMakeNothing)
{
    test::TempFolder folder;
    const ProgramFolder program(folder.path());
    FixedSecret secrets;
    // A box number holding "../" yields an empty file name, and readOrMake then returns nothing.
    EXPECT_EQ(drawerkeys::fileName("../x", "K7QX2M"), "");
    EXPECT_FALSE(drawerkeys::readOrMake(program, "../x", "K7QX2M", secrets));
    EXPECT_FALSE(drawerkeys::readOrMake(program, "003-00113", "k7/..", secrets));
    secrets.text = "short";
    // A secret of the wrong length is refused, and the empty folder afterwards shows that no file
    // was written in any of these cases.
    EXPECT_FALSE(drawerkeys::readOrMake(program, "003-00113", "K7QX2M", secrets));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

} // namespace
} // namespace vantor
