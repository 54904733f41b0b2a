#pragma once

#include "maker/MailOrder.h"
#include "maker/MakerClock.h"
#include "maker/MakerSettings.h"
#include "maker/Outbox.h"
#include "maker/TokenSource.h"
#include "server/http/HttpReply.h"
#include "server/http/HttpRequest.h"

#include <functional>
#include <iosfwd>

namespace vantor::maker {

// The mail pages: each takes one order from its query and records it in the outbox; the sender
// thread mails it later. Checks, in this order, each refusing with a plain message and
// recording nothing: GET only (405: a HEAD must not place an order), the access id (403), the
// values (400: one recipient address, order texts), for the lock box pages the recipient being
// one of the league's addresses (403: the pages cannot mail anyone else), and the limits (429:
// invitations to one address a day, mails of all kinds an hour). A recorded order is answered
// with a short confirmation text and onNewOrder is called to wake the sender.
class MailPages
{
public:
    MailPages(Outbox& outbox, const MakerSettings& settings, const MakerClock& clock, TokenSource& tokens,
              std::function<void()> onNewOrder, std::ostream& log);

    server::HttpReply handle(MailKind kind, const server::HttpRequest& request);

    // The confirmation text of a recorded order.
    static std::string confirmation(const MailOrder& order);

private:
    Outbox& m_outbox;
    const MakerSettings& m_settings;
    const MakerClock& m_clock;
    TokenSource& m_tokens;
    std::function<void()> m_onNewOrder;
    std::ostream& m_log;
};

} // namespace vantor::maker
