/*
 * Checks the text side of the mail. It covers the Date header form, the encoding and folding of
 * non-ASCII header text, and the Message-ID built from the sender's domain. It also covers
 * composeMail, which turns a MailOrder, a sender address with display name, a message id and a
 * time into a recipient, a subject and a whole CRLF-ended message.
 */
#include "maker/MailText.h"

#include <gtest/gtest.h>

namespace vantor::maker {
namespace {

using namespace std::chrono;

// Builds a UTC time point from a civil date and time, which formatMailDate must print unshifted
// with +0000.
system_clock::time_point at(int year, int month, int day, int hour, int minute, int second)
{
    return sys_days(std::chrono::year(year) / month / day) + hours(hour) + minutes(minute) + seconds(second);
}

TEST(MailText, DateHeaderInUtc)
{
    const std::pair<system_clock::time_point, std::string> cases[] = {
        {at(2024, 3, 5, 18, 14, 38), "Tue, 05 Mar 2024 18:14:38 +0000"},
        {at(2000, 1, 1, 0, 0, 0), "Sat, 01 Jan 2000 00:00:00 +0000"},
        {at(2023, 12, 31, 23, 59, 59), "Sun, 31 Dec 2023 23:59:59 +0000"},
    };
    for (const auto& [when, text] : cases)
        EXPECT_EQ(formatMailDate(when), text);
}

TEST(MailText, HeaderTextIsEncodedOnlyWhenNeeded)
{
    // Plain ASCII and the empty string pass through unchanged, and non-ASCII text becomes a UTF-8
    // base64 encoded word.
    const std::pair<std::string, std::string> cases[] = {
        {"Anna invites you", "Anna invites you"},
        {"", ""},
        {"Zoë", "=?UTF-8?B?Wm/Dqw==?="},
        {"\xe2\x82\xac", "=?UTF-8?B?4oKs?="},
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(encodeHeaderText(text), encoded);
}

TEST(MailText, LongHeaderTextIsFoldedIntoWordsOfWholeCharacters)
{
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "\xc3\xa9"; // 60 bytes of "é"
    const std::string encoded = encodeHeaderText(text);
    const auto fold = encoded.find("\r\n ");
    ASSERT_NE(fold, std::string::npos);
    // 44 bytes take 60 base64 characters plus 12 for the =?UTF-8?B? prefix and the ?= suffix, 72
    // in all. 46 bytes would need 76, so the split falls after 22 whole two-byte characters.
    EXPECT_LE(fold, 75u);
    // 44 bytes (22 characters) fit the first word, 16 bytes the second.
    EXPECT_EQ(encoded.substr(0, fold),
              "=?UTF-8?B?w6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6k=?=");
    EXPECT_EQ(encoded.substr(fold + 3), "=?UTF-8?B?w6nDqcOpw6nDqcOpw6nDqQ==?=");
}

TEST(MailText, MessageIdTakesTheSendersDomain)
{
    // The part after the sender's @ becomes the id's domain. A sender without @ gets the fallback
    // domain.
    EXPECT_EQ(makeMessageId("abc123", "noreply@maker.example"), "<abc123@maker.example>");
    EXPECT_EQ(makeMessageId("abc123", "broken"), "<abc123@vantor-maker.invalid>");
}

// An invitation to friend@example.com to the room QFX003-00113.
MailOrder invitation(const std::string& ownName, const std::string& friendName)
{
    // kind stays at its default, which the next test composes as an invitation.
    MailOrder order;
    order.recipient = "friend@example.com";
    order.roomDirectory = "QFX003-00113";
    order.ownName = ownName;
    order.sendToName = friendName;
    return order;
}

TEST(MailText, InvitationNamesTheRoomAndBothNames)
{
    const MailOrder order = invitation("Anna", "Ben");
    const auto mail = composeMail(order, {"noreply@maker.example", "Vantor Poker Room"},
                                  "<id1@maker.example>", at(2024, 3, 5, 18, 14, 38));
    EXPECT_EQ(mail.recipient, "friend@example.com");
    EXPECT_EQ(mail.subject, "Anna invites you to a Vantor Poker Room");
    const std::string& m = mail.message;
    // With a display name, From quotes it before the angle-bracketed address. The headers start
    // the message, so the match is at position 0.
    EXPECT_EQ(m.rfind("From: \"Vantor Poker Room\" <noreply@maker.example>\r\n", 0), 0u) << m;
    EXPECT_NE(m.find("\r\nTo: <friend@example.com>\r\n"), std::string::npos);
    EXPECT_NE(m.find("\r\nSubject: Anna invites you to a Vantor Poker Room\r\n"), std::string::npos);
    EXPECT_NE(m.find("\r\nDate: Tue, 05 Mar 2024 18:14:38 +0000\r\n"), std::string::npos);
    EXPECT_NE(m.find("\r\nMessage-ID: <id1@maker.example>\r\n"), std::string::npos);
    EXPECT_NE(m.find("\r\nContent-Type: text/plain; charset=utf-8\r\n"), std::string::npos);
    const auto body = m.substr(m.find("\r\n\r\n") + 4);
    EXPECT_EQ(body.rfind("Hello Ben,\r\n", 0), 0u) << body;
    EXPECT_NE(body.find("Room: QFX003-00113\r\n"), std::string::npos);
    EXPECT_NE(body.find("at the request of Anna."), std::string::npos);
}

// Anna's drawer with every detail a lock box order carries.
MailOrder lockBoxOrder(MailKind kind)
{
    MailOrder order;
    order.kind = kind;
    order.recipient = "league@example.com";
    order.sendToName = "Aldo";
    order.boxNumber = "003-00113";
    order.nickname = "Zoë";
    order.playerId = "K7QX2M";
    // The 64-character key lets the test below check that it never reaches either mail.
    order.drawerKey = std::string(64, 'a');
    order.fullName = "Zoë Maria Berg";
    order.birthDate = "1990-04-12";
    order.playerEmail = "zoe@mail.example";
    order.zelleTo = "555-123-4567";
    order.amount = 250;
    return order;
}

TEST(MailText, EveryLineEndsInCrlf)
{
    // One order is composed as every kind, so room and own name are added to the lock box order
    // for the invitation.
    for (MailKind kind : {MailKind::Invitation, MailKind::LockBoxRegistration, MailKind::Withdrawal}) {
        MailOrder order = lockBoxOrder(kind);
        order.roomDirectory = "QFX003-00113";
        order.ownName = "Zoë";
        const auto mail =
            composeMail(order, {"noreply@maker.example", "Vantor"}, "<x@y>", at(2024, 1, 1, 0, 0, 0));
        for (std::size_t i = 0; i < mail.message.size(); ++i) {
            if (mail.message[i] == '\n') {
                ASSERT_TRUE(i > 0 && mail.message[i - 1] == '\r') << mailKindName(kind);
            }
            if (mail.message[i] == '\r') {
                // At the last index, operator[] gives the string's terminating null, so a trailing
                // lone CR fails this check instead of reading past the end.
                ASSERT_EQ(mail.message[i + 1], '\n') << mailKindName(kind);
            }
        }
        EXPECT_EQ(mail.message.substr(mail.message.size() - 2), "\r\n");
    }
}

TEST(MailText, LockBoxMailsNameThePlayerAndEachValueOnItsOwnLine)
{
    const auto when = at(2024, 1, 1, 0, 0, 0);
    const auto registered = composeMail(lockBoxOrder(MailKind::LockBoxRegistration),
                                        {"noreply@maker.example", ""}, "<r@y>", when);
    EXPECT_EQ(registered.subject, "Lock box registration 003-00113 K7QX2M");
    EXPECT_NE(registered.message.find("Nickname: Zoë\r\nPlayer id: K7QX2M\r\nBox number: 003-00113\r\n"
                                      "Full name: Zoë Maria Berg\r\nDate of birth: 1990-04-12\r\n"
                                      "E-mail: zoe@mail.example\r\nFor: Aldo\r\n"),
              std::string::npos)
        << registered.message;
    EXPECT_EQ(registered.message.rfind("From: <noreply@maker.example>\r\n", 0), 0u);

    const auto withdrawn =
        composeMail(lockBoxOrder(MailKind::Withdrawal), {"noreply@maker.example", ""}, "<w@y>", when);
    EXPECT_EQ(withdrawn.subject, "Withdraw order 003-00113 K7QX2M");
    EXPECT_NE(withdrawn.message.find("Nickname: Zoë\r\nPlayer id: K7QX2M\r\nBox number: 003-00113\r\n"
                                     "Zelle to: 555-123-4567\r\nAmount: 250\r\n"),
              std::string::npos)
        << withdrawn.message;
    // The key proves the order to the maker; the mail never carries it.
    for (const auto& mail : {registered, withdrawn})
        EXPECT_EQ(mail.message.find(std::string(64, 'a')), std::string::npos);
}

TEST(MailText, NonAsciiNamesAreEncodedInTheSubjectOnly)
{
    const MailOrder order = invitation("Zoë", "");
    const auto mail =
        composeMail(order, {"noreply@maker.example", "Vantor"}, "<x@y>", at(2024, 1, 1, 0, 0, 0));
    // Only the subject is encoded, and the body keeps the raw UTF-8 name. An empty friend name
    // makes the greeting Hello there.
    EXPECT_NE(mail.message.find("\r\nSubject: =?UTF-8?B?"), std::string::npos);
    EXPECT_NE(mail.message.find("Hello there,\r\n\r\nZoë invites you"), std::string::npos);
}

} // namespace
} // namespace vantor::maker
