#pragma once

#include "maker/MailTransport.h"
#include "maker/MakerSettings.h"

#include <chrono>

namespace vantor::maker {

// The relay's login must go over TLS: a user is set and the relay is not smtps://.
bool loginNeedsTls(const MakerSettings& settings);
// libcurl's CURLOPT_USE_SSL for the settings: STARTTLS required (CURLUSESSL_ALL) with "always" and
// whenever the login needs TLS, else as SmtpStartTls says.
long smtpTlsLevel(const MakerSettings& settings);
// The error an order keeps when the relay offered no STARTTLS to a sender with a login.
inline constexpr const char* NoStartTlsError =
    "the relay offers no STARTTLS, and VantorMaker sends the relay's login (SmtpUser) only over TLS: "
    "use a relay with STARTTLS or an smtps:// address";

// Sends mail to the relay of the settings with libcurl's SMTP: STARTTLS as smtpTlsLevel says
// ("try" takes it when the relay offers it; required with a login), the relay's login when one is set, the
// message as it is (libcurl doubles leading dots). It watches the relay's replies: the first reply after the
// end of the message decides Accepted (250), NotSent (4xx) or Refused (5xx); a 5xx to the recipient is
// Refused too; any other failure before the end of the message is NotSent, after it without a reply Unknown.
// One connection per mail; at most `timeout` per mail.
class CurlSmtpTransport final : public MailTransport
{
public:
    explicit CurlSmtpTransport(const MakerSettings& settings,
                               std::chrono::milliseconds timeout = std::chrono::seconds(120));

    DeliveryResult send(const Envelope& envelope, DeliveryProgress& progress) override;

private:
    const MakerSettings& m_settings;
    std::chrono::milliseconds m_timeout;
};

} // namespace vantor::maker
