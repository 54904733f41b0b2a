#pragma once

#include "maker/MailTransport.h"
#include "maker/MakerClock.h"
#include "maker/Outbox.h"
#include "maker/TokenSource.h"

#include <functional>
#include <string>
#include <vector>

namespace vantor::maker::test {

// A clock that stands still until a test moves it.
class FakeClock final : public MakerClock
{
public:
    std::chrono::system_clock::time_point now() const override { return m_now; }
    void advance(std::chrono::milliseconds step) { m_now += step; }

private:
    std::chrono::system_clock::time_point m_now{std::chrono::seconds(1700000000)};
};

// Tokens "t1", "t2", ...
class CountingTokens final : public TokenSource
{
public:
    std::string token() override { return "t" + std::to_string(++m_count); }

private:
    int m_count = 0;
};

// A transport that answers each mail with the next scripted step. A step can let the end of
// the message "go out" (calling endingMessage) and be accepted (calling accepted) before it
// returns its outcome; onEnding runs inside endingMessage's turn so a test can look at the
// outbox at that moment.
class ScriptedTransport final : public MailTransport
{
public:
    struct Step
    {
        DeliveryOutcome outcome = DeliveryOutcome::Accepted;
        bool reachEnd = true;
        bool relayAccepts = true;
        std::string error;
    };

    std::vector<Step> steps;
    std::vector<Envelope> sent; // every envelope handed over (message copied below)
    std::vector<std::string> messages;
    std::function<void()> onEnding;
    bool endAllowed = true; // what the progress answered last

    DeliveryResult send(const Envelope& envelope, DeliveryProgress& progress) override
    {
        sent.push_back(envelope);
        messages.emplace_back(envelope.message);
        const Step step = m_next < steps.size() ? steps[m_next] : Step{};
        ++m_next;
        if (step.reachEnd) {
            endAllowed = progress.endingMessage();
            if (onEnding) onEnding();
            if (!endAllowed) return {DeliveryOutcome::NotSent, 0, "aborted"};
            if (step.relayAccepts) progress.accepted();
        }
        return {step.outcome, step.outcome == DeliveryOutcome::Accepted ? 250 : 0, step.error};
    }

private:
    std::size_t m_next = 0;
};

// An order; a lock box order names Anna's drawer and the hash of her key.
inline NewOrder newOrder(const std::string& recipient, MailKind kind = MailKind::Invitation,
                         const std::string& messageId = "")
{
    static int counter = 0;
    NewOrder order;
    order.kind = kind;
    order.recipient = recipient;
    order.subject = "Subject for " + recipient;
    order.message = "Subject: x\r\n\r\nbody\r\n";
    order.messageId = messageId.empty() ? "<order" + std::to_string(++counter) + "@test>" : messageId;
    if (kind != MailKind::Invitation) {
        order.drawer = "003-00113/K7QX2M";
        order.drawerKeyHash = "hash-of-annas-key";
    }
    return order;
}

} // namespace vantor::maker::test
