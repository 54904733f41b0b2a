/*
 * Drives MailPages.handle end to end, with a real Outbox in a temporary folder, a fake clock and
 * counting tokens. A request goes through checks on method, access id, league address, field
 * values and budgets; a per-address throttle on wrong access ids refuses even before the id is
 * looked at. A request that passes is written to the outbox and the wake-up callback runs. A
 * refused one gets a status and a text body starting with its reason code, and nothing is
 * recorded. A registration claims a drawer with the hash of its key, and later withdrawals from
 * that drawer must bring the same key.
 */
#include "maker/MailPages.h"
#include "MakerFakes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vantor::maker {
namespace {

using Query = std::vector<std::pair<std::string, std::string>>;

// Queries carry this 32-character id as admin_accessid, and the fixture puts the same id into
// settings.
constexpr const char* AccessId = "0123456789abcdef0123456789abcdef";
// AnnasKey registers Anna's drawer. OtherKey is a different key of the right length, which that
// drawer must refuse.
const std::string AnnasKey(64, 'a');
const std::string OtherKey(64, 'b');

class MailPagesTest : public ::testing::Test
{
protected:
    // Changes a test makes to settings after construction still take effect, as the limit tests
    // show.
    MailPagesTest() { settings.accessId = AccessId; }

    // Sends one request to pages.handle. peer is the client address the throttle counts, so tests
    // pass distinct peers where requests must not share a burst.
    server::HttpReply get(MailKind kind, Query query, std::string method = "GET",
                          std::string peer = "192.0.2.10")
    {
        server::HttpRequest request;
        request.method = std::move(method);
        request.path = "/page";
        request.query = std::move(query);
        request.peer = std::move(peer);
        return pages.handle(kind, request);
    }

    static Query invitation(const std::string& to, const std::string& accessId = AccessId)
    {
        return {{"admin_emailto", to},
                {"admin_tablecode", "QFX003-00113"},
                {"admin_name", "Anna"},
                {"sendto_name", "Ben"},
                {"admin_accessid", accessId}};
    }

    // Takes front() of settings.leagueAddresses, so that list must hold at least one entry. The
    // player id together with the fixed box number picks the drawer.
    Query registration(const std::string& key, const std::string& playerId = "K7QX2M") const
    {
        return {{"admin_emailto", settings.leagueAddresses.front()},
                {"admin_tablecode", "003-00113"},
                {"admin_name", "Anna Maria Berg"},
                {"player_nickname", "Anna"},
                {"player_id", playerId},
                {"birth_date", "1990-04-12"},
                {"player_email", "anna@mail.example"},
                {"drawer_key", key},
                {"sendto_name", "Aldo"},
                {"admin_accessid", AccessId}};
    }

    Query withdrawal(const std::string& key, const std::string& zelleTo = "555-123-4567",
                     const std::string& playerId = "K7QX2M") const
    {
        return {{"admin_emailto", settings.leagueAddresses.front()},
                {"admin_tablecode", "003-00113"},
                {"player_nickname", "Anna"},
                {"player_id", playerId},
                {"zelle_to", zelleTo},
                {"amount", "250"},
                {"drawer_key", key},
                {"sendto_name", "Aldo"},
                {"admin_accessid", AccessId}};
    }

    // Unlike the helper in the order test, this one only replaces values: a key absent from the
    // query is not added.
    static Query with(Query query, const std::string& key, const std::string& value)
    {
        for (auto& [name, old] : query)
            if (name == key) old = value;
        return query;
    }

    // Order matters here. Members are built in declaration order, outbox is built from folder's
    // path, and pages is built from all the members above it.
    vantor::test::TempFolder folder;
    Outbox outbox{folder.path()};
    MakerSettings settings;
    test::FakeClock clock; // 2023-11-14
    test::CountingTokens tokens;
    // Counts calls of the callback given to pages. After one recorded invitation it is 1, and
    // after the refusal table it stays 0.
    int wakeUps = 0;
    std::ostringstream log;
    // The last argument sets the wrong-access-id throttle. The throttle test gets three 403s from
    // one address, then 503 until 60 seconds of the clock give back one try.
    MailPages pages{
        outbox, settings, clock, tokens, [this] { ++wakeUps; }, log, {3, std::chrono::seconds(60)}};
};

TEST_F(MailPagesTest, AnInvitationIsRecordedAndConfirmed)
{
    const auto reply = get(MailKind::Invitation, invitation("friend@example.com"));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "Thank you! Your invitation to friend@example.com is on its way.");
    EXPECT_EQ(wakeUps, 1);
    const auto orders = outbox.list();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].state, OrderState::Queued);
    EXPECT_EQ(orders[0].kind, MailKind::Invitation);
    EXPECT_EQ(orders[0].recipient, "friend@example.com");
    EXPECT_EQ(orders[0].messageId, "<t1@vantor-maker.example>");
    // The same id stored on the order appears in the message's own Message-ID header.
    EXPECT_NE(orders[0].message.find("Message-ID: <t1@vantor-maker.example>\r\n"), std::string::npos);
    EXPECT_NE(orders[0].message.find("Hello Ben,"), std::string::npos);
}

