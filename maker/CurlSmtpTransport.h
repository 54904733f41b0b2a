#pragma once

#include "maker/MailTransport.h"
#include "maker/MakerSettings.h"

#include <chrono>

namespace vantor::maker {

// Sends mail to the relay of the settings with libcurl's SMTP: STARTTLS as the settings say
// ("try" takes it when the relay offers it), the relay's login when one is set, the message as
// it is (libcurl doubles leading dots). It watches the relay's replies: the first reply after
// the end of the message decides Accepted (250), NotSent (4xx) or Refused (5xx); a 5xx to the
// recipient is Refused too; any other failure before the end of the message is NotSent, after
// it without a reply Unknown. One connection per mail; at most `timeout` per mail.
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
