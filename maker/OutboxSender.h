#pragma once

#include "maker/MailTransport.h"
#include "maker/MakerClock.h"
#include "maker/Outbox.h"

#include <chrono>
#include <condition_variable>
#include <iosfwd>
#include <mutex>
#include <thread>

namespace vantor::maker {

// The wait before attempt number `attempts` + 1 after `attempts` failed ones: first, doubled
// each time, never more than longest.
std::chrono::milliseconds retryDelay(int attempts, std::chrono::milliseconds first,
                                     std::chrono::milliseconds longest);

struct OutboxSenderSettings
{
    std::string from; // the envelope's sender address
    std::chrono::milliseconds retryFirst{std::chrono::seconds(30)};
    std::chrono::milliseconds retryLongest{std::chrono::hours(1)};
    std::chrono::milliseconds giveUpAfter{std::chrono::hours(72)};
    // How often the thread looks at the outbox while nothing wakes it (orders put back by the
    // admin command of another process).
    std::chrono::milliseconds poll{std::chrono::seconds(2)};
};

// Delivers the outbox, one order at a time, on a thread of its own. At its start it recovers
// what a killed process left (Outbox::recover). For each due order: claim it (sending), hand it
// to the transport, which reports the end of the message (marked ending before it goes out)
// and the relay's acceptance (marked sent at once); then by the outcome: NotSent waits
// retryDelay and queues it again (failed once it is older than giveUpAfter), Refused is failed,
// Unknown is unconfirmed (never sent again by itself, see OrderState). deliverDue() is the same
// step without the thread, for tests.
class OutboxSender
{
public:
    OutboxSender(Outbox& outbox, MailTransport& transport, const MakerClock& clock,
                 OutboxSenderSettings settings, std::ostream& log);
    ~OutboxSender();
    OutboxSender(const OutboxSender&) = delete;
    OutboxSender& operator=(const OutboxSender&) = delete;

    void start();
    // Lets the current delivery finish, then ends the thread.
    void stop();
    // A new order was recorded: look at the outbox now.
    void wake();

    // Recovers, then delivers every order due now; returns how many were handed to the transport.
    int deliverDue();

private:
    void run();
    bool deliverOne();

    Outbox& m_outbox;
    MailTransport& m_transport;
    const MakerClock& m_clock;
    OutboxSenderSettings m_settings;
    std::ostream& m_log;
    std::mutex m_mutex;
    std::condition_variable m_wakeUp;
    bool m_woken = false;
    bool m_stopping = false;
    bool m_recovered = false;
    std::thread m_thread;
};

} // namespace vantor::maker
