/*
 * Tests the pure helpers that the registration window relies on: finding the player id in the
 * number page's reply, shaping the nickname that is sent, and building the number and register
 * URLs with every query value percent-encoded. Each check runs over a table of inputs and expected
 * results.
 */
#include "lobby/RegistrationRequests.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(RegistrationRequestsTest, PlayerIdOfReplyRowByRow)
{
    struct Case
    {
        std::string reply;
        std::string id;
    };
    // The reply is read as tokens ending in "," or ";", trimmed, with CR and LF removed. The id is
    // the last token ending in ",", so "first,second,third;" gives "second", and text after the
    // last separator is dropped.
    const Case cases[] = {
        {"ABC123456789,Welcome new player;", "ABC123456789"},
        {"  ABC123  ,value;", "ABC123"},                  // trimmed
        {"AB\r\nC123,value;", "ABC123"},                  // line breaks inside are skipped
        {"first,second,third;", "second"},                // a later "," token replaces
        {"skip me;ID42,rest", "ID42"},                    // ";" tokens are not used
        {"ID42,trailing text without separator", "ID42"}, // text after the last separator ignored
        {"no separator at all in this reply", ""},
        {"only;semicolons;here;", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(registration::playerIdOfReply(c.reply), c.id);
    }
}

TEST(RegistrationRequestsTest, NicknameToSendRowByRow)
{
    struct Case
    {
        std::string nickname;
        std::string sent;
    };
    // An empty nickname becomes "Poker Player" and longer ones are cut to 14 characters. The last
    // row is "é" followed by 14 letters: 15 characters in 16 bytes, cut to 14 characters in 15
    // bytes.
    const Case cases[] = {
        {"", "Poker Player"},
        {"Ann", "Ann"},
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN"},  // 14: unchanged
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMN"}, // 15: cut to 14
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMN"},
        {" ", " "}, // only an empty nickname takes the default
        {"\xC3\xA9"
         "bcdefghijklmnop",
         "\xC3\xA9"
         "bcdefghijklmn"}, // 14 characters, not 14 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nickname);
        EXPECT_EQ(registration::nicknameToSend(c.nickname), c.sent);
    }
}

TEST(RegistrationRequestsTest, UrlsEncodeEveryQueryValue)
{
    EXPECT_EQ(registration::numberUrl("10.0.0.5/QFX003-00113", "VWTQHLPNBZ3RMMXYD55KAF"),
              "http://10.0.0.5/QFX003-00113/Registration/RegNumber.asp?link=VWTQHLPNBZ3RMMXYD55KAF");
    EXPECT_EQ(registration::numberUrl("10.0.0.5/QFX003-00113", "a&b"),
              "http://10.0.0.5/QFX003-00113/Registration/RegNumber.asp?link=a%26b");
    // URT1 repeats the room host with "/" encoded as %2F, and the nickname's "&", "=" and "#" are
    // encoded, so the name stays one value and adds no parameters.
    EXPECT_EQ(registration::registerUrl("10.0.0.5/QFX003-00114", "ID 1", "Rt59mQe", "KKpw81K", "Al&URT1=x#y"),
              "http://10.0.0.5/QFX003-00114/gameplay/GregistBROW.asp?UbrowserID=ID%201"
              "&URT1=10.0.0.5%2FQFX003-00114&URT2=Rt59mQe&URT3=KKpw81K&URT4=Al%26URT1%3Dx%23y");
}

} // namespace
} // namespace vantor
