#pragma once

#include <string>
#include <string_view>

namespace vantor::maker {

// What a transport tells while it sends one mail, so that the outbox can record each step
// before the next one goes out.
class DeliveryProgress
{
public:
    virtual ~DeliveryProgress() = default;
    // Called just before the end of the message goes to the relay; false aborts the transaction
    // before it (the relay then drops the message).
    virtual bool endingMessage() = 0;
    // Called as soon as the relay has taken the message (its 250 to the end of the message).
    virtual void accepted() = 0;
};

// Accepted: the relay took the message. NotSent: the message cannot have been taken (the
// transaction failed before its end went out, or the relay refused it for now); try again
// later. Refused: the relay refused it for good (5xx to the recipient or the message). Unknown:
// the end of the message went out but no answer came; it may have been taken.
enum class DeliveryOutcome
{
    Accepted,
    NotSent,
    Refused,
    Unknown
};

struct DeliveryResult
{
    DeliveryOutcome outcome = DeliveryOutcome::NotSent;
    int smtpCode = 0; // the relay's last reply code, 0 when none came
    std::string error;
};

struct Envelope
{
    std::string from;
    std::string to;
    std::string_view message; // CRLF lines, headers and body
};

// Hands one mail to the mail relay.
class MailTransport
{
public:
    virtual ~MailTransport() = default;
    virtual DeliveryResult send(const Envelope& envelope, DeliveryProgress& progress) = 0;
};

} // namespace vantor::maker
