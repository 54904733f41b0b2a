// VantorMaker as a program: real processes, a real SMTP sink, real HTTP(S).
#include "support/MakerServer.h"
#include "MakerHttp.h"
#include "support/SmtpSink.h"

#include "platform/Text.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <thread>

namespace vantor::test {
namespace {

using namespace std::chrono_literals;

// Builds the query that a mail page reads. Each value goes through percentEncode, so line breaks,
// commas and blanks in a test value reach the server escaped, and it is the server's own parsing,
// not curl, that has to refuse them.
std::string mailQuery(const std::string& to, const std::string& code, const std::string& name,
                      const std::string& sendTo, const std::string& accessId)
{
    return "?admin_emailto=" + percentEncode(to) + "&admin_tablecode=" + percentEncode(code) +
           "&admin_name=" + percentEncode(name) + "&sendto_name=" + percentEncode(sendTo) +
           "&admin_accessid=" + percentEncode(accessId);
}

// An invitation with the maker's own access id, or the one given.
std::string invite(const MakerServer& maker, const std::string& to, const std::string& name = "Anna",
                   const std::optional<std::string>& accessId = std::nullopt)
{
    // The table code and the sendto name are fixed. value_or falls back to the maker's own id only
    // for std::nullopt, so passing std::string() sends an empty admin_accessid, which the refusal
    // tests rely on.
    return maker.url("/Inviteafriend/WebSend4D.asp" +
                     mailQuery(to, "QFX003-00113", name, "Ben", accessId.value_or(maker.accessId())));
}

// The drawer key that the registration stores is 64 characters long, so the forged key in the
// drawer tests (64 times 'e') differs from it only in value, not in length.
const std::string AnnasKey(64, 'a');

// A lock box page's address for Anna's drawer: the registration's or the withdrawal's values.
std::string lockBox(const MakerServer& maker, bool registration, const std::string& key = AnnasKey,
                    const std::string& to = "lockbox@pellion-league.example")
{
    // The key is appended without percentEncode, which is fine for the plain letters used here.
    // Both pages name the same table code and player id, so a withdrawal addresses the drawer that
    // a registration made, which the admin lists as 003-00113/K7QX2M.
    std::string query = "?admin_emailto=" + percentEncode(to) +
                        "&admin_tablecode=003-00113&player_nickname=Anna&player_id=K7QX2M&drawer_key=" + key;
    query += registration
                 ? "&admin_name=Anna%20Maria%20Berg&birth_date=1990-04-12&player_email=anna%40mail.example"
                 : "&zelle_to=555%20123%204567&amount=250";
    query += "&sendto_name=Aldo&admin_accessid=" + maker.accessId();
    return maker.url(std::string(registration ? "/mailpool/WebACreg.asp" : "/mailpool/WebACwit.asp") + query);
}

std::vector<std::string> relayedTo(const SmtpSink& sink)
{
    // These settings lines point the maker at the sink and keep retries at one to two seconds, so
    // a failed attempt is tried again well inside the tests' waits.
    return {"SmtpUrl=" + sink.url(), "RetryFirstSeconds=1", "RetryMaxSeconds=2"};
}

// Waits until no mail arrived for a while and returns what came; used where a second copy of a
// mail would come late.
std::vector<SunkMail> settledMails(const SmtpSink& sink, std::chrono::milliseconds quiet)
{
    // The quiet time restarts whenever the count of mails changes, while giveUp is taken from the
    // first since and never moved. Example: with quiet at 2s and a mail arriving after 1.5s, the
    // function returns no earlier than about 3.5s. If mails keep arriving every second, the loop
    // ends at the 30s limit and returns the last snapshot.
    auto last = sink.mails();
    auto since = std::chrono::steady_clock::now();
    const auto giveUp = since + 30s; // mails that keep coming are a fault the caller sees
    while (std::chrono::steady_clock::now() - since < quiet && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(100ms);
        auto now = sink.mails();
        if (now.size() != last.size()) {
            last = std::move(now);
            since = std::chrono::steady_clock::now();
        }
    }
    return last;
}

// A certificate for 127.0.0.1 and its key, made with openssl into folder.
std::pair<std::string, std::string> selfSignedCertificate(const TempFolder& folder)
{
    const auto cert = (folder.path() / "cert.pem").string();
    const auto key = (folder.path() / "key.pem").string();
    const auto made = runProgram({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                                  "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                                  "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert});
    if (made.exitCode != 0) throw std::runtime_error("openssl failed: " + made.output);
    return {cert, key};
}

TEST(MakerServer, HelpAndBadOptions)
{
    // A help request exits 0, while an option that lacks its value exits 2 with an error line
    // naming that option.
    const auto help = runProgram({VANTOR_MAKER_EXE, "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("VantorMaker serve --data DIR"), std::string::npos);
    const auto bad = runProgram({VANTOR_MAKER_EXE, "serve", "--data"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("error: --data needs a value"), std::string::npos);
}

TEST(MakerServer, ServesTheLeagueAndSupportPagesAndPlainErrors)
{
    MakerServer maker;
    const auto league = httpGet(maker.url("/pellion/digital"));
    EXPECT_EQ(league.status, 200) << league.error;
    EXPECT_NE(league.body.find("Pellion Poker League"), std::string::npos);
    EXPECT_EQ(httpGet(maker.url("/support/")).status, 200);
    // A missing page answers 404 with a one-line text body, and a broken percent escape (%zz)
    // answers 400. rfind with position 0 checks that the body starts with the prefix.
    const auto missing = httpGet(maker.url("/nothing/here"));
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "Not found: /nothing/here\n");
    const auto broken = httpGet(maker.url("/Inviteafriend/WebSend4D.asp?admin_emailto=%zz"));
    EXPECT_EQ(broken.status, 400);
    EXPECT_EQ(broken.body.rfind("Bad request: ", 0), 0u) << broken.body;
    // A second server on the same data folder is refused.
    const auto second = runProgram({VANTOR_MAKER_EXE, "serve", "--listen", "127.0.0.1", "--port", "0",
                                    "--data", maker.dataFolder().string()});
    // --port 0 would let the second server take any free port, so its exit 1 comes from the data
    // folder being in use, not from the port.
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.output.find("another VantorMaker serves the data folder"), std::string::npos);
}

TEST(MakerServer, ServesTheUpdateFilesOfItsFolderAndNothingAround)
{
    MakerServer maker;
    // Files placed in the data folder's update directory are served under /vpl/update/usa/, byte
    // for byte, CRLF included.
    std::filesystem::create_directories(maker.dataFolder() / "update" / "download");
    std::ofstream(maker.dataFolder() / "update" / "Update-1.txt") << "1.3\r\n";
    std::ofstream(maker.dataFolder() / "update" / "download" / "VantorPoker.exe") << "program bytes";
    EXPECT_EQ(httpGet(maker.url("/vpl/update/usa/Update-1.txt")).body, "1.3\r\n");
    EXPECT_EQ(httpGet(maker.url("/vpl/update/usa/download/VantorPoker.exe")).body, "program bytes");
    // curl would fold "../" itself; escaped dots reach the server as they are sent.
    for (const std::string path : {"/vpl/update/usa/%2e%2e/VantorMaker.conf",
                                   "/vpl/update/usa/download/%2E%2E/%2e%2e/VantorMaker.conf",
                                   "/vpl/update/usa/..%2fVantorMaker.conf"}) {
        // Each escaped climb out of the update folder must answer 400. The body must also not
        // contain AccessId, the key under which the settings file holds the installation's id.
        const auto answer = httpGet(maker.url(path));
        EXPECT_EQ(answer.status, 400) << path;
        EXPECT_EQ(answer.body.find("AccessId"), std::string::npos) << path;
    }
}

TEST(MakerServer, AnInvitationARegistrationAndAWithdrawalArriveAsMails)
{
    SmtpSink sink;
    MakerServer maker(relayedTo(sink));
    const auto invited = httpGet(invite(maker, "friend@example.com"));
    EXPECT_EQ(invited.status, 200) << invited.error;
    EXPECT_EQ(invited.body, "Thank you! Your invitation to friend@example.com is on its way.");
    const auto registered = httpGet(lockBox(maker, true));
    EXPECT_EQ(registered.status, 200) << registered.body;
    const auto withdrawn = httpGet(lockBox(maker, false));
    EXPECT_EQ(withdrawn.status, 200) << withdrawn.body;
    EXPECT_EQ(withdrawn.body, "Withdraw order received");

    // Mails can arrive in any order, so they are matched by Subject prefix below rather than by
    // position.
    const auto mails = sink.waitForMails(3, 20s);
    ASSERT_EQ(mails.size(), 3u) << maker.log();
    // A subject with no match records a failure and returns an empty mail, so the checks after it
    // fail instead of reading a missing element.
    const auto mailAbout = [&mails](const std::string& subject) {
        for (const auto& mail : mails)
            if (mail.header("Subject").rfind(subject, 0) == 0) return mail;
        ADD_FAILURE() << "no mail " << subject;
        return SunkMail{};
    };
    const auto invitation = mailAbout("Anna invites you");
    EXPECT_EQ(invitation.recipients, "friend@example.com");
    EXPECT_EQ(invitation.header("To"), "<friend@example.com>");
    EXPECT_NE(invitation.body().find("Hello Ben,"), std::string::npos);
    EXPECT_NE(invitation.body().find("Room: QFX003-00113"), std::string::npos);
    const auto registration = mailAbout("Lock box registration");
    EXPECT_EQ(registration.recipients, "lockbox@pellion-league.example");
    // The registration body lists its fields in this order, each line ended by CRLF. Searching for
    // the whole block checks the order and the line ends together.
    EXPECT_NE(registration.body().find("Nickname: Anna\r\nPlayer id: K7QX2M\r\nBox number: 003-00113\r\n"
                                       "Full name: Anna Maria Berg\r\n"),
              std::string::npos)
        << registration.body();
    const auto withdrawal = mailAbout("Withdraw order");
    EXPECT_EQ(withdrawal.header("Subject"), "Withdraw order 003-00113 K7QX2M");
    EXPECT_NE(withdrawal.body().find("Zelle to: 555 123 4567\r\nAmount: 250\r\n"), std::string::npos);

    const auto listing = maker.admin({"outbox"});
    EXPECT_EQ(listing.exitCode, 0);
    // The listing is checked by its line count: four newline characters for the three orders taken
    // above.
    EXPECT_EQ(std::count(listing.output.begin(), listing.output.end(), '\n'), 4) << listing.output;
    EXPECT_NE(listing.output.find("sent"), std::string::npos);
    const auto drawers = maker.admin({"drawers"});
    EXPECT_NE(drawers.output.find("003-00113/K7QX2M"), std::string::npos) << drawers.output;
}

TEST(MakerServer, AForgedWithdrawalForAnotherPlayersDrawerIsRefused)
{
    SmtpSink sink;
    MakerServer maker(relayedTo(sink));
    // The registration with the right key has to succeed first; it binds the drawer to that key.
    ASSERT_EQ(httpGet(lockBox(maker, true)).status, 200);
    const std::string forgedKey(64, 'e');
    // A withdrawal with another key of the same length is refused with 403, and registering the
    // taken drawer again with that key answers 409.
    const auto forged = httpGet(lockBox(maker, false, forgedKey));
    EXPECT_EQ(forged.status, 403);
    EXPECT_EQ(forged.body.rfind("drawer-key: ", 0), 0u) << forged.body;
    EXPECT_EQ(httpGet(lockBox(maker, true, forgedKey)).status, 409);
    // Only the registration went out.
    const auto mails = settledMails(sink, 2s);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_NE(mails[0].header("Subject").find("Lock box registration"), std::string::npos);
    // The host releases the drawer for a player whose program lost its key.
    const auto released = maker.admin({"release-drawer", "003-00113/K7QX2M"});
    EXPECT_EQ(released.exitCode, 0) << released.output;
    // After release-drawer, the same drawer can be registered with the new key. Releasing a drawer
    // that was never registered exits 1.
    EXPECT_EQ(httpGet(lockBox(maker, true, forgedKey)).status, 200);
    EXPECT_EQ(maker.admin({"release-drawer", "003-00113/NOBODY"}).exitCode, 1);
}

TEST(MakerServer, EachInstallationMakesItsOwnAccessIdAndNeverTakesThePublicOne)
{
    MakerServer first;
    MakerServer second;
    const std::string id = first.accessId();
    // Each installation's id is 32 characters and differs from the other's. A request carrying the
    // other maker's id or the public one is refused with 403, so ids do not carry over between
    // installations.
    EXPECT_EQ(id.size(), 32u) << id;
    EXPECT_NE(id, second.accessId());
    EXPECT_EQ(httpGet(invite(first, "friend@example.com")).status, 200);
    EXPECT_EQ(httpGet(invite(first, "friend@example.com", "Anna", second.accessId())).status, 403);
    EXPECT_EQ(httpGet(invite(first, "friend@example.com", "Anna", std::string("TKdma8261RPsv"))).status, 403);
    // A settings file that still names the public id gets a new one at the next start.
    first.stop();
    // The settings file is rewritten while the maker is stopped, so the restart reads it. The id
    // is replaced at start and the log says so, and the public id stays refused afterwards.
    first.writeSettings({"AccessId=TKdma8261RPsv"});
    first.restart();
    EXPECT_NE(first.accessId(), "TKdma8261RPsv");
    EXPECT_EQ(first.accessId().size(), 32u);
    EXPECT_NE(first.log().find("has a new one now"), std::string::npos) << first.log();
    EXPECT_EQ(httpGet(invite(first, "friend@example.com", "Anna", std::string("TKdma8261RPsv"))).status, 403);
}

TEST(MakerServer, WrongAccessIdsAreThrottledPerClientAlsoBehindTheHttpsFront)
{
    TempFolder keys;
    const auto [cert, key] = selfSignedCertificate(keys);
    // Ten wrong ids within the hour are allowed per client before it is throttled.
    const std::vector<std::string> settings = {"AccessFailures=10", "AccessFailureSeconds=3600"};
    MakerServer plain(settings);
    MakerServer tls(settings, {"--tls-cert", cert, "--tls-key", key});
    for (MakerServer* maker : {&plain, &tls}) {
        // Only the HTTPS maker needs its self-signed certificate passed as the CA file; an empty
        // string leaves curl's default trust.
        const std::string ca = maker == &tls ? cert : std::string();
        // The guesser names a different forwarded address each time: it does not help.
        int refused = 0;
        for (int i = 0; i < 14; ++i) {
            const auto answer =
                httpGet(invite(*maker, "friend@example.com", "Anna", "guess" + std::to_string(i)), ca,
                        {"127.0.0.2", {"X-Forwarded-For: 10.0.0." + std::to_string(i)}});
            if (answer.status == 503) {
                ++refused;
                EXPECT_EQ(answer.body.rfind("throttled: ", 0), 0u) << answer.body;
            } else {
                EXPECT_EQ(answer.status, 403) << answer.error;
            }
        }
        EXPECT_EQ(refused, 4) << (maker == &tls ? "https" : "http");
        // Even the right id is refused from the guessing address now...
        EXPECT_EQ(httpGet(invite(*maker, "friend@example.com"), ca, {"127.0.0.2", {}}).status, 503);
        // ... while another client's invitation goes through.
        const auto other = httpGet(invite(*maker, "friend@example.com"), ca, {"127.0.0.3", {}});
        EXPECT_EQ(other.status, 200) << other.body << other.error;
    }
}

TEST(MakerServer, RefusedRequestsRecordAndSendNothing)
{
    SmtpSink sink;
    MakerServer maker(relayedTo(sink));
    // Each case pairs a page address with its expected status. A wrong or empty access id is 403.
    // A line break (CRLF or LF alone), a comma list or a blank inside the recipient is 400. A name
    // holding a line break, or a colon followed by a link, is 400. A withdrawal sent to an address
    // other than the default lock box address is 403.
    const std::pair<std::string, long> cases[] = {
        {invite(maker, "friend@example.com", "Anna", std::string("wrong-id")), 403},
        {invite(maker, "friend@example.com", "Anna", std::string()), 403},
        {invite(maker, "friend@example.com\r\nBcc: victim@example.net"), 400},
        {invite(maker, "friend@example.com\nBcc: victim@example.net"), 400},
        {invite(maker, "friend@example.com,victim@example.net"), 400},
        {invite(maker, "friend@example.com victim@example.net"), 400},
        {invite(maker, "friend@example.com", "Anna\r\nBcc: victim@example.net"), 400},
        {invite(maker, "friend@example.com", "Anna: verify at http://evil.example/login"), 400},
        {lockBox(maker, false, AnnasKey, "victim@example.net"), 403},
    };
    for (const auto& [url, status] : cases) {
        const auto answer = httpGet(url);
        EXPECT_EQ(answer.status, status) << url;
        // Every refusal here has to carry a body, not just a status.
        EXPECT_FALSE(answer.body.empty()) << url;
    }
    const auto listing = maker.admin({"outbox"});
    EXPECT_EQ(listing.exitCode, 0);
    // The exact text shows that none of the refused requests left an order in the outbox.
    EXPECT_EQ(listing.output, "The outbox is empty.\n");
    // A good order after them goes out alone.
    EXPECT_EQ(httpGet(invite(maker, "friend@example.com")).status, 200);
    // After two quiet seconds, only the good order has reached the sink.
    const auto mails = settledMails(sink, 2s);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].recipients, "friend@example.com");
}

TEST(MakerServer, WithoutARelayOrdersWaitInTheOutboxAndAreSentOnceOneIsSet)
{
    MakerServer maker;
    // With no SmtpUrl set, orders are still accepted with 200 and kept as queued, and the log
    // notes the missing relay.
    EXPECT_EQ(httpGet(invite(maker, "first@example.com")).status, 200);
    EXPECT_EQ(httpGet(invite(maker, "second@example.com")).status, 200);
    const auto listing = maker.admin({"outbox"});
    EXPECT_EQ(listing.exitCode, 0);
    EXPECT_NE(listing.output.find("queued"), std::string::npos) << listing.output;
    EXPECT_NE(listing.output.find("first@example.com"), std::string::npos);
    EXPECT_NE(listing.output.find("second@example.com"), std::string::npos);
    EXPECT_NE(maker.log().find("no mail relay set"), std::string::npos);

    SmtpSink sink;
    // The relay is added while the maker is stopped, and the restart has to send the queued orders
    // without any new request. Their order is not fixed, so the recipients are compared as a set.
    maker.stop();
    maker.writeSettings(relayedTo(sink));
    maker.restart();
    const auto mails = settledMails(sink, 3s);
    ASSERT_EQ(mails.size(), 2u) << maker.log();
    const std::set<std::string> recipients = {mails[0].recipients, mails[1].recipients};
    EXPECT_EQ(recipients, (std::set<std::string>{"first@example.com", "second@example.com"}));
}

TEST(MakerServer, AKillBetweenAcceptingAndSendingLosesAndDoublesNothing)
{
    // The relay is down while the orders are taken: they wait in the outbox, retried.
    SmtpSink probe;
    // The probe sink is started only to find a free port and is then stopped, so the relay address
    // points at nothing while the orders are taken.
    const int relayPort = probe.port();
    probe.stop();
    MakerServer maker({"SmtpUrl=smtp://127.0.0.1:" + std::to_string(relayPort), "RetryFirstSeconds=1",
                       "RetryMaxSeconds=1"});
    std::vector<std::string> addresses;
    for (int i = 0; i < 6; ++i) {
        addresses.push_back("friend" + std::to_string(i) + "@example.com");
        ASSERT_EQ(httpGet(invite(maker, addresses.back())).status, 200);
    }
    // With retries every second, 1.5s gives each order at least one failed attempt before the
    // process is killed rather than stopped.
    std::this_thread::sleep_for(1500ms); // at least one failed attempt each
    maker.kill();

    // A new sink takes the same port, so the restarted maker finds its relay at the unchanged
    // SmtpUrl.
    SmtpSink sink(SmtpSinkOptions::onPort(relayPort));
    maker.restart();
    const auto mails = settledMails(sink, 4s);
    std::multiset<std::string> recipients;
    std::multiset<std::string> messageIds;
    for (const auto& mail : mails) {
        recipients.insert(mail.recipients);
        messageIds.insert(mail.header("Message-ID"));
    }
    // Comparing multisets catches both a lost mail and a doubled one, and six distinct Message-ID
    // values show that each order kept its own id.
    EXPECT_EQ(recipients, std::multiset<std::string>(addresses.begin(), addresses.end())) << maker.log();
    EXPECT_EQ(std::set<std::string>(messageIds.begin(), messageIds.end()).size(), 6u);
}

TEST(MakerServer, AKillBeforeTheEndOfTheMessageSendsItAgainOnce)
{
    // The relay holds the recipient's answer: the message's end never went out.
    SmtpSink stalling(SmtpSinkOptions::stallingAt("rcpt", 60));
    // The sink holds its answer to the recipient command for 60 seconds, so the message data is
    // never sent before the kill.
    const int relayPort = stalling.port();
    MakerServer maker({"SmtpUrl=smtp://127.0.0.1:" + std::to_string(relayPort), "RetryFirstSeconds=1"});
    ASSERT_EQ(httpGet(invite(maker, "friend@example.com")).status, 200);
    ASSERT_TRUE(stalling.waitUntilStalled(20s)) << maker.log();
    maker.kill();
    // The stalled sink stored nothing, so the restart has to send the order again, and exactly
    // once.
    EXPECT_TRUE(stalling.mails().empty());
    stalling.stop();

    SmtpSink sink(SmtpSinkOptions::onPort(relayPort));
    maker.restart();
    const auto mails = settledMails(sink, 3s);
    ASSERT_EQ(mails.size(), 1u) << maker.log();
    EXPECT_EQ(mails[0].recipients, "friend@example.com");
    // After that resend, the outbox lists the order as sent.
    EXPECT_NE(maker.admin({"outbox"}).output.find(" sent "), std::string::npos);
}

TEST(MakerServer, AKillAfterTheEndOfTheMessageNeverSendsItTwice)
{
    // The relay has the whole message but holds its answer: it may deliver it, so a restart
    // must not send it again; the order is left unconfirmed for the host.
    SmtpSink stalling(SmtpSinkOptions::stallingAt("data", 60));
    const int relayPort = stalling.port();
    MakerServer maker({"SmtpUrl=smtp://127.0.0.1:" + std::to_string(relayPort), "RetryFirstSeconds=1"});
    ASSERT_EQ(httpGet(invite(maker, "friend@example.com")).status, 200);
    ASSERT_TRUE(stalling.waitUntilStalled(20s)) << maker.log();
    maker.kill();
    // Here the sink stalled at the data step with the whole message stored, so this Message-ID is
    // the one a later resend must reuse.
    ASSERT_EQ(stalling.mails().size(), 1u);
    const std::string messageId = stalling.mails()[0].header("Message-ID");
    stalling.stop();

    SmtpSink sink(SmtpSinkOptions::onPort(relayPort));
    maker.restart();
    // A new order after the restart goes out, while the stalled one is not sent again within three
    // quiet seconds.
    EXPECT_EQ(httpGet(invite(maker, "other@example.com")).status, 200);
    const auto mails = settledMails(sink, 3s);
    ASSERT_EQ(mails.size(), 1u) << maker.log();
    EXPECT_EQ(mails[0].recipients, "other@example.com");
    const auto listing = maker.admin({"outbox"});
    // The stalled order is listed as unconfirmed, left for the host to decide.
    EXPECT_NE(listing.output.find("unconfirmed"), std::string::npos) << listing.output;

    // The host decides to send it again: it goes out once more, with the same Message-ID.
    const auto resend = maker.admin({"resend", "1"});
    EXPECT_EQ(resend.exitCode, 0) << resend.output;
    const auto after = sink.waitForMails(2, 10s);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1].recipients, "friend@example.com");
    EXPECT_EQ(after[1].header("Message-ID"), messageId);
    EXPECT_FALSE(messageId.empty());
    // Resending order 2, which was delivered normally, exits 1.
    EXPECT_EQ(maker.admin({"resend", "2"}).exitCode, 1);
}

