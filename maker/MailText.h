#pragma once

#include "maker/MailOrder.h"

#include <chrono>
#include <string>
#include <string_view>

namespace vantor::maker {

// The sender named in the From header and the SMTP envelope.
struct SenderIdentity
{
    std::string address;
    std::string name;
};

// A mail ready for the relay: the envelope's recipient, its subject (for the outbox listing) and
// the whole message (headers, an empty line, the body), every line ended by CRLF.
struct ComposedMail
{
    std::string recipient;
    std::string subject;
    std::string message;
};

// The date of a Date header in UTC: "Tue, 05 Mar 2024 18:14:38 +0000".
std::string formatMailDate(std::chrono::system_clock::time_point when);
// A header text as it may stand in a header: printable ASCII stays as it is, anything else
// becomes one or more RFC 2047 words "=?UTF-8?B?...?=" (each at most 75 characters, never
// splitting a character).
std::string encodeHeaderText(std::string_view text);
// The Message-ID "<token@domain>", domain taken from the sender's address.
std::string makeMessageId(std::string_view token, std::string_view senderAddress);

// The mail of an order: From the sender, To the order's recipient, a subject and a plain text
// body that name the order's values, the given Date and Message-ID. The order must come from
// readMailOrder, whose rules keep every text to one line without control characters, so none of
// them can add a header line.
ComposedMail composeMail(const MailOrder& order, const SenderIdentity& sender, std::string_view messageId,
                         std::chrono::system_clock::time_point when);

} // namespace vantor::maker
