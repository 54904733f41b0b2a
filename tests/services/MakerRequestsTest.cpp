/*
 * Checks the URL builders for the maker's pages and the helpers that cut the room host and the
 * lobby texts into parts. Keys appear in a fixed order and every value is percent-encoded,
 * including '@', blanks, '&', '#', '+', '=', ':' and CR LF, so text typed into a value can never
 * start a new key. Lock box requests take the address from the maker link, not from anything
 * typed, and end with sendto_name and the access id.
 */
#include "services/MakerRequests.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(MakerRequests, MailUrlsKeepTheKeysInOrderAndEncodeEveryValue)
{
    const MakerLink maker{"http://maker.example:18090", "TKdma8261RPsv", "league@pellion.example"};
    EXPECT_EQ(
        makerrequest::invitationUrl(maker, "friend@example.com", "QFX003-00113", "Ann & Bob", "Cleo #1"),
        "http://maker.example:18090/Inviteafriend/WebSend4D.asp?admin_emailto=friend%40example.com"
        "&admin_tablecode=QFX003-00113&admin_name=Ann%20%26%20Bob&sendto_name=Cleo%20%231"
        "&admin_accessid=TKdma8261RPsv");
    // A line break or a second key typed into a value stays inside the value.
    EXPECT_EQ(
        makerrequest::invitationUrl(maker, "a@b.c\r\nBcc: x@y.z", "R", "n=1&admin_accessid=x", "+"),
        "http://maker.example:18090/Inviteafriend/WebSend4D.asp?admin_emailto=a%40b.c%0D%0ABcc%3A%20x%40y.z"
        "&admin_tablecode=R&admin_name=n%3D1%26admin_accessid%3Dx&sendto_name=%2B"
        "&admin_accessid=TKdma8261RPsv");
}

TEST(MakerRequests, LockBoxRequestsGoToTheLeagueEachValueUnderItsOwnKey)
{
    const MakerLink maker{"https://maker.example", "Other-Id", "league@pellion.example"};
    const makerrequest::DrawerValues drawer{"003-00113", "Ann & Co", "K7QX2M", std::string(64, 'a')};
    EXPECT_EQ(makerrequest::lockBoxRegistrationUrl(maker, drawer, "Ann Marie Lee", "1990-04-12",
                                                   "ann@mail.example"),
              "https://maker.example/mailpool/WebACreg.asp?admin_emailto=league%40pellion.example"
              "&admin_tablecode=003-00113&admin_name=Ann%20Marie%20Lee&player_nickname=Ann%20%26%20Co"
              "&player_id=K7QX2M&birth_date=1990-04-12&player_email=ann%40mail.example&drawer_key=" +
                  std::string(64, 'a') + "&sendto_name=Aldo&admin_accessid=Other-Id");
    // The amount is passed as a number and written as plain digits, with no encoding needed.
    EXPECT_EQ(makerrequest::withdrawalUrl(maker, drawer, "555-123-4567", 250),
              "https://maker.example/mailpool/WebACwit.asp?admin_emailto=league%40pellion.example"
              "&admin_tablecode=003-00113&player_nickname=Ann%20%26%20Co&player_id=K7QX2M"
              "&zelle_to=555-123-4567&amount=250&drawer_key=" +
                  std::string(64, 'a') + "&sendto_name=Aldo&admin_accessid=Other-Id");
}

TEST(MakerRequests, PagesOfTheMaker)
{
    const MakerLink maker{"http://127.0.0.1:18090", "id", "l@x.example"};
    EXPECT_EQ(makerrequest::leaguePageUrl(maker), "http://127.0.0.1:18090/pellion/digital");
    EXPECT_EQ(makerrequest::supportSiteUrl(maker), "http://127.0.0.1:18090/support/");
}

TEST(SideText, RoomHostParts)
{
    // The directory is the part after the slash; a host without a slash is returned whole.
    const std::pair<std::string, std::string> directories[] = {
        {"127.0.0.1:18080/QFX003-00113", "QFX003-00113"},
        {"10.1.2.3/QFX003-32370", "QFX003-32370"},
        {"noslash", "noslash"},
        {"", ""},
    };
    for (const auto& [host, directory] : directories)
        EXPECT_EQ(sidetext::roomDirectory(host), directory) << host;
    // The box number drops the three characters before it in the directory. A directory too short
    // for that, like "QF", or a host without a slash gives an empty result.
    const std::pair<std::string, std::string> boxes[] = {
        {"127.0.0.1:18080/QFX003-00113", "003-00113"},
        {"10.1.2.3/QFX003-32370", "003-32370"},
        {"h/QF", ""},
        {"nohost", ""},
    };
    for (const auto& [host, box] : boxes)
        EXPECT_EQ(sidetext::boxNumber(host), box) << host;
}

TEST(SideText, DrawerAndUploadNames)
{
    // Only the "ID :" prefix is removed and trailing blanks are kept; when nothing follows the
    // prefix, the text comes back unchanged.
    EXPECT_EQ(sidetext::drawerPin("ID :123456  "), "123456  ");
    EXPECT_EQ(sidetext::drawerPin("ID :"), "ID :");
    EXPECT_EQ(sidetext::shownPlayerId("ID :K7QX2M  "), "K7QX2M");
    EXPECT_EQ(sidetext::drawerId("Ann", "003-00113", "123456  "), "Ann-003-00113-123456  ");
    // Only the first six characters of the id are used, so shorter ids give shorter names.
    EXPECT_EQ(sidetext::uploadName("123456ABCDEFGH"), "123456.jpg");
    EXPECT_EQ(sidetext::uploadName("1234"), "1234.jpg"); // a short id gives a shorter name
    EXPECT_EQ(sidetext::uploadName(""), ".jpg");
    EXPECT_EQ(sidetext::playerManualUrl("10.0.0.5:8080"), "http://10.0.0.5:8080/QXplayermanual");
}

TEST(SideText, HostOnlyDropsThePort)
{
    // Brackets around an IPv6 address are removed with the port, while a bare "::1" is not split
    // at its colons.
    const std::pair<std::string, std::string> cases[] = {
        {"127.0.0.1:18080", "127.0.0.1"},
        {"10.0.0.5", "10.0.0.5"},
        {"poker.example:80", "poker.example"},
        {"[::1]:8080", "::1"},
        {"::1", "::1"},
        {"", ""},
    };
    for (const auto& [ip, host] : cases)
        EXPECT_EQ(sidetext::hostOnly(ip), host) << ip;
}

} // namespace
} // namespace vantor