TEST(MakerServer, ServesHttpsWithTheGivenCertificate)
{
    TempFolder keys;
    const auto [cert, key] = selfSignedCertificate(keys);
    MakerServer maker({}, {"--tls-cert", cert, "--tls-key", key});
    // Given a certificate and a key, the maker's url uses https.
    ASSERT_EQ(maker.url("/").rfind("https://", 0), 0u);
    const auto league = httpGet(maker.url("/pellion/digital"), cert);
    EXPECT_EQ(league.status, 200) << league.error;
    EXPECT_NE(league.body.find("Pellion Poker League"), std::string::npos);
    // Plain HTTP on the HTTPS port gets no page, and a client that does not trust the
    // certificate gets no connection.
    const std::string plain = "http://127.0.0.1:" + std::to_string(maker.port()) + "/pellion/digital";
    // A plain HTTP request on the HTTPS port gets no 200, and without the certificate as CA, curl
    // reports an error instead of a status.
    EXPECT_NE(httpGet(plain).status, 200);
    EXPECT_FALSE(httpGet(maker.url("/pellion/digital")).error.empty());
    // Mail pages work over HTTPS too.
    EXPECT_EQ(httpGet(invite(maker, "friend@example.com"), cert).status, 200);
}

TEST(MakerServer, MailGoesOverStartTlsWhenTheRelayOffersIt)
{
    TempFolder keys;
    const auto [cert, key] = selfSignedCertificate(keys);
    SmtpSink sink(SmtpSinkOptions::withTls(cert, key));
    // SmtpCaFile makes the maker trust the sink's self-signed certificate, and the sink's tls flag
    // shows that the mail came after STARTTLS.
    MakerServer maker({"SmtpUrl=" + sink.url(), "SmtpCaFile=" + cert, "RetryFirstSeconds=1"});
    EXPECT_EQ(httpGet(invite(maker, "friend@example.com")).status, 200);
    const auto mails = sink.waitForMails(1, 20s);
    ASSERT_EQ(mails.size(), 1u) << maker.log();
    EXPECT_TRUE(mails[0].tls);
    EXPECT_EQ(mails[0].recipients, "friend@example.com");
}

