/*
 * Checks that MakerSite sends each request to the right handler: the mail pages, HTML league and
 * support pages, files from the update folder, or a plain-text not-found reply. The fixture builds
 * an Outbox in a temporary folder, puts MailPages over it with a fake clock and counting tokens,
 * and serves update files from "update" under the same folder. get() builds a request from a path
 * and query pairs and passes it to site.handle. Members are built in the order they are declared,
 * so each one exists before anything that refers to it.
 */
#include "maker/MakerSite.h"
#include "MakerFakes.h"
#include "maker/MakerWebPages.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vantor::maker {
namespace {

class MakerSiteTest : public ::testing::Test
{
protected:
    // The query is taken by value and moved into the request, so callers can pass a temporary
    // list.
    server::HttpReply get(const std::string& path,
                          std::vector<std::pair<std::string, std::string>> query = {})
    {
        server::HttpRequest request;
        request.path = path;
        request.query = std::move(query);
        return site.handle(request);
    }

    // Declared first so its path exists when outbox and site are built from it.
    vantor::test::TempFolder folder;
    Outbox outbox{folder.path()};
    MakerSettings settings;
    test::FakeClock clock;
    test::CountingTokens tokens;
    std::ostringstream log;
    MailPages mail{outbox, settings, clock, tokens, nullptr, log};
    MakerSite site{mail, settings, folder.path() / "update"};
};

TEST_F(MakerSiteTest, PagesAreFoundWhateverTheirLetterCase)
{
    // Each query repeats settings.accessId in admin_accessid, so the pages see the same id the
    // settings hold.
    settings.accessId = "access-id-of-this-maker";
    const std::vector<std::pair<std::string, std::string>> query = {{"admin_emailto", "friend@example.com"},
                                                                    {"admin_tablecode", "QFX003-00113"},
                                                                    {"admin_accessid", settings.accessId}};
    // The two spellings differ only in letter case, and both must reach the invitation page.
    EXPECT_EQ(get("/Inviteafriend/WebSend4D.asp", query).status, 200);
    EXPECT_EQ(get("/INVITEAFRIEND/websend4d.ASP", query).status, 200);
    // The lock box order goes to the first league address, with a 64-character drawer key.
    std::vector<std::pair<std::string, std::string>> lockBox = {
        {"admin_emailto", settings.leagueAddresses.front()},
        {"admin_tablecode", "003-00113"},
        {"admin_name", "Anna Berg"},
        {"player_nickname", "Anna"},
        {"player_id", "K7QX2M"},
        {"birth_date", "1990-04-12"},
        {"player_email", "anna@mail.example"},
        {"zelle_to", "555-123-4567"},
        {"amount", "250"},
        {"drawer_key", std::string(64, 'a')},
        {"admin_accessid", settings.accessId}};
    // The registration is sent before the withdrawal, because the Outbox refuses a withdrawal for
    // a drawer that is not registered.
    EXPECT_EQ(get("/mailpool/WebACreg.asp", lockBox).body, "Lock box registration received");
    EXPECT_EQ(get("/mailpool/webacwit.asp", lockBox).body, "Withdraw order received");
    // Four orders: two invitations, one registration and one withdrawal.
    EXPECT_EQ(outbox.list().size(), 4u);
}

TEST_F(MakerSiteTest, LeagueAndSupportPagesAreHtml)
{
    settings.supportAddress = "help@maker.example";
    // Covers both letter cases, paths with and without a trailing slash, and the root path.
    for (const std::string path : {"/pellion/digital", "/Pellion/Digital/", "/support/", "/support", "/"}) {
        const auto reply = get(path);
        EXPECT_EQ(reply.status, 200) << path;
        EXPECT_EQ(reply.contentType, "text/html; charset=utf-8") << path;
        // rfind with position 0 only matches at the start, so this checks that the body begins
        // with the doctype.
        EXPECT_EQ(reply.body.rfind("<!DOCTYPE html>", 0), 0u) << path;
    }
    EXPECT_NE(get("/pellion/digital").body.find("<h1>Pellion Poker League</h1>"), std::string::npos);
    // The support page links to settings.supportAddress.
    EXPECT_NE(get("/support/").body.find("mailto:help@maker.example"), std::string::npos);
}

// The bytes a reply sends: its file's chosen part.
std::string fileBytes(const server::HttpReply& reply)
{
    // A reply without a file gives an empty string.
    if (!reply.file) return {};
    std::string bytes(reply.file->length(), '\0');
    // The buffer is cut to the count read returns, so a short read leaves no trailing zero bytes.
    bytes.resize(reply.file->read(0, bytes.data(), bytes.size()));
    return bytes;
}

TEST_F(MakerSiteTest, UpdateFilesComeFromTheUpdateFolder)
{
    // A file written under folder/update is served below /vpl/update/usa/.
    folder.write("update/Update-1.txt", "1.3\r\n");
    EXPECT_EQ(fileBytes(get("/vpl/update/usa/Update-1.txt")), "1.3\r\n");
    // The request's Range reaches the update files.
    server::HttpRequest part;
    part.path = "/vpl/update/usa/Update-1.txt";
    // "bytes=2-" asks for everything from offset 2, so "1.3\r\n" comes back as "3\r\n" with status
    // 206.
    part.range = "bytes=2-";
    const auto reply = site.handle(part);
    EXPECT_EQ(reply.status, 206);
    EXPECT_EQ(fileBytes(reply), "3\r\n");
    // A path that climbs out with ".." is refused with 400, so the database file next to the
    // update folder cannot be reached.
    EXPECT_EQ(get("/vpl/update/usa/../../VantorMaker.db").status, 400);
    // The folder path itself is not a file and gives 404.
    EXPECT_EQ(get("/vpl/update/usa/").status, 404);
}

TEST_F(MakerSiteTest, AnythingElseIsNotFoundInPlainText)
{
    const auto reply = get("/mailpool/other.asp");
    EXPECT_EQ(reply.status, 404);
    // The not-found body repeats the requested path.
    EXPECT_EQ(reply.body, "Not found: /mailpool/other.asp\n");
    EXPECT_EQ(reply.contentType, "text/plain; charset=utf-8");
}

} // namespace
} // namespace vantor::maker
