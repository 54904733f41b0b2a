#include "table/link/RoomUrls.h"

#include "platform/Text.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// The default host carries a path after the address, and the expected URLs embed it verbatim
// before each page.
LoginValues sampleLogin(const std::string& host = "10.1.2.3/QFX003-00412")
{
    return LoginValues::fromKey("4711", "pn", "pp", host);
}

TEST(RoomUrlsTest, PagesKeysAndOrder)
{
    const LoginValues login = sampleLogin();
    // The shared query holds ID, PN and PP in that order, taken from the first three fromKey
    // arguments.
    const std::string cred = "?UbrowserID=4711&UbrowserPN=pn&UbrowserPP=pp";
    EXPECT_EQ(roomurls::pull(login), "http://10.1.2.3/QFX003-00412/gameplay/UplayerDN.asp" + cred);
    // The channel number goes into the page name (13 gives UupdateCh13), and the value goes into
    // URT1 after the credentials.
    EXPECT_EQ(roomurls::push(login, 13, "x"),
              "http://10.1.2.3/QFX003-00412/gameplay/UupdateCh13.asp" + cred + "&URT1=x");
    EXPECT_EQ(roomurls::push(login, 1, "0"),
              "http://10.1.2.3/QFX003-00412/gameplay/UupdateCh1.asp" + cred + "&URT1=0");
    EXPECT_EQ(roomurls::offlineNotice(login),
              "http://10.1.2.3/QFX003-00412/gameplay/UupdateOL.asp" + cred + "&URT1=0&URT2=0&URT3=0&URT4=0");
    // The overview pages take their host as a separate argument instead of the login's host, but
    // they still carry the login's credentials.
    EXPECT_EQ(roomurls::overviewPlayers(login, "h/QFX003-00413"),
              "http://h/QFX003-00413/gameplay/MupdatePullplayers.asp" + cred);
    EXPECT_EQ(roomurls::overviewGames(login, "h/QFX003-00413"),
              "http://h/QFX003-00413/gameplay/MupdatePullgames.asp" + cred);
    // seatedPlayers takes no login, so its query holds only URT1 with the position.
    EXPECT_EQ(roomurls::seatedPlayers("h/QFX003-00413", 2),
              "http://h/QFX003-00413/gameplay/UupdatePullNN.asp?URT1=2");
    EXPECT_EQ(roomurls::multiRoomCheck(login),
              "http://10.1.2.3/QFX003-00412/secure/multiroomchk.asp?keyword=multicheck&PlayerID=4711");
}

struct EncodingCase
{
    const char* value;
    const char* encoded;
};

// A raw value would let "&" add a key, "#" cut the query and a space break the request line.
TEST(RoomUrlsTest, QueryValuesCannotRewriteTheRequest)
{
    // The last row would otherwise add a second URT1 key to the request.
    const EncodingCase cases[] = {
        {"Ann : hi & bye", "Ann%20%3A%20hi%20%26%20bye"},
        {"#1 = best+", "%231%20%3D%20best%2B"},
        {" ", "%20"},
        {"100%", "100%25"},
        {"a&URT1=9", "a%26URT1%3D9"},
    };
    const LoginValues login = sampleLogin();
    for (const auto& c : cases) {
        const std::string url = roomurls::push(login, 13, c.value);
        // Everything after the first "&URT1=" is the encoded value; 6 is the length of that
        // marker.
        EXPECT_EQ(url.substr(url.find("&URT1=") + 6), c.encoded) << c.value;
        // Decoding each expected form gives back the raw value, so the encoding loses nothing.
        EXPECT_EQ(percentDecode(c.encoded), c.value);
    }
    // Login fields go through the same encoding as pushed values.
    LoginValues odd = LoginValues::fromKey("id&x=1", "p n", "p#p", "h/QFX003-00001");
    EXPECT_EQ(roomurls::pull(odd), "http://h/QFX003-00001/gameplay/UplayerDN.asp?UbrowserID=id%26x%3D1"
                                   "&UbrowserPN=p%20n&UbrowserPP=p%23p");
}

} // namespace
} // namespace vantor