TEST(MakerServer, ARelayWithoutStartTlsGetsNothingWhenTlsIsRequired)
{
    SmtpSink sink;
    // With SmtpStartTls=always against a sink without TLS, nothing is delivered after two seconds
    // and the order stays queued with its last error.
    MakerServer maker({"SmtpUrl=" + sink.url(), "SmtpStartTls=always", "RetryFirstSeconds=1"});
    EXPECT_EQ(httpGet(invite(maker, "friend@example.com")).status, 200);
    std::this_thread::sleep_for(2s);
    EXPECT_TRUE(sink.mails().empty());
    const auto listing = maker.admin({"outbox"});
    EXPECT_NE(listing.output.find("queued"), std::string::npos) << listing.output;
    EXPECT_NE(listing.output.find("last error:"), std::string::npos) << listing.output;
}

TEST(MakerServer, TheRelaysLoginIsNeverSentWithoutTls)
{
    // A relay that offers AUTH but no STARTTLS (or whose offer was stripped on the way).
    SmtpSink sink(SmtpSinkOptions::takingLogins());
    MakerServer maker({"SmtpUrl=" + sink.url(), "SmtpUser=mailer", "SmtpPassword=relay-secret",
                       "SmtpStartTls=try", "RetryFirstSeconds=1"});
    EXPECT_EQ(httpGet(invite(maker, "friend@example.com")).status, 200);
    std::string listing;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (listing.find("last error:") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(200ms);
        listing = maker.admin({"outbox"}).output;
    }
    EXPECT_NE(listing.find("the relay offers no STARTTLS"), std::string::npos) << listing;
    EXPECT_NE(listing.find("queued"), std::string::npos) << listing;
    EXPECT_NE(maker.log().find("the relay offers no STARTTLS"), std::string::npos) << maker.log();
    // The sink records each login it receives, so an empty list means the password never went out.
    EXPECT_TRUE(sink.logins().empty()) << sink.logins().front();
    EXPECT_TRUE(sink.mails().empty());
}

