/*
 * Tests OutboxSender, which claims due orders from an Outbox and hands them to a transport, and
 * tests the retryDelay backoff. A ScriptedTransport plays back scripted steps and records what it
 * sent. A FakeClock moves time only on advance, so each retry comes due exactly when a test says.
 * The tests follow an order through Queued, Sending, Ending, Sent, Failed and Unconfirmed. They
 * show that Ending must be stored before the message end may go out, and that a restart never
 * sends again an order that reached Ending. The last test runs the sender's own thread and wakes
 * it.
 */
#include "maker/OutboxSender.h"
#include "MakerFakes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <thread>

#include <sstream>

namespace vantor::maker {
namespace {

using namespace std::chrono_literals;
using Step = test::ScriptedTransport::Step;

TEST(RetryDelay, DoublesUpToTheLongestWait)
{
    // Each attempt n waits 30s times 2^(n-1) up to the cap: attempt 7 gives 30s·64 = 1920s, and
    // attempt 8 would give 3840s, cut to 3600s. Attempt 0 is treated like attempt 1.
    const std::pair<int, std::chrono::milliseconds> cases[] = {
        {1, 30s}, {2, 60s}, {3, 120s}, {7, 1920s}, {8, 3600s}, {50, 3600s}, {0, 30s},
    };
    for (const auto& [attempts, delay] : cases)
        EXPECT_EQ(retryDelay(attempts, 30s, 3600s), delay) << attempts;
}

class OutboxSenderTest : public ::testing::Test
{
protected:
    OutboxSenderTest()
    {
        settings.from = "noreply@maker.example";
        settings.retryFirst = 30s;
        // The first retry waits 30s and waits are capped at 600s. Orders still failing after an
        // hour are given up.
        settings.retryLongest = 600s;
        settings.giveUpAfter = 1h;
    }

    std::int64_t add(const std::string& recipient)
    {
        // add reports the new id through the pointer, uses default limits and takes the fake
        // clock's time as the creation time.
        std::int64_t id = 0;
        outbox.add(test::newOrder(recipient), {}, clock.nowMs(), &id);
        return id;
    }

    // find's result is used without a check, so the id must exist.
    OrderState state(std::int64_t id) { return outbox.find(id)->state; }

    vantor::test::TempFolder folder;
    Outbox outbox{folder.path()};
    test::FakeClock clock;
    test::ScriptedTransport transport;
    OutboxSenderSettings settings;
    std::ostringstream log;
};

TEST_F(OutboxSenderTest, AnAcceptedOrderIsSentOnceWithItsMessageUnchanged)
{
    const auto id = add("friend@example.com");
    OutboxSender sender(outbox, transport, clock, settings, log);
    // deliverDue returns how many orders it handled. The second call returns 0 because a Sent
    // order is never claimed again.
    EXPECT_EQ(sender.deliverDue(), 1);
    EXPECT_EQ(state(id), OrderState::Sent);
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].from, "noreply@maker.example");
    EXPECT_EQ(transport.sent[0].to, "friend@example.com");
    // The transport gets the message exactly as the outbox stores it.
    EXPECT_EQ(transport.messages[0], outbox.find(id)->message);
    EXPECT_EQ(sender.deliverDue(), 0);
    EXPECT_EQ(transport.sent.size(), 1u);
}

TEST_F(OutboxSenderTest, TheEndIsRecordedBeforeItGoesOutAndSentOnTheRelaysAnswer)
{
    const auto id = add("friend@example.com");
    std::vector<OrderState> seen;
    // onEnding runs just before the transport lets the end go out. Seeing Ending there shows the
    // state was stored first.
    transport.onEnding = [&] { seen.push_back(state(id)); };
    OutboxSender sender(outbox, transport, clock, settings, log);
    sender.deliverDue();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], OrderState::Ending);
    EXPECT_EQ(state(id), OrderState::Sent);
}