TEST_F(MailPagesTest, ALockBoxRegistrationNamesThePlayerAndItsDrawerTakesWithdrawals)
{
    const auto registered = get(MailKind::LockBoxRegistration, registration(AnnasKey));
    EXPECT_EQ(registered.status, 200) << registered.body;
    EXPECT_EQ(registered.body, "Lock box registration received");
    const auto withdrawn = get(MailKind::Withdrawal, withdrawal(AnnasKey));
    EXPECT_EQ(withdrawn.status, 200) << withdrawn.body;
    EXPECT_EQ(withdrawn.body, "Withdraw order received");
    const auto orders = outbox.list();
    ASSERT_EQ(orders.size(), 2u);
    for (const char* line :
         {"Nickname: Anna\r\n", "Player id: K7QX2M\r\n", "Box number: 003-00113\r\n",
          "Full name: Anna Maria Berg\r\n", "Date of birth: 1990-04-12\r\n", "E-mail: anna@mail.example\r\n"})
        EXPECT_NE(orders[0].message.find(line), std::string::npos) << line;
    EXPECT_EQ(orders[1].kind, MailKind::Withdrawal);
    EXPECT_EQ(orders[1].subject, "Withdraw order 003-00113 K7QX2M");
    EXPECT_NE(orders[1].message.find("Zelle to: 555-123-4567\r\nAmount: 250\r\n"), std::string::npos);
    // The key itself is kept nowhere: the drawer has its hash.
    for (const auto& order : orders)
        EXPECT_EQ(order.message.find(AnnasKey), std::string::npos);
    // The registration leaves one drawer, named box/player id. Its keyHash equals drawerKeyHash of
    // the key and is not the key itself.
    const auto drawers = outbox.drawers();
    ASSERT_EQ(drawers.size(), 1u);
    EXPECT_EQ(drawers[0].drawer, "003-00113/K7QX2M");
    EXPECT_EQ(drawers[0].keyHash, MailPages::drawerKeyHash(AnnasKey));
    EXPECT_NE(drawers[0].keyHash, AnnasKey);
}

TEST_F(MailPagesTest, AForgedWithdrawalForAnotherPlayersDrawerIsRefused)
{
    ASSERT_EQ(get(MailKind::LockBoxRegistration, registration(AnnasKey)).status, 200);
    // The attacker knows Anna's drawer (nickname, box, player id are all shown to others) and the
    // access id, but not the key her program made.
    const auto forged = get(MailKind::Withdrawal, withdrawal(OtherKey, "attacker@evil.example"));
    // A withdrawal to a registered drawer with a wrong key is 403 with code drawer-key, although
    // every other field is valid.
    EXPECT_EQ(forged.status, 403);
    EXPECT_EQ(forged.body.rfind("drawer-key: ", 0), 0u) << forged.body;
    // Nor can the attacker take the drawer over by registering it again with his own key.
    const auto taken = get(MailKind::LockBoxRegistration, registration(OtherKey));
    // Registering a held drawer again with a different key is 409 drawer-taken. Re-registering
    // with the same key succeeds, as shown below.
    EXPECT_EQ(taken.status, 409);
    EXPECT_EQ(taken.body.rfind("drawer-taken: ", 0), 0u) << taken.body;
    // A drawer nobody registered takes no withdrawal either.
    EXPECT_EQ(get(MailKind::Withdrawal, withdrawal(OtherKey, "attacker@evil.example", "ZZZZZZ")).status, 403);
    // Only the first registration reached the outbox, and the drawer table still has one entry.
    EXPECT_EQ(outbox.list().size(), 1u);
    EXPECT_EQ(outbox.drawers().size(), 1u);
    // Anna's own program registers again (same key) and withdraws.
    EXPECT_EQ(get(MailKind::LockBoxRegistration, registration(AnnasKey)).status, 200);
    EXPECT_EQ(get(MailKind::Withdrawal, withdrawal(AnnasKey)).status, 200);
    // Once the host releases the drawer, a registration with a new key takes it.
    ASSERT_TRUE(outbox.releaseDrawer("003-00113/K7QX2M"));
    EXPECT_EQ(get(MailKind::LockBoxRegistration, registration(OtherKey)).status, 200);
    EXPECT_EQ(get(MailKind::Withdrawal, withdrawal(AnnasKey)).status, 403);
}

