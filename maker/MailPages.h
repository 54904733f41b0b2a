#pragma once

#include "maker/MailOrder.h"
#include "maker/MakerClock.h"
#include "maker/MakerSettings.h"
#include "maker/Outbox.h"
#include "maker/TokenSource.h"
#include "server/http/HttpReply.h"
#include "server/http/HttpRequest.h"
#include "server/http/LoginThrottle.h"

#include <chrono>
#include <functional>
#include <iosfwd>

namespace vantor::maker {

// How hard wrong access ids are throttled per client address: this many at once, then one per
// refill; an address past that is refused (503 with Retry-After) without its id being checked,
// so guessing gains nothing from speed.
struct AccessThrottleSettings
{
    double burst = 10;
    std::chrono::milliseconds refill{std::chrono::seconds(6)};
};

// The mail pages: each takes one order from its query and records it in the outbox; the sender
// thread mails it later. Checks, in this order, each refusing with "word: sentence" (a word of
// makerrefusal::, which the player program turns into its own message) and recording nothing:
// GET only (405: a HEAD must not place an order), the client address's throttle (503), the
// access id (403, counted against the address), the values (400, MailOrder.h), for the lock box
// pages the recipient being one of the league's addresses (403), the drawer (409 for a
// registration of a drawer registered with another key, 403 for a withdrawal without its
// drawer's key) and the limits (429), each kind of mail counted against budgets of its own. A
// drawer key is never kept: the outbox stores its hash (BLAKE2b). A recorded order is answered
// with a short confirmation text and onNewOrder is called to wake the sender.
class MailPages
{
public:
    MailPages(Outbox& outbox, const MakerSettings& settings, const MakerClock& clock, TokenSource& tokens,
              std::function<void()> onNewOrder, std::ostream& log, AccessThrottleSettings throttle = {});

    server::HttpReply handle(MailKind kind, const server::HttpRequest& request);
    // Once a minute at most: one log line summing the wrong access ids and the refusals.
    void logSummary();

    // The confirmation text of a recorded order.
    static std::string confirmation(const MailOrder& order);
    // The hash the outbox keeps of a drawer key (64 hex digits).
    static std::string drawerKeyHash(const std::string& drawerKey);

private:
    server::LoginThrottle::LimitClock::time_point throttleNow() const;

    Outbox& m_outbox;
    const MakerSettings& m_settings;
    const MakerClock& m_clock;
    TokenSource& m_tokens;
    std::function<void()> m_onNewOrder;
    std::ostream& m_log;
    server::LoginThrottle m_accessFailures;
};

} // namespace vantor::maker
