/*
 * Tests the FTP control logic without sockets. parseFtpCommand turns one command line into an
 * upper-cased verb and its argument. FtpControl.handle takes a line plus two flags and returns a
 * step holding a reply, an action for the caller and login details. The session keeps state: USER
 * must come before PASS, and apart from a few harmless commands everything gets 530 until the
 * login succeeds.
 */
#include "server/ftp/FtpControl.h"

#include <gtest/gtest.h>

namespace vantor::server {
namespace {

TEST(FtpControl, CommandLinesAreReadStrictly)
{
    struct Row
    {
        std::string line;
        bool parsed;
        const char* verb;
        const char* argument;
    };
    // The verb is upper-cased, a trailing CRLF or LF is stripped, and the argument is everything
    // after one space, with inner blanks kept. A verb that is not three or four letters, digits in
    // the verb, a CR or NUL inside the line, and a leading blank are all refused.
    const Row rows[] = {
        {"USER FTPuser\r\n", true, "USER", "FTPuser"},
        {"stor 123456.jpg", true, "STOR", "123456.jpg"},
        {"PASS two words\r\n", true, "PASS", "two words"},
        {"PASS \r\n", true, "PASS", ""},
        {"QUIT", true, "QUIT", ""},
        {"PWD\n", true, "PWD", ""},
        {"", false, "", ""},
        {"\r\n", false, "", ""},
        {"NO", false, "", ""},
        {"STORE x", false, "", ""},
        {"ST0R x", false, "", ""},
        {"USER a\rPASS b", false, "", ""},
        {std::string("USER a\0b", 8), false, "", ""},
        {" USER a", false, "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const auto command = parseFtpCommand(row.line);
        ASSERT_EQ(command.has_value(), row.parsed);
        if (!command) continue;
        EXPECT_EQ(command->verb, row.verb);
        EXPECT_EQ(command->argument, row.argument);
    }
}

TEST(FtpControl, EverythingButTheHarmlessCommandsNeedsTheLogin)
{
    FtpControl control("FTPuser", "Tavin924870");
    // The second flag allows the password check and the third lets a STOR go ahead; before login,
    // even STOR with both flags set gets 530, while SYST already answers 215.
    EXPECT_EQ(control.handle("STOR a.jpg", true, true).reply.substr(0, 3), "530");
    EXPECT_EQ(control.handle("PASV", true, false).reply.substr(0, 3), "530");
    EXPECT_EQ(control.handle("SYST", true, false).reply.substr(0, 3), "215");
    EXPECT_EQ(control.handle("RETR a.jpg", true, false).reply.substr(0, 3), "530");
    EXPECT_EQ(control.handle("USER FTPuser", true, false).reply.substr(0, 3), "331");
    EXPECT_EQ(control.handle("PASS Tavin924870", true, false).reply.substr(0, 3), "230");
    EXPECT_TRUE(control.loggedIn());
    EXPECT_EQ(control.handle("RETR a.jpg", true, false).reply.substr(0, 3), "502"); // nothing can be read
    EXPECT_EQ(control.handle("STOR a.jpg", true, false).reply.substr(0, 3), "425"); // no data port yet
    // After EPSV asks for a passive data port, STOR with the third flag set yields a Store action
    // whose file name is the argument.
    EXPECT_EQ(control.handle("EPSV", true, false).action, FtpAction::OpenExtendedPassive);
    const FtpStep store = control.handle("STOR 123456.jpg", true, true);
    EXPECT_EQ(store.action, FtpAction::Store);
    EXPECT_EQ(store.fileName, "123456.jpg");
    EXPECT_EQ(control.handle("garbage\x01", true, false).reply.substr(0, 3), "500");
    EXPECT_EQ(control.handle("QUIT", true, false).action, FtpAction::Quit);
}

TEST(FtpControl, FailedLoginsEndTheSessionAndAThrottledAddressIsNotChecked)
{
    FtpControl control("FTPuser", "Tavin924870");
    const char* guesses[] = {"PASS Tavin92487", "PASS Tavin9248700", "PASS tavin924870"};
    // The guesses array has three entries, so this loop holds only while MaxFailedLogins is at
    // most three.
    for (int i = 0; i < FtpControl::MaxFailedLogins; ++i) {
        control.handle("USER FTPuser", true, false);
        const FtpStep step = control.handle(guesses[i], true, false);
        EXPECT_EQ(step.reply.substr(0, 3), "530");
        EXPECT_TRUE(step.loginFailed);
        // Only the last allowed failure ends the session with Quit; earlier failures leave it
        // open.
        EXPECT_EQ(step.action, i + 1 < FtpControl::MaxFailedLogins ? FtpAction::None : FtpAction::Quit);
    }
    EXPECT_FALSE(control.loggedIn());
    // A wrong user with the right password fails as well.
    FtpControl other("FTPuser", "Tavin924870");
    other.handle("USER ftpuser", true, false);
    EXPECT_TRUE(other.handle("PASS Tavin924870", true, false).loginFailed);
    // While the address is throttled even the right password is refused without a check.
    FtpControl throttled("FTPuser", "Tavin924870");
    throttled.handle("USER FTPuser", true, false);
    // With the second flag false the password is never compared: the reply is 421 with Quit, and
    // the attempt does not count as a failed login.
    const FtpStep refused = throttled.handle("PASS Tavin924870", false, false);
    EXPECT_EQ(refused.reply.substr(0, 3), "421");
    EXPECT_EQ(refused.action, FtpAction::Quit);
    EXPECT_FALSE(refused.loginFailed);
    EXPECT_FALSE(throttled.loggedIn());
}

} // namespace
} // namespace vantor::server
