#pragma once

#include "server/http/HttpRequest.h"

#include <optional>
#include <string>
#include <string_view>

namespace vantor::maker {

// The three mail pages: an invitation to a friend, a lock box registration and a lock box
// withdrawal order (both mailed to the league).
enum class MailKind
{
    Invitation,
    LockBoxRegistration,
    Withdrawal
};

// "invitation", "registration", "withdrawal": the kind's name in the outbox and its listing.
std::string_view mailKindName(MailKind kind);
std::optional<MailKind> mailKindFromName(std::string_view name);

// One order as a mail page received it: the recipient and the three texts of the query.
struct MailOrder
{
    MailKind kind = MailKind::Invitation;
    std::string recipient;  // admin_emailto
    std::string tableCode;  // admin_tablecode
    std::string name;       // admin_name
    std::string sendToName; // sendto_name
};

// Longest text (in bytes) taken for the table code and each name.
inline constexpr std::size_t MaxOrderText = 100;

// True when text is valid UTF-8 without control characters (CR, LF, TAB, DEL...) and at most
// MaxOrderText bytes long: such a text can go into a mail header without adding a header line.
bool isOrderText(std::string_view text);

// Reads a mail page's query into an order. The recipient must be exactly one e-mail address;
// every other value must be an order text (a missing one is empty). Nothing, with a plain
// message in error, when a value is refused.
std::optional<MailOrder> readMailOrder(MailKind kind, const server::HttpRequest& request, std::string& error);

} // namespace vantor::maker