struct Refusal
{
    std::string what;
    MailKind kind;
    Query query;
    std::string method;
    int status;
    std::string code;
};

TEST_F(MailPagesTest, RefusedRequestsSayWhyAndRecordNothing)
{
    const std::string league = settings.leagueAddresses.front();
    // Each row gets a status for its kind of refusal: 403 for the access id and for a lock box
    // order sent to a non-league address, 405 for HEAD, and 400 for a bad field value.
    const Refusal cases[] = {
        {"wrong access id", MailKind::Invitation,
         invitation("friend@example.com", "0123456789abcdef0123456789abcdeX"), "GET", 403, "access-id"},
        {"no access id", MailKind::Withdrawal, {{"admin_emailto", league}}, "GET", 403, "access-id"},
        {"the retired public access id", MailKind::Invitation,
         invitation("friend@example.com", "TKdma8261RPsv"), "GET", 403, "access-id"},
        {"HEAD", MailKind::Invitation, invitation("friend@example.com"), "HEAD", 405, "method"},
        {"CR/LF in the address", MailKind::Invitation, invitation("friend@example.com\r\nBcc: x@example.net"),
         "GET", 400, "recipient"},
        {"a link in the name", MailKind::Invitation,
         with(invitation("friend@example.com"), "admin_name", "verify at http://evil.example/login"), "GET",
         400, "name"},
        {"lock box to someone else", MailKind::Withdrawal,
         with(withdrawal(AnnasKey), "admin_emailto", "x@example.com"), "GET", 403, "not-league"},
        {"amount in letters", MailKind::Withdrawal, with(withdrawal(AnnasKey), "amount", "abc"), "GET", 400,
         "amount"},
        {"no birth date", MailKind::LockBoxRegistration, with(registration(AnnasKey), "birth_date", ""),
         "GET", 400, "birth-date"},
    };
    for (const auto& c : cases) {
        // Each row uses its own peer, 192.0.2 plus the row's index, so the three wrong-access-id
        // rows cannot spend one address's burst of three and turn later rows into 503.
        const auto reply = get(c.kind, c.query, c.method, "192.0.2." + std::to_string(&c - cases));
        EXPECT_EQ(reply.status, c.status) << c.what;
        // rfind from position 0 matches only at the start, so the body must begin with the code
        // and a colon.
        EXPECT_EQ(reply.body.rfind(c.code + ": ", 0), 0u) << c.what << ": " << reply.body;
        EXPECT_EQ(reply.contentType, "text/plain; charset=utf-8") << c.what;
    }
    EXPECT_TRUE(outbox.list().empty());
    EXPECT_TRUE(outbox.drawers().empty());
    EXPECT_EQ(wakeUps, 0);
}

TEST_F(MailPagesTest, WrongAccessIdsAreThrottledPerAddress)
{
    // A wrong id from one address spends its burst of three. The fourth and fifth tries get 503
    // with a positive Retry-After, even when they carry the right id.
    const auto wrong = invitation("friend@example.com", "guess");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(get(MailKind::Invitation, wrong, "GET", "192.0.2.66").status, 403) << i;
    // Past its burst the guessing address is refused before its id is looked at, even a right one.
    for (const auto& query : {wrong, invitation("friend@example.com")}) {
        const auto refused = get(MailKind::Invitation, query, "GET", "192.0.2.66");
        EXPECT_EQ(refused.status, 503);
        EXPECT_EQ(refused.body.rfind("throttled: ", 0), 0u) << refused.body;
        ASSERT_EQ(refused.headers.size(), 1u);
        EXPECT_EQ(refused.headers[0].first, "Retry-After");
        EXPECT_GT(std::stoi(refused.headers[0].second), 0);
    }
    // Other addresses go on as before.
    EXPECT_EQ(get(MailKind::Invitation, invitation("friend@example.com"), "GET", "192.0.2.67").status, 200);
    // One refill later the address may try once more.
    clock.advance(std::chrono::seconds(61));
    EXPECT_EQ(get(MailKind::Invitation, invitation("other@example.com"), "GET", "192.0.2.66").status, 200);
    EXPECT_EQ(outbox.list().size(), 2u);
}

TEST_F(MailPagesTest, NoAccessIdIsTakenWhileNoneIsSet)
{
    // An empty configured id matches no request, not even one whose admin_accessid is empty too.
    settings.accessId.clear();
    EXPECT_EQ(get(MailKind::Invitation, invitation("friend@example.com", "")).status, 403);
}

TEST_F(MailPagesTest, TheLeagueAddressIsComparedWithoutCase)
{
    settings.leagueAddresses = {"LockBox@League.example"};
    ASSERT_EQ(get(MailKind::LockBoxRegistration,
                  with(registration(AnnasKey), "admin_emailto", "lockbox@league.EXAMPLE"))
                  .status,
              200);
}

