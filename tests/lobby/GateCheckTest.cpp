/*
 * Checks the rules used before entering a room: how a gate-page reply is compared with a room
 * code, which codes and host addresses are accepted, and how check builds the gate-page address
 * from them. Check sends a request only when both the address and the code pass. The fake
 * connection records each address it is asked for, which is how these tests see what was sent.
 */
#include "lobby/GateCheck.h"
#include "support/FakeConnection.h"
#include "support/RecordingEnvironment.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// One reply and code pair, and whether replyMatches should accept it.
struct ReplyRow
{
    const char* reply;
    const char* code;
    bool matches;
};

class GateReplyTest : public ::testing::TestWithParam<ReplyRow>
{
};

TEST_P(GateReplyTest, ComparesTheFirstFiveCharactersAsNumbers)
{
    const auto& row = GetParam();
    EXPECT_EQ(gatecheck::replyMatches(row.reply, row.code), row.matches) << "reply \"" << row.reply << "\"";
}

// Only the first five characters of the reply count, read as a number. "0032054" reads as 320, not
// 32054. The shorter "3205" reads as 3205, which equals code 03205. Text after five digits is
// ignored, and a reply with no digits there equals 00000.
INSTANTIATE_TEST_SUITE_P(
    Rows, GateReplyTest,
    ::testing::Values(
        ReplyRow{"32054", "32054", true}, ReplyRow{"32054<html><body>room open</body></html>", "32054", true},
        ReplyRow{"3205499999", "32054", true}, ReplyRow{"32055", "32054", false},
        ReplyRow{"12345 32054", "32054", false}, ReplyRow{"0032054", "32054", false}, // first five are 00320
        ReplyRow{"00320 room", "00320", true}, ReplyRow{"x2054", "32054", false},     // a letter reads 0
        ReplyRow{"Room closed", "00000", true}, ReplyRow{"3205", "03205", true}, ReplyRow{"", "32054", false},
        ReplyRow{"", "00000", false})); // no reply never matches

TEST(GateCheck, AcceptsOnlyFiveDigitCodesAndHostAddresses)
{
    EXPECT_TRUE(gatecheck::isRoomCode("00113"));
    EXPECT_TRUE(gatecheck::isRoomCode("99999"));
    // A code must be exactly five digits; a letter, a space or a wrong length fails.
    for (const char* code : {"", "1234", "123456", "1234a", " 1234", "12 34"})
        EXPECT_FALSE(gatecheck::isRoomCode(code)) << code;

    for (const char* address : {"127.0.0.1", "127.0.0.1:18080", "poker.example.org", "room-7.local"})
        EXPECT_TRUE(gatecheck::isRoomAddress(address)) << address;
    // Refused are addresses that could add a path, query or fragment, name a user, hold spaces or
    // backslashes, or already carry a room path; a port and dotted or hyphenated names pass.
    for (const char* address : {"", "evil.org/x?", "a b", "host#frag", "user@host", "..\\x", "h/QFX003-1"})
        EXPECT_FALSE(gatecheck::isRoomAddress(address)) << address;
}

TEST(GateCheck, FetchesTheGatePageOfTheRoom)
{
    test::FakeConnection connection;
    connection.answer("http://10.0.0.5:8080/QFX003-32054/secure/GateCheck.html", "32054");
    EXPECT_TRUE(gatecheck::check(connection, "10.0.0.5:8080", "32054"));
    // A mismatching code still sends its request, and the second recorded address shows that the
    // code goes into the path.
    EXPECT_FALSE(gatecheck::check(connection, "10.0.0.5:8080", "32055"));
    ASSERT_EQ(connection.urls().size(), 2u);
    EXPECT_EQ(connection.urls()[1], "http://10.0.0.5:8080/QFX003-32055/secure/GateCheck.html");
}

TEST(GateCheck, SendsNothingForAnUnacceptableAddressOrCode)
{
    test::FakeConnection connection;
    // Each call fails on its input alone, before any request is built.
    EXPECT_FALSE(gatecheck::check(connection, "10.0.0.5/other?x=", "32054"));
    EXPECT_FALSE(gatecheck::check(connection, "10.0.0.5", "3205a"));
    EXPECT_TRUE(connection.urls().empty());
}

} // namespace
} // namespace vantor
