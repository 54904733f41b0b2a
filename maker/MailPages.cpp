#include "maker/MailPages.h"

#include "maker/MailText.h"
#include "protocol/MakerPages.h"

#include <algorithm>
#include <ostream>

namespace vantor::maker {

namespace {

// Compares without leaking through the time taken how much of the id was right.
bool sameSecret(std::string_view given, std::string_view expected)
{
    unsigned difference = given.size() == expected.size() ? 0 : 1;
    for (std::size_t i = 0; i < expected.size(); ++i)
        difference |= static_cast<unsigned char>(i < given.size() ? given[i] : 0) ^
                      static_cast<unsigned char>(expected[i]);
    return difference == 0;
}

bool sameAddress(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

} // namespace

MailPages::MailPages(Outbox& outbox, const MakerSettings& settings, const MakerClock& clock,
                     TokenSource& tokens, std::function<void()> onNewOrder, std::ostream& log)
    : m_outbox(outbox), m_settings(settings), m_clock(clock), m_tokens(tokens),
      m_onNewOrder(std::move(onNewOrder)), m_log(log)
{}

std::string MailPages::confirmation(const MailOrder& order)
{
    switch (order.kind) {
    case MailKind::LockBoxRegistration:
        return "Lock box registration received";
    case MailKind::Withdrawal:
        return "Withdraw order received";
    case MailKind::Invitation:
        break;
    }
    return "Thank you! Your invitation to " + order.recipient + " is on its way.";
}

server::HttpReply MailPages::handle(MailKind kind, const server::HttpRequest& request)
{
    if (request.method != "GET")
        return server::HttpReply::text("Method not allowed: a mail page takes GET only\n", 405);
    if (!sameSecret(request.value(mailquery::AccessId), m_settings.accessId))
        return server::HttpReply::text("Forbidden: wrong access id\n", 403);
    std::string error;
    const auto order = readMailOrder(kind, request, error);
    if (!order) return server::HttpReply::badRequest(error);
    if (kind != MailKind::Invitation &&
        std::none_of(m_settings.leagueAddresses.begin(), m_settings.leagueAddresses.end(),
                     [&](const std::string& league) { return sameAddress(league, order->recipient); }))
        return server::HttpReply::text("Forbidden: the lock box mails only to the league's address\n", 403);

    const auto now = m_clock.now();
    const SenderIdentity sender{m_settings.mailFrom, m_settings.mailFromName};
    NewOrder entry;
    entry.kind = kind;
    entry.messageId = makeMessageId(m_tokens.token(), m_settings.mailFrom);
    const ComposedMail mail = composeMail(*order, sender, entry.messageId, now);
    entry.recipient = mail.recipient;
    entry.subject = mail.subject;
    entry.message = mail.message;
    OrderLimits limits;
    limits.limitedKind = MailKind::Invitation;
    limits.perRecipient = m_settings.invitationsPerAddressPerDay;
    limits.total = m_settings.mailsPerHour;
    std::int64_t id = 0;
    switch (m_outbox.add(entry, limits, m_clock.nowMs(), &id)) {
    case AddOutcome::RecipientLimit:
        return server::HttpReply::text("Too many requests: this address had its invitations for today\n",
                                       429);
    case AddOutcome::TotalLimit:
        return server::HttpReply::text("Too many requests: the mail service is busy, try again later\n", 429);
    case AddOutcome::Added:
        break;
    }
    m_log << "VantorMaker: order " << id << " (" << mailKindName(kind) << ") recorded" << std::endl;
    if (m_onNewOrder) m_onNewOrder();
    return server::HttpReply::text(confirmation(*order));
}

} // namespace vantor::maker
