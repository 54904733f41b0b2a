#include "maker/MailOrder.h"

#include <gtest/gtest.h>

namespace vantor::maker {
namespace {

server::HttpRequest request(std::vector<std::pair<std::string, std::string>> query)
{
    server::HttpRequest result;
    result.path = "/Inviteafriend/WebSend4D.asp";
    result.query = std::move(query);
    return result;
}

TEST(MailOrder, OrderTextIsOneLineOfUtf8)
{
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"QFX003-00113", true},
        {"Zoë Müller", true},
        {"\xe2\x82\xac 20", true},        // euro sign
        {"\xf0\x9f\x83\x8f joker", true}, // four-byte character
        {std::string(MaxOrderText, 'x'), true},
        {std::string(MaxOrderText + 1, 'x'), false},
        {"Anna\r\nBcc: x@example.com", false},
        {"Anna\nB", false},
        {"tab\there", false},
        {"del\x7f", false},
        {"\xc3", false},         // cut character
        {"\xc0\xaf", false},     // overlong "/"
        {"\xed\xa0\x80", false}, // surrogate
        {"\xc2\x85", false},     // C1 control (NEL)
        {"\xff", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(isOrderText(text), valid) << text;
}

TEST(MailOrder, ReadsTheQueryIntoAnOrder)
{
    std::string error;
    const auto order = readMailOrder(MailKind::Invitation,
                                     request({{"admin_emailto", "friend@example.com"},
                                              {"admin_tablecode", "QFX003-00113"},
                                              {"ADMIN_NAME", "Anna"},
                                              {"sendto_name", "Ben"},
                                              {"admin_accessid", "TKdma8261RPsv"}}),
                                     error);
    ASSERT_TRUE(order) << error;
    EXPECT_EQ(order->kind, MailKind::Invitation);
    EXPECT_EQ(order->recipient, "friend@example.com");
    EXPECT_EQ(order->tableCode, "QFX003-00113");
    EXPECT_EQ(order->name, "Anna");
    EXPECT_EQ(order->sendToName, "Ben");
}

TEST(MailOrder, RefusesABadRecipientOrText)
{
    const std::pair<std::vector<std::pair<std::string, std::string>>, std::string> cases[] = {
        {{}, "admin_emailto) is missing"},
        {{{"admin_emailto", ""}}, "is missing"},
        {{{"admin_emailto", "a@example.com\r\nBcc: b@example.com"}}, "exactly one e-mail address"},
        {{{"admin_emailto", "a@example.com,b@example.com"}}, "exactly one e-mail address"},
        {{{"admin_emailto", "a@example.com"}, {"admin_name", "Anna\r\nBcc: b@example.com"}},
         "admin_name must be"},
        {{{"admin_emailto", "a@example.com"}, {"sendto_name", std::string(101, 'n')}}, "sendto_name must be"},
        {{{"admin_emailto", "a@example.com"}, {"admin_tablecode", "x\ny"}}, "admin_tablecode must be"},
    };
    for (const auto& [query, expected] : cases) {
        std::string error;
        EXPECT_FALSE(readMailOrder(MailKind::Withdrawal, request(query), error));
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

TEST(MailOrder, KindNamesReadBack)
{
    for (MailKind kind : {MailKind::Invitation, MailKind::LockBoxRegistration, MailKind::Withdrawal})
        EXPECT_EQ(mailKindFromName(mailKindName(kind)), kind);
    EXPECT_FALSE(mailKindFromName("spam"));
}

} // namespace
} // namespace vantor::maker
