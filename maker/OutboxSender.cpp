/*
 * Runs delivery of queued orders. A worker thread loops over deliverDue, which recovers
 * interrupted orders once and then claims orders and hands them to the mail transport one by one
 * until none is due. OutboxProgress is the callback the transport drives during a send, writing
 * the ending and sent marks into the outbox as they happen. deliverOne then records the final
 * outcome, choosing sent, failed, unconfirmed or a retry time from retryDelay. Between rounds the
 * thread sleeps until the next due order, at most the poll interval, or until wake or stop signals
 * it through m_mutex, m_wakeUp and the m_woken and m_stopping flags.
 */
#include "maker/OutboxSender.h"

#include <algorithm>
#include <ostream>

namespace vantor::maker {

namespace {

// Records each step of one delivery in the outbox as the transport reports it.
class OutboxProgress final : public DeliveryProgress
{
public:
    OutboxProgress(Outbox& outbox, const MakerClock& clock, std::int64_t id, std::ostream& log)
        : m_outbox(outbox), m_clock(clock), m_id(id), m_log(log)
    {}

    bool endingMessage() override
    {
        try {
            m_outbox.markEnding(m_id);
            return true;
        } catch (const std::exception& e) {
            // Without the mark a restart could not tell that the end went out: do not send it.
            m_log << "VantorMaker: order " << m_id << " not ended: " << e.what() << std::endl;
            return false;
        }
    }

    void accepted() override
    {
        try {
            m_outbox.markSent(m_id, m_clock.nowMs());
            // Only a successful mark sets the flag; when markSent throws here, deliverOne writes
            // sent again after the transport returns.
            m_marked = true;
        } catch (const std::exception& e) {
            m_log << "VantorMaker: order " << m_id << " sent but not marked yet: " << e.what() << std::endl;
        }
    }

    bool marked() const { return m_marked; }

private:
    Outbox& m_outbox;
    const MakerClock& m_clock;
    std::int64_t m_id;
    std::ostream& m_log;
    bool m_marked = false;
};

} // namespace

std::chrono::milliseconds retryDelay(int attempts, std::chrono::milliseconds first,
                                     std::chrono::milliseconds longest)
{
    // With first 30 s and longest 1 h: attempts 1 gives 30 s, 3 gives 120 s, and 8 would double to
    // 3840 s and is cut to 3600 s; attempts of 0 or fewer also give 30 s. The loop stops once
    // delay reaches longest, so large attempt counts do no further doubling.
    std::chrono::milliseconds delay = first;
    for (int i = 1; i < attempts && delay < longest; ++i)
        delay *= 2;
    return std::min(delay, longest);
}

OutboxSender::OutboxSender(Outbox& outbox, MailTransport& transport, const MakerClock& clock,
                           OutboxSenderSettings settings, std::ostream& log)
    : m_outbox(outbox), m_transport(transport), m_clock(clock), m_settings(std::move(settings)), m_log(log)
{}

OutboxSender::~OutboxSender()
{
    stop();
}

void OutboxSender::start()
{
    // A thread that is already running is left alone; once stop has joined it, start can launch a
    // new one.
    if (m_thread.joinable()) return;
    m_stopping = false;
    m_thread = std::thread([this] { run(); });
}

void OutboxSender::stop()
{
    {
        // The flag is set under the mutex, so the waiting thread cannot test its predicate between
        // the set and the notify and miss it.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wakeUp.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void OutboxSender::wake()
{
    {
        std::lock_guard lock(m_mutex);
        // The flag stays set until the thread consumes it, so a wake that arrives during a
        // delivery still cuts the following wait short.
        m_woken = true;
    }
    m_wakeUp.notify_all();
}

int OutboxSender::deliverDue()
{
    // Recovery runs before the first round, and again only when run has cleared the flag after a
    // failure.
    if (!m_recovered) {
        const int changed = m_outbox.recover(m_clock.nowMs());
        if (changed > 0) m_log << "VantorMaker: " << changed << " interrupted orders recovered" << std::endl;
        m_recovered = true;
    }
    int count = 0;
    while (deliverOne())
        ++count;
    return count;
}

bool OutboxSender::deliverOne()
{
    // claimDue has already added one attempt, so after an order's first try attempts is 1 and the
    // retry waits retryFirst.
    const auto order = m_outbox.claimDue(m_clock.nowMs());
    if (!order) return false;
    OutboxProgress progress(m_outbox, m_clock, order->id, m_log);
    const Envelope envelope{m_settings.from, order->recipient, order->message};
    const DeliveryResult result = m_transport.send(envelope, progress);
    const std::int64_t now = m_clock.nowMs();
    switch (result.outcome) {
    case DeliveryOutcome::Accepted:
        // accepted may already have marked the order during the send; when it did not, or its mark
        // failed, the order is marked here, and a failure at this point throws out to run.
        if (!progress.marked()) m_outbox.markSent(order->id, now);
        m_log << "VantorMaker: order " << order->id << " sent" << std::endl;
        break;
    case DeliveryOutcome::Refused:
        m_outbox.markFailed(order->id, now, result.error);
        m_log << "VantorMaker: order " << order->id << " refused by the relay: " << result.error << std::endl;
        break;
    case DeliveryOutcome::Unknown:
        m_outbox.markUnconfirmed(order->id, now, result.error);
        m_log << "VantorMaker: order " << order->id
              << " unconfirmed (the relay's answer never came): " << result.error << std::endl;
        break;
    case DeliveryOutcome::NotSent:
        // The give-up age counts from when the order was taken, not from its first attempt; with
        // the default 72 h, an order whose relay stays unreachable is failed on its first try at
        // least 72 h after creation.
        if (now - order->createdMs >= m_settings.giveUpAfter.count()) {
            m_outbox.markFailed(order->id, now, "given up: " + result.error);
            m_log << "VantorMaker: order " << order->id << " given up: " << result.error << std::endl;
        } else {
            const auto delay = retryDelay(order->attempts, m_settings.retryFirst, m_settings.retryLongest);
            m_outbox.markRetry(order->id, now + delay.count(), result.error);
            m_log << "VantorMaker: order " << order->id << " not sent, next try in " << delay.count() / 1000
                  << " s: " << result.error << std::endl;
        }
        break;
    }
    return true;
}

void OutboxSender::run()
{
    for (;;) {
        try {
            deliverDue();
        } catch (const std::exception& e) {
            m_log << "VantorMaker: the sender failed: " << e.what() << std::endl;
            // An order may be left claimed: recover it on the next round (nothing is in flight now).
            m_recovered = false;
        }
        // If the next order is due in 500 ms and poll is 2 s, the wait is 500 ms; an overdue order
        // gives 0 and one due in 10 s gives 2 s. When the lookup throws, the full poll interval is
        // used.
        std::chrono::milliseconds wait = m_settings.poll;
        try {
            if (const auto due = m_outbox.nextDueMs())
                wait = std::clamp(std::chrono::milliseconds(*due - m_clock.nowMs()),
                                  std::chrono::milliseconds(0), m_settings.poll);
        } catch (const std::exception&) {
        }
        std::unique_lock lock(m_mutex);
        // Because of the predicate, a wake or stop set before the wait began returns at once
        // instead of sleeping.
        m_wakeUp.wait_for(lock, wait, [this] { return m_stopping || m_woken; });
        if (m_stopping) return;
        // The flag is cleared only after waking, so a wake that arrives during the next round is
        // kept for the wait after it.
        m_woken = false;
    }
}

} // namespace vantor::maker