TEST_F(MailPagesTest, InvitationsToOneAddressStopAtTheDailyLimit)
{
    settings.invitationsPerAddressPerDay = 2;
    EXPECT_EQ(get(MailKind::Invitation, invitation("friend@example.com")).status, 200);
    EXPECT_EQ(get(MailKind::Invitation, invitation("friend@example.com")).status, 200);
    // This address differs from the first two only in case, yet it counts against the same
    // address, so the limit of two is reached.
    const auto third = get(MailKind::Invitation, invitation("Friend@Example.com"));
    EXPECT_EQ(third.status, 429);
    EXPECT_EQ(third.body, "address-limit: this address had its invitations for today\n");
    EXPECT_EQ(get(MailKind::Invitation, invitation("other@example.com")).status, 200);
    // One second past 24 hours, the address's earlier invitations no longer hold it back.
    clock.advance(std::chrono::hours(24) + std::chrono::seconds(1));
    EXPECT_EQ(get(MailKind::Invitation, invitation("friend@example.com")).status, 200);
    EXPECT_EQ(outbox.list().size(), 4u);
}

TEST_F(MailPagesTest, InvitationsCanNeverSpendTheLockBoxBudgets)
{
    settings.invitationsPerHour = 5;
    // Zero does not block here. Fifty invitations to distinct addresses and three withdrawals from
    // one drawer meet only the hourly budgets.
    settings.invitationsPerAddressPerDay = 0;
    settings.registrationsPerHour = 2;
    settings.withdrawalsPerHour = 3;
    settings.withdrawalsPerDrawerPerDay = 0;
    // A flood of invitations to many addresses ends at the invitations' budget...
    int taken = 0;
    for (int i = 0; i < 50; ++i)
        if (get(MailKind::Invitation, invitation("victim" + std::to_string(i) + "@example.com")).status ==
            200)
            ++taken;
    // Five pass, the hourly invitation budget, and the rest are 429 with code busy.
    EXPECT_EQ(taken, 5);
    const auto busy = get(MailKind::Invitation, invitation("one-more@example.com"));
    EXPECT_EQ(busy.status, 429);
    EXPECT_EQ(busy.body.rfind("busy: ", 0), 0u);
    // ... and the lock box still registers and pays out.
    EXPECT_EQ(get(MailKind::LockBoxRegistration, registration(AnnasKey)).status, 200);
    EXPECT_EQ(get(MailKind::Withdrawal, withdrawal(AnnasKey)).status, 200);
    // Registrations have their own budget too, so a flood of them cannot stop withdrawals.
    EXPECT_EQ(get(MailKind::LockBoxRegistration, registration(OtherKey, "BBBBBB")).status, 200);
    EXPECT_EQ(get(MailKind::LockBoxRegistration, registration(OtherKey, "CCCCCC")).status, 429);
    EXPECT_EQ(get(MailKind::Withdrawal, withdrawal(AnnasKey)).status, 200);
    EXPECT_EQ(get(MailKind::Withdrawal, withdrawal(AnnasKey)).status, 200);
    // The fourth withdrawal of the hour exceeds withdrawalsPerHour of 3.
    EXPECT_EQ(get(MailKind::Withdrawal, withdrawal(AnnasKey)).status, 429);
    clock.advance(std::chrono::hours(1) + std::chrono::seconds(1));
    EXPECT_EQ(get(MailKind::Invitation, invitation("later@example.com")).status, 200);
}

TEST_F(MailPagesTest, OneDrawerHasItsWithdrawalsForTheDay)
{
    settings.withdrawalsPerDrawerPerDay = 2;
    ASSERT_EQ(get(MailKind::LockBoxRegistration, registration(AnnasKey)).status, 200);
    ASSERT_EQ(get(MailKind::LockBoxRegistration, registration(OtherKey, "BBBBBB")).status, 200);
    EXPECT_EQ(get(MailKind::Withdrawal, withdrawal(AnnasKey)).status, 200);
    EXPECT_EQ(get(MailKind::Withdrawal, withdrawal(AnnasKey)).status, 200);
    const auto third = get(MailKind::Withdrawal, withdrawal(AnnasKey));
    EXPECT_EQ(third.status, 429);
    // The third withdrawal from one drawer in a day draws drawer-limit, while another drawer still
    // has its own count.
    EXPECT_EQ(third.body.rfind("drawer-limit: ", 0), 0u);
    EXPECT_EQ(get(MailKind::Withdrawal, withdrawal(OtherKey, "555-123-4567", "BBBBBB")).status, 200);
}

} // namespace
} // namespace vantor::maker
