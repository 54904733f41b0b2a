/*
 * Checks parseMakerServeOptions, which reads the serve command's arguments into options or fills
 * an error. Also checks runMakerCommand, which runs a command line and returns its exit code: 0
 * for help, and 2 for an unknown command, bad options or no arguments.
 */
#include "maker/MakerCommandLine.h"
#include "maker/MakerServeOptions.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vantor::maker {
namespace {

TEST(MakerServeOptions, ReadsEveryOption)
{
    std::string error;
    const auto options =
        parseMakerServeOptions({"--data", "/srv/maker", "--listen", "127.0.0.1", "--port", "0", "--tls-cert",
                                "c.pem", "--tls-key", "k.pem", "--threads", "4"},
                               error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->data, "/srv/maker");
    EXPECT_EQ(options->listen, "127.0.0.1");
    // An explicit port 0 is kept rather than replaced by the default.
    EXPECT_EQ(options->portOrDefault(), 0);
    // tls() is true once both a certificate and a key are given.
    EXPECT_TRUE(options->tls());
    EXPECT_EQ(options->threads, 4);
}

TEST(MakerServeOptions, TheDefaultIsTheLocalAddressThePlayerProgramAsksAndThePortFollowsTheScheme)
{
    std::string error;
    const auto plain = parseMakerServeOptions({"--data", "d"}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->listen, "127.0.0.1");
    // Without TLS files the default port is 18090, and with both files it becomes 18443.
    EXPECT_EQ(plain->portOrDefault(), 18090);
    EXPECT_EQ(
        parseMakerServeOptions({"--data", "d", "--tls-cert", "c", "--tls-key", "k"}, error)->portOrDefault(),
        18443);
}

TEST(MakerServeOptions, RefusesBadOptions)
{
    // Errors are matched as prefixes, so a message may continue after the part checked.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "--data DIR is required"},
        {{"--data"}, "--data needs a value"},
        {{"--data", "d", "--port", "65536"}, "--port takes a port from 0 to 65535, not 65536"},
        {{"--data", "d", "--port", "x"}, "--port takes a port"},
        {{"--data", "d", "--threads", "0"}, "--threads takes a number from 1 to 64"},
        {{"--data", "d", "--tls-cert", "c"}, "--tls-cert and --tls-key go together"},
        {{"--data", "d", "--tls-key", "k"}, "--tls-cert and --tls-key go together"},
        {{"--data", "d", "--demo"}, "unknown option --demo"},
    };
    for (const auto& [arguments, expected] : cases) {
        std::string error;
        EXPECT_FALSE(parseMakerServeOptions(arguments, error));
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    }
}

TEST(MakerCommandLine, HelpNamesEveryCommandAndUnknownOnesFail)
{
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runMakerCommand({"--help"}, out, err), 0);
    // Help must show each entry of makerCommands as the program name, the command name and a
    // space.
    for (const auto& command : makerCommands())
        EXPECT_NE(out.str().find("VantorMaker " + std::string(command.name) + " "), std::string::npos)
            << command.name;
    EXPECT_NE(out.str().find("/pellion/digital"), std::string::npos);

    std::ostringstream out2;
    std::ostringstream err2;
    EXPECT_EQ(runMakerCommand({"fly"}, out2, err2), 2);
    EXPECT_EQ(err2.str(), "error: unknown command fly\n(see VantorMaker --help)\n");
    // A bad serve option gives exit code 2, and the parser's error is written to err.
    EXPECT_EQ(runMakerCommand({"serve", "--port", "1"}, out2, err2), 2);
    EXPECT_NE(err2.str().find("--data DIR is required"), std::string::npos);
    // An empty command line counts as an error too.
    EXPECT_EQ(runMakerCommand({}, out2, err2), 2);
}

} // namespace
} // namespace vantor::maker