TEST_F(OutboxSenderTest, NotSentWaitsAndDoublesTheWaitThenSends)
{
    const auto id = add("friend@example.com");
    // Two refused connections followed by an accepted delivery.
    transport.steps = {{DeliveryOutcome::NotSent, false, false, "connection refused"},
                       {DeliveryOutcome::NotSent, false, false, "connection refused"},
                       {DeliveryOutcome::Accepted, true, true, ""}};
    OutboxSender sender(outbox, transport, clock, settings, log);
    EXPECT_EQ(sender.deliverDue(), 1);
    EXPECT_EQ(state(id), OrderState::Queued);
    // The first failure sets the next try at retryFirst, 30s, after now.
    EXPECT_EQ(outbox.find(id)->nextAttemptMs, clock.nowMs() + 30'000);
    EXPECT_EQ(outbox.find(id)->lastError, "connection refused");
    // At 29s the order is not yet due. One more second makes it due.
    clock.advance(29s);
    EXPECT_EQ(sender.deliverDue(), 0);
    clock.advance(1s);
    EXPECT_EQ(sender.deliverDue(), 1);
    // The second failure doubles the wait to 60s.
    EXPECT_EQ(outbox.find(id)->nextAttemptMs, clock.nowMs() + 60'000);
    clock.advance(60s);
    EXPECT_EQ(sender.deliverDue(), 1);
    EXPECT_EQ(state(id), OrderState::Sent);
    // attempts counts every try, including the two that failed.
    EXPECT_EQ(outbox.find(id)->attempts, 3);
    EXPECT_EQ(transport.sent.size(), 3u);
}

TEST_F(OutboxSenderTest, RefusedFailsAndUnknownStaysUnconfirmedAndNeitherIsSentAgain)
{
    const auto refused = add("nobody@example.com");
    const auto unknown = add("friend@example.com");
    // A refusal marks the order Failed with the relay's text. An unknown outcome marks it
    // Unconfirmed. Neither is tried again a day later, nor by a fresh sender.
    transport.steps = {{DeliveryOutcome::Refused, false, false, "550 no such user"},
                       {DeliveryOutcome::Unknown, true, false, "timed out after the end"}};
    OutboxSender sender(outbox, transport, clock, settings, log);
    EXPECT_EQ(sender.deliverDue(), 2);
    EXPECT_EQ(state(refused), OrderState::Failed);
    EXPECT_EQ(outbox.find(refused)->lastError, "550 no such user");
    EXPECT_EQ(state(unknown), OrderState::Unconfirmed);
    clock.advance(24h);
    EXPECT_EQ(sender.deliverDue(), 0);
    // A new sender (a restart) does not send them either.
    OutboxSender restarted(outbox, transport, clock, settings, log);
    EXPECT_EQ(restarted.deliverDue(), 0);
    EXPECT_EQ(transport.sent.size(), 2u);
}

TEST_F(OutboxSenderTest, AnOrderNotSentPastTheGiveUpTimeFails)
{
    const auto id = add("friend@example.com");
    // Each round moves time on by 10 minutes, more than the 600s cap, so the order is due every
    // round. After about an hour of failures it is marked Failed with "given up", within eight
    // sends.
    transport.steps.assign(20, {DeliveryOutcome::NotSent, false, false, "connection refused"});
    OutboxSender sender(outbox, transport, clock, settings, log);
    for (int i = 0; i < 20 && state(id) == OrderState::Queued; ++i) {
        sender.deliverDue();
        clock.advance(10min);
    }
    EXPECT_EQ(state(id), OrderState::Failed);
    EXPECT_NE(outbox.find(id)->lastError.find("given up"), std::string::npos);
    EXPECT_LE(transport.sent.size(), 8u);
}

TEST_F(OutboxSenderTest, AnEndThatCannotBeRecordedIsNeverSent)
{
    const auto id = add("friend@example.com");
    // The database refuses to record the end (as a full disk would).
    sqlite3* db = nullptr;
    // Opens the outbox's database file directly. The trigger aborts any update that sets state to
    // 'ending'.
    ASSERT_EQ(sqlite3_open((folder.path() / "VantorMaker.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db,
                     "CREATE TRIGGER refuse_end BEFORE UPDATE OF state ON outbox WHEN NEW.state = 'ending' "
                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    OutboxSender sender(outbox, transport, clock, settings, log);
    sender.deliverDue();
    // The end was never let out. The order is back in Queued, and the log says it was not ended.
    EXPECT_FALSE(transport.endAllowed);
    EXPECT_EQ(state(id), OrderState::Queued);
    EXPECT_NE(log.str().find("not ended"), std::string::npos) << log.str();

    // Once the end can be recorded again, the order goes out.
    ASSERT_EQ(sqlite3_exec(db, "DROP TRIGGER refuse_end", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // 30s is retryFirst, so the order is due again.
    clock.advance(30s);
    sender.deliverDue();
    EXPECT_EQ(state(id), OrderState::Sent);
}

TEST_F(OutboxSenderTest, ARestartSendsWhatAKilledSenderLeftBeforeTheEndAndNothingAfterIt)
{
    const auto beforeEnd = add("before@example.com");
    const auto afterEnd = add("after@example.com");
    // A killed process left one order claimed and one with its end gone out.
    outbox.claimDue(clock.nowMs());
    outbox.claimDue(clock.nowMs());
    outbox.markEnding(afterEnd);
    OutboxSender sender(outbox, transport, clock, settings, log);
    EXPECT_EQ(sender.deliverDue(), 1);
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].to, "before@example.com");
    EXPECT_EQ(state(beforeEnd), OrderState::Sent);
    EXPECT_EQ(state(afterEnd), OrderState::Unconfirmed);
}

TEST_F(OutboxSenderTest, TheThreadSendsANewOrderWhenWoken)
{
    // The wait below gives up after 10s, long before a 60s poll, so only wake() can get the order
    // sent in time.
    settings.poll = 60s; // only the wake-up can make it look again in time
    OutboxSender sender(outbox, transport, clock, settings, log);
    sender.start();
    // Gives the thread time to start and go idle before the order arrives.
    std::this_thread::sleep_for(100ms);
    const auto id = add("friend@example.com");
    sender.wake();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (state(id) != OrderState::Sent && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    // Stops the thread before checking, so it is not still running when the test ends.
    sender.stop();
    EXPECT_EQ(state(id), OrderState::Sent);
}

} // namespace
} // namespace vantor::maker
