/*
 * Checks readMailOrder, which reads a page request's query into a MailOrder of one MailKind or, on
 * a bad value, fills an OrderRefusal with a reason code and a message. Three helpers give a valid
 * invitation, lock box registration and withdrawal query, and each table row changes one value of
 * one of them with with(). The refusal table pins each bad value to its code, the edge table holds
 * values just inside each rule, and birth dates are judged against the fixed Today.
 */
#include "maker/MailOrder.h"

#include <gtest/gtest.h>

namespace vantor::maker {
namespace {

using Query = std::vector<std::pair<std::string, std::string>>;

// All age checks count from this day. A birth date of 2003-06-15 is exactly 21 years old on it and
// passes, while 2003-06-16 is one day short and is refused.
const mailvalue::Date Today{2024, 6, 15};
// A drawer key must have 64 characters: a key of 63 is refused with drawer-key.
const std::string Key(64, 'a');

// Only path and query are set, so these tests exercise the reading of the query alone.
server::HttpRequest request(Query query)
{
    server::HttpRequest result;
    result.path = "/page";
    result.query = std::move(query);
    return result;
}

Query invitation()
{
    // The key ADMIN_NAME is written in capitals here, and ReadsAnInvitation still reads it into
    // ownName.
    return {{"admin_emailto", "friend@example.com"},
            {"admin_tablecode", "QFX003-00113"},
            {"ADMIN_NAME", "Anna"},
            {"sendto_name", "Ben"},
            {"admin_accessid", "id"}};
}

Query registration()
{
    return {{"admin_emailto", "league@example.com"},
            {"admin_tablecode", "003-00113"},
            {"admin_name", "Anna Maria Berg"},
            {"player_nickname", "Anna"},
            {"player_id", "K7QX2M"},
            {"birth_date", "1990-04-12"},
            {"player_email", "anna@mail.example"},
            {"drawer_key", Key},
            {"sendto_name", "Aldo"}};
}

Query withdrawal()
{
    return {{"admin_emailto", "league@example.com"},
            {"admin_tablecode", "003-00113"},
            {"player_nickname", "Anna"},
            {"player_id", "K7QX2M"},
            {"zelle_to", "555-123-4567"},
            {"amount", "250"},
            {"drawer_key", Key},
            {"sendto_name", "Aldo"}};
}

// The query with one value replaced (or added).
Query with(Query query, const std::string& key, const std::string& value)
{
    // Only the first entry with the name is replaced. A name not present is appended, so a row can
    // also add a field.
    for (auto& [name, old] : query)
        if (name == key) {
            old = value;
            return query;
        }
    query.emplace_back(key, value);
    return query;
}

TEST(MailOrder, ReadsAnInvitation)
{
    OrderRefusal refusal;
    const auto order = readMailOrder(MailKind::Invitation, request(invitation()), Today, refusal);
    // ASSERT ends the test on failure, so order is never dereferenced when reading fails, and the
    // refusal message is printed.
    ASSERT_TRUE(order) << refusal.message;
    EXPECT_EQ(order->kind, MailKind::Invitation);
    EXPECT_EQ(order->recipient, "friend@example.com");
    EXPECT_EQ(order->roomDirectory, "QFX003-00113");
    EXPECT_EQ(order->ownName, "Anna");
    EXPECT_EQ(order->sendToName, "Ben");
}

TEST(MailOrder, ReadsALockBoxRegistrationWithEveryDetailOfThePlayer)
{
    OrderRefusal refusal;
    const auto order = readMailOrder(MailKind::LockBoxRegistration, request(registration()), Today, refusal);
    ASSERT_TRUE(order) << refusal.message;
    EXPECT_EQ(order->boxNumber, "003-00113");
    EXPECT_EQ(order->nickname, "Anna");
    EXPECT_EQ(order->playerId, "K7QX2M");
    EXPECT_EQ(order->fullName, "Anna Maria Berg");
    EXPECT_EQ(order->birthDate, "1990-04-12");
    EXPECT_EQ(order->playerEmail, "anna@mail.example");
    EXPECT_EQ(order->drawerKey, Key);
    // drawer() joins the box number and player id with a slash, so the key takes no part in naming
    // the drawer.
    EXPECT_EQ(order->drawer(), "003-00113/K7QX2M");
}

TEST(MailOrder, ReadsAWithdrawalWithItsPartsApart)
{
    OrderRefusal refusal;
    const auto order = readMailOrder(MailKind::Withdrawal, request(withdrawal()), Today, refusal);
    ASSERT_TRUE(order) << refusal.message;
    EXPECT_EQ(order->zelleTo, "555-123-4567");
    EXPECT_EQ(order->amount, 250);
    EXPECT_EQ(order->drawer(), "003-00113/K7QX2M");
}

// One row of the refusal table: a label for failure output, the kind to read, the query and the
// reason code that must come back.
struct Refused
{
    std::string what;
    MailKind kind;
    Query query;
    std::string_view code;
};

TEST(MailOrder, RefusesEachBadValueWithItsReason)
{
    const auto Inv = MailKind::Invitation;
    const auto Reg = MailKind::LockBoxRegistration;
    const auto Wit = MailKind::Withdrawal;
    // An empty own name passes for an invitation, but an empty full name in a registration is
    // refused with name. Box number, nickname and player id all report drawer, and the amount rows
    // refuse letters, cents, zero, negatives and 1000000001.
    const Refused cases[] = {
        {"no recipient", Inv, with(invitation(), "admin_emailto", ""), "recipient"},
        {"two recipients", Inv, with(invitation(), "admin_emailto", "a@example.com,b@example.com"),
         "recipient"},
        {"header in recipient", Inv, with(invitation(), "admin_emailto", "a@example.com\r\nBcc: b@x.example"),
         "recipient"},
        {"header in a name", Inv, with(invitation(), "ADMIN_NAME", "Anna\r\nBcc: b@example.com"), "name"},
        {"link in the own name", Inv, with(invitation(), "ADMIN_NAME", "verify at http://evil.example/login"),
         "name"},
        {"domain in the friend's name", Inv, with(invitation(), "sendto_name", "Ben evil.example"), "name"},
        {"41 characters", Inv, with(invitation(), "sendto_name", std::string(41, 'n')), "name"},
        // 40 two-byte characters pass (80 bytes), 41 do not: characters are counted, not bytes.
        {"41 two-byte characters", Inv,
         with(invitation(), "sendto_name",
              [] {
                  // The lambda runs in place, so the 82-byte name can be built with a loop inside
                  // the table's initializer.
                  std::string text;
                  for (int i = 0; i < 41; ++i)
                      text += "\xc3\xa9";
                  return text;
              }()),
         "name"},
        {"no room", Inv, with(invitation(), "admin_tablecode", ""), "room"},
        {"free text as the room", Inv, with(invitation(), "admin_tablecode", "see evil.example"), "room"},
        {"no full name", Reg, with(registration(), "admin_name", ""), "name"},
        {"no nickname", Reg, with(registration(), "player_nickname", ""), "drawer"},
        {"box number with a dash too many", Reg, with(registration(), "admin_tablecode", "003-00113-x"),
         "drawer"},
        {"player id in lower case", Reg, with(registration(), "player_id", "k7qx2m"), "drawer"},
        {"no drawer key", Reg, with(registration(), "drawer_key", ""), "drawer-key"},
        {"short drawer key", Reg, with(registration(), "drawer_key", std::string(63, 'a')), "drawer-key"},
        {"no birth date", Reg, with(registration(), "birth_date", ""), "birth-date"},
        {"31st of February", Reg, with(registration(), "birth_date", "1990-02-31"), "birth-date"},
        {"US form of the date", Reg, with(registration(), "birth_date", "04/12/1990"), "birth-date"},
        {"twenty years old", Reg, with(registration(), "birth_date", "2003-06-16"), "birth-date"},
        {"born tomorrow", Reg, with(registration(), "birth_date", "2024-06-16"), "birth-date"},
        {"bad e-mail", Reg, with(registration(), "player_email", "anna@"), "player-email"},
        {"letters as the amount", Wit, with(withdrawal(), "amount", "abc"), "amount"},
        {"cents", Wit, with(withdrawal(), "amount", "12.50"), "amount"},
        {"zero", Wit, with(withdrawal(), "amount", "0"), "amount"},
        {"negative", Wit, with(withdrawal(), "amount", "-5"), "amount"},
        {"past the largest amount", Wit, with(withdrawal(), "amount", "1000000001"), "amount"},
        {"no Zelle to", Wit, with(withdrawal(), "zelle_to", ""), "zelle-to"},
        {"short telephone number", Wit, with(withdrawal(), "zelle_to", "555-1234"), "zelle-to"},
        {"amount joined to the number", Wit, with(withdrawal(), "zelle_to", "555-1234-abc"), "zelle-to"},
    };
    // Each case gets a fresh refusal, so a code left over from an earlier row cannot make a later
    // row pass.
    for (const auto& c : cases) {
        OrderRefusal refusal;
        EXPECT_FALSE(readMailOrder(c.kind, request(c.query), Today, refusal)) << c.what;
        EXPECT_EQ(refusal.code, c.code) << c.what << ": " << refusal.message;
        EXPECT_FALSE(refusal.message.empty()) << c.what;
    }
}

TEST(MailOrder, TakesTheEdgesOfEachRule)
{
    // Forty two-byte characters make 80 bytes, the longest name allowed when characters rather
    // than bytes are counted.
    std::string forty;
    for (int i = 0; i < 40; ++i)
        forty += "\xc3\xa9";
    // The rows are a 40-character name, a name with dots, an apostrophe, a hyphen and a comma, an
    // empty own name, a player exactly 21 today, a leap day, the largest amount, and a zelle_to
    // given as a number with country code, brackets and dots or as an e-mail address.
    const std::pair<MailKind, Query> cases[] = {
        {MailKind::Invitation, with(invitation(), "sendto_name", forty)},
        {MailKind::Invitation, with(invitation(), "ADMIN_NAME", "J. R. O'Neill-Smith, Jr.")},
        {MailKind::Invitation, with(invitation(), "ADMIN_NAME", "")},
        {MailKind::LockBoxRegistration, with(registration(), "birth_date", "2003-06-15")}, // 21 today
        {MailKind::LockBoxRegistration, with(registration(), "birth_date", "1992-02-29")},
        {MailKind::Withdrawal, with(withdrawal(), "amount", "1000000000")},
        {MailKind::Withdrawal, with(withdrawal(), "zelle_to", "+1 (555) 123.4567")},
        {MailKind::Withdrawal, with(withdrawal(), "zelle_to", "anna@bank.example")},
    };
    for (const auto& [kind, query] : cases) {
        OrderRefusal refusal;
        EXPECT_TRUE(readMailOrder(kind, request(query), Today, refusal)) << refusal.message;
    }
}

TEST(MailOrder, KindNamesReadBack)
{
    // Each kind's name must map back to that same kind. A name mailKindFromName does not know,
    // like spam, converts to false.
    for (MailKind kind : {MailKind::Invitation, MailKind::LockBoxRegistration, MailKind::Withdrawal})
        EXPECT_EQ(mailKindFromName(mailKindName(kind)), kind);
    EXPECT_FALSE(mailKindFromName("spam"));
}

} // namespace
} // namespace vantor::maker