TEST(MakerServer, TheRelaysLoginGoesOverStartTls)
{
    TempFolder keys;
    const auto [cert, key] = selfSignedCertificate(keys);
    SmtpSinkOptions options = SmtpSinkOptions::withTls(cert, key);
    // This sink offers both STARTTLS and AUTH. The recorded login line shows the user name and
    // that the login came over TLS.
    options.login = true;
    SmtpSink sink(options);
    MakerServer maker({"SmtpUrl=" + sink.url(), "SmtpCaFile=" + cert, "SmtpUser=mailer",
                       "SmtpPassword=relay-secret", "RetryFirstSeconds=1"});
    EXPECT_EQ(httpGet(invite(maker, "friend@example.com")).status, 200);
    const auto mails = sink.waitForMails(1, 20s);
    ASSERT_EQ(mails.size(), 1u) << maker.log();
    EXPECT_TRUE(mails[0].tls);
    EXPECT_EQ(sink.logins(), std::vector<std::string>{"mailer tls=yes"});
}

TEST(MakerServer, ABadCertificateStopsTheStartWithAMessage)
{
    TempFolder keys;
    keys.write("cert.pem", "not a certificate");
    keys.write("key.pem", "not a key");
    TempFolder data;
    // A certificate file that does not parse stops the start with exit 1 and an error line naming
    // the certificate.
    const auto result = runProgram(
        {VANTOR_MAKER_EXE, "serve", "--port", "0", "--listen", "127.0.0.1", "--data", data.path().string(),
         "--tls-cert", (keys.path() / "cert.pem").string(), "--tls-key", (keys.path() / "key.pem").string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("error: cannot use the certificate"), std::string::npos) << result.output;
}

} // namespace
} // namespace vantor::test
