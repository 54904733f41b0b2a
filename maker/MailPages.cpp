/*
 * Serves the mail pages. Each GET is checked for its access id, read into an order, held to its
 * limits, composed into a mail and recorded in the outbox, with a plain-text reply either way.
 * Wrong access ids are counted per client address by a throttle that refuses an address after too
 * many; other refusals are not counted. A recorded order is logged and then triggers the
 * onNewOrder callback.
 */
#include "maker/MailPages.h"

#include "maker/MailText.h"
#include "protocol/MakerPages.h"
#include "server/http/ClientAddress.h"

#include <sodium.h>

#include <algorithm>
#include <ctime>
#include <ostream>

namespace vantor::maker {

namespace {

// Compares without leaking through the time taken how much of the id was right.
bool sameSecret(std::string_view given, std::string_view expected)
{
    // A length mismatch fails, but the loop still runs over all of expected, so the time taken
    // depends only on the expected length.
    unsigned difference = given.size() == expected.size() ? 0 : 1;
    for (std::size_t i = 0; i < expected.size(); ++i)
        difference |= static_cast<unsigned char>(i < given.size() ? given[i] : 0) ^
                      static_cast<unsigned char>(expected[i]);
    return difference == 0;
}

bool sameAddress(std::string_view a, std::string_view b)
{
    // The four-iterator std::equal also requires equal lengths; letters compare
    // case-insensitively, ASCII only.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

server::HttpReply refusal(int status, std::string_view code, const std::string& sentence)
{
    // The body is the refusal word, a colon and the sentence, ended by a newline.
    return server::HttpReply::text(std::string(code) + ": " + sentence + "\n", status);
}

mailvalue::Date dateOf(std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    // The maker's date is the UTC calendar date, used for the birth-date age check.
    gmtime_r(&seconds, &utc);
    return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

} // namespace

MailPages::MailPages(Outbox& outbox, const MakerSettings& settings, const MakerClock& clock,
                     TokenSource& tokens, std::function<void()> onNewOrder, std::ostream& log,
                     AccessThrottleSettings throttle)
    : m_outbox(outbox), m_settings(settings), m_clock(clock), m_tokens(tokens),
      m_onNewOrder(std::move(onNewOrder)), m_log(log),
      m_accessFailures("mail page access id", throttle.burst, throttle.refill)
{
    // sodium_init returns 1 when libsodium has already started, which is not a failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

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

std::string MailPages::drawerKeyHash(const std::string& drawerKey)
{
    unsigned char hash[32];
    // An unkeyed 32-byte BLAKE2b hash, written as 64 lowercase hex characters; the extra byte
    // holds sodium_bin2hex's terminating NUL.
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(drawerKey.data()),
                       drawerKey.size(), nullptr, 0);
    char hex[sizeof hash * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return hex;
}

server::LoginThrottle::LimitClock::time_point MailPages::throttleNow() const
{
    // Carries the maker clock's time since its epoch over to the throttle's clock, so the throttle
    // follows the maker clock rather than its own.
    return server::LoginThrottle::LimitClock::time_point(
        std::chrono::duration_cast<server::LoginThrottle::LimitClock::duration>(
            m_clock.now().time_since_epoch()));
}

void MailPages::logSummary()
{
    if (const auto line = m_accessFailures.summary(throttleNow()))
        m_log << "VantorMaker: " << *line << std::endl;
}

server::HttpReply MailPages::handle(MailKind kind, const server::HttpRequest& request)
{
    if (request.method != "GET") return refusal(405, makerrefusal::Method, "a mail page takes GET only");
    const std::string address = server::clientAddressKey(request.peer);
    const auto now = throttleNow();
    // The lockout is checked before the access id, so a locked-out address gets 503 with
    // Retry-After even when it sends the right id.
    if (!m_accessFailures.allows(address, now)) {
        server::HttpReply reply =
            refusal(503, makerrefusal::Throttled,
                    "too many wrong access ids came from your address; try again later");
        reply.headers.emplace_back(
            "Retry-After", std::to_string(server::retryAfterSeconds(m_accessFailures.wait(address, now))));
        return reply;
    }
    // With no access id configured, every request is refused and counted as a failure.
    if (m_settings.accessId.empty() || !sameSecret(request.value(mailquery::AccessId), m_settings.accessId)) {
        m_accessFailures.failed(address, now);
        return refusal(403, makerrefusal::AccessId, "this is not the access id of this mail service");
    }
    OrderRefusal refused;
    const auto order = readMailOrder(kind, request, dateOf(m_clock.now()), refused);
    if (!order) return refusal(400, refused.code, refused.message);
    // Lock box mails go only to a configured league address; invitations may go to anyone.
    if (kind != MailKind::Invitation &&
        std::none_of(m_settings.leagueAddresses.begin(), m_settings.leagueAddresses.end(),
                     [&](const std::string& league) { return sameAddress(league, order->recipient); }))
        return refusal(403, makerrefusal::NotLeague, "the lock box mails only to the league's address");

    const auto when = m_clock.now();
    const SenderIdentity sender{m_settings.mailFrom, m_settings.mailFromName};
    NewOrder entry;
    entry.kind = kind;
    // The message id is made first because the composed mail carries it.
    entry.messageId = makeMessageId(m_tokens.token(), m_settings.mailFrom);
    const ComposedMail mail = composeMail(*order, sender, entry.messageId, when);
    entry.recipient = mail.recipient;
    entry.subject = mail.subject;
    entry.message = mail.message;
    OrderLimits limits;
    // Each kind sets only its own limits; the others keep OrderLimits' defaults.
    switch (kind) {
    case MailKind::Invitation:
        limits.perRecipient = m_settings.invitationsPerAddressPerDay;
        limits.total = m_settings.invitationsPerHour;
        break;
    case MailKind::LockBoxRegistration:
        limits.total = m_settings.registrationsPerHour;
        break;
    case MailKind::Withdrawal:
        limits.perDrawer = m_settings.withdrawalsPerDrawerPerDay;
        limits.total = m_settings.withdrawalsPerHour;
        break;
    }
    if (kind != MailKind::Invitation) {
        entry.drawer = order->drawer();
        // Only the key's hash reaches the outbox; the key itself is not stored.
        entry.drawerKeyHash = drawerKeyHash(order->drawerKey);
    }
    std::int64_t id = 0;
    // The outbox applies the limits and the drawer checks; only Added falls through to the log and
    // the confirmation.
    switch (m_outbox.add(entry, limits, m_clock.nowMs(), &id)) {
    case AddOutcome::RecipientLimit:
        return refusal(429, makerrefusal::AddressLimit, "this address had its invitations for today");
    case AddOutcome::DrawerLimit:
        return refusal(429, makerrefusal::DrawerLimit, "this drawer had its withdrawal orders for today");
    case AddOutcome::TotalLimit:
        return refusal(429, makerrefusal::Busy, "the mail service is busy, try again in an hour");
    case AddOutcome::DrawerTaken:
        return refusal(409, makerrefusal::DrawerTaken,
                       "this drawer is registered already, from a program holding another drawer key");
    case AddOutcome::DrawerKey:
        return refusal(403, makerrefusal::DrawerKey,
                       "this drawer is not registered, or not from the program that sent this order");
    case AddOutcome::Added:
        break;
    }
    m_log << "VantorMaker: order " << id << " (" << mailKindName(kind) << ") recorded" << std::endl;
    // The callback runs after the order is recorded, and only if one was given.
    if (m_onNewOrder) m_onNewOrder();
    return server::HttpReply::text(confirmation(*order));
}

} // namespace vantor::maker
