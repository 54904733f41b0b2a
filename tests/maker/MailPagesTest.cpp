#include "maker/MailPages.h"
#include "MakerFakes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vantor::maker {
namespace {

using Query = std::vector<std::pair<std::string, std::string>>;

class MailPagesTest : public ::testing::Test
{
protected:
    server::HttpReply get(MailKind kind, Query query, std::string method = "GET")
    {
        server::HttpRequest request;
        request.method = std::move(method);
        request.path = "/page";
        request.query = std::move(query);
        return pages.handle(kind, request);
    }

    static Query invitation(const std::string& to, const std::string& accessId = "TKdma8261RPsv")
    {
        return {{"admin_emailto", to},
                {"admin_tablecode", "QFX003-00113"},
                {"admin_name", "Anna"},
                {"sendto_name", "Ben"},
                {"admin_accessid", accessId}};
    }

    static Query lockBox(const std::string& to, const std::string& code, const std::string& name)
    {
        return {{"admin_emailto", to},
                {"admin_tablecode", code},
                {"admin_name", name},
                {"sendto_name", "Aldo"},
                {"admin_accessid", "TKdma8261RPsv"}};
    }

    vantor::test::TempFolder folder;
    Outbox outbox{folder.path()};
    MakerSettings settings;
    test::FakeClock clock;
    test::CountingTokens tokens;
    int wakeUps = 0;
    std::ostringstream log;
    MailPages pages{outbox, settings, clock, tokens, [this] { ++wakeUps; }, log};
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
    EXPECT_NE(orders[0].message.find("Message-ID: <t1@vantor-maker.example>\r\n"), std::string::npos);
    EXPECT_NE(orders[0].message.find("Hello Ben,"), std::string::npos);
}

TEST_F(MailPagesTest, LockBoxOrdersToTheLeagueAreRecorded)
{
    const auto league = settings.leagueAddresses.front();
    const auto registered =
        get(MailKind::LockBoxRegistration, lockBox(league, "Anna-1990-Texas", "anna@mail.example"));
    EXPECT_EQ(registered.status, 200);
    EXPECT_EQ(registered.body, "Lock box registration received");
    const auto withdrawn = get(MailKind::Withdrawal, lockBox(league,
                                                             "-"
                                                             "-"
                                                             "-",
                                                             "-"));
    EXPECT_EQ(withdrawn.status, 200);
    EXPECT_EQ(withdrawn.body, "Withdraw order received");
    const auto orders = outbox.list();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[1].kind, MailKind::Withdrawal);
    EXPECT_EQ(orders[1].subject, "Withdraw order -");
}

struct Refusal
{
    std::string what;
    MailKind kind;
    Query query;
    std::string method;
    int status;
    std::string text;
};

TEST_F(MailPagesTest, RefusedRequestsRecordNothing)
{
    const std::string league = settings.leagueAddresses.front();
    const Refusal cases[] = {
        {"wrong access id", MailKind::Invitation, invitation("friend@example.com", "TKdma8261RPsX"), "GET",
         403, "Forbidden: wrong access id\n"},
        {"no access id",
         MailKind::Withdrawal,
         {{"admin_emailto", league}},
         "GET",
         403,
         "Forbidden: wrong access id\n"},
        {"longer access id", MailKind::Invitation, invitation("friend@example.com", "TKdma8261RPsv1"), "GET",
         403, "Forbidden: wrong access id\n"},
        {"HEAD", MailKind::Invitation, invitation("friend@example.com"), "HEAD", 405, "Method not allowed"},
        {"CR/LF in the address", MailKind::Invitation, invitation("friend@example.com\r\nBcc: x@example.net"),
         "GET", 400, "exactly one e-mail address"},
        {"two addresses", MailKind::Invitation, invitation("friend@example.com, x@example.net"), "GET", 400,
         "exactly one e-mail address"},
        {"CR/LF in a name",
         MailKind::Invitation,
         {{"admin_emailto", "friend@example.com"},
          {"admin_name", "A\r\nBcc: x@example.net"},
          {"admin_accessid", "TKdma8261RPsv"}},
         "GET",
         400,
         "admin_name must be"},
        {"lock box to someone else", MailKind::Withdrawal, lockBox("friend@example.com", "1-2", "d"), "GET",
         403, "Forbidden: the lock box mails only to the league's address"},
    };
    for (const auto& c : cases) {
        const auto reply = get(c.kind, c.query, c.method);
        EXPECT_EQ(reply.status, c.status) << c.what;
        EXPECT_NE(reply.body.find(c.text), std::string::npos) << c.what << ": " << reply.body;
        EXPECT_EQ(reply.contentType, "text/plain; charset=utf-8") << c.what;
    }
    EXPECT_TRUE(outbox.list().empty());
    EXPECT_EQ(wakeUps, 0);
}

TEST_F(MailPagesTest, TheLeagueAddressIsComparedWithoutCase)
{
    settings.leagueAddresses = {"LockBox@League.example"};
    EXPECT_EQ(get(MailKind::Withdrawal, lockBox("lockbox@league.EXAMPLE", "1-2", "d")).status, 200);
}

TEST_F(MailPagesTest, InvitationsToOneAddressStopAtTheDailyLimit)
{
    settings.invitationsPerAddressPerDay = 2;
    EXPECT_EQ(get(MailKind::Invitation, invitation("friend@example.com")).status, 200);
    EXPECT_EQ(get(MailKind::Invitation, invitation("friend@example.com")).status, 200);
    const auto third = get(MailKind::Invitation, invitation("Friend@Example.com"));
    EXPECT_EQ(third.status, 429);
    EXPECT_EQ(third.body, "Too many requests: this address had its invitations for today\n");
    EXPECT_EQ(get(MailKind::Invitation, invitation("other@example.com")).status, 200);
    clock.advance(std::chrono::hours(24) + std::chrono::seconds(1));
    EXPECT_EQ(get(MailKind::Invitation, invitation("friend@example.com")).status, 200);
    EXPECT_EQ(outbox.list().size(), 4u);
}

TEST_F(MailPagesTest, AllMailStopsAtTheHourlyLimit)
{
    settings.mailsPerHour = 2;
    settings.invitationsPerAddressPerDay = 0;
    EXPECT_EQ(get(MailKind::Invitation, invitation("a@example.com")).status, 200);
    EXPECT_EQ(get(MailKind::Invitation, invitation("b@example.com")).status, 200);
    EXPECT_EQ(get(MailKind::Invitation, invitation("c@example.com")).status, 429);
    clock.advance(std::chrono::hours(1) + std::chrono::seconds(1));
    EXPECT_EQ(get(MailKind::Invitation, invitation("c@example.com")).status, 200);
}

} // namespace
} // namespace vantor::maker
