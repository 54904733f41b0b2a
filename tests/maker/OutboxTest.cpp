/*
 * Tests Outbox, a store of mail orders and lock box drawers kept in VantorMaker.db in its folder.
 * Orders enter through add, which checks OrderLimits and the drawer rules. claimDue takes them out
 * oldest first. They then move through markEnding, markSent, markRetry, markFailed and
 * markUnconfirmed, and back through recover after a restart and requeue by hand. A
 * LockBoxRegistration order registers a drawer with a key hash, and a Withdrawal order is accepted
 * only with that drawer's key hash. The last tests cover opening a table made before drawers
 * existed, and two Outbox objects sharing one folder.
 */
#include "maker/Outbox.h"
#include "MakerFakes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace vantor::maker {
namespace {

using test::newOrder;

class OutboxTest : public ::testing::Test
{
protected:
    vantor::test::TempFolder folder;
    Outbox outbox{folder.path()};
    // A fixed millisecond time that every test offsets from.
    static constexpr std::int64_t Now = 1'700'000'000'000;
};

TEST_F(OutboxTest, AnAddedOrderIsQueuedDueAtOnceAndKeepsItsMessage)
{
    std::int64_t id = 0;
    // {} passes default OrderLimits.
    ASSERT_EQ(outbox.add(newOrder("a@example.com", MailKind::LockBoxRegistration, "<m1@test>"), {}, Now, &id),
              AddOutcome::Added);
    const auto entry = outbox.find(id);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->state, OrderState::Queued);
    EXPECT_EQ(entry->kind, MailKind::LockBoxRegistration);
    EXPECT_EQ(entry->recipient, "a@example.com");
    EXPECT_EQ(entry->messageId, "<m1@test>");
    // The stored message is the one newOrder built.
    EXPECT_EQ(entry->message, "Subject: x\r\n\r\nbody\r\n");
    EXPECT_EQ(entry->createdMs, Now);
    // An order's first due time is its creation time.
    EXPECT_EQ(outbox.nextDueMs(), Now);
}

TEST_F(OutboxTest, ClaimTakesTheOldestDueOrderOnceAndCountsTheAttempt)
{
    std::int64_t first = 0;
    std::int64_t second = 0;
    outbox.add(newOrder("a@example.com"), {}, Now, &first);
    outbox.add(newOrder("b@example.com"), {}, Now + 5, &second);
    // One millisecond before the first order exists, nothing is due.
    EXPECT_FALSE(outbox.claimDue(Now - 1));
    const auto claimed = outbox.claimDue(Now + 10);
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->id, first);
    // A claim counts the attempt and moves the order to Sending.
    EXPECT_EQ(claimed->attempts, 1);
    EXPECT_EQ(outbox.find(first)->state, OrderState::Sending);
    const auto next = outbox.claimDue(Now + 10);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->id, second);
    EXPECT_FALSE(outbox.claimDue(Now + 10));
    // With both orders claimed, nothing is due, so nextDueMs is empty.
    EXPECT_FALSE(outbox.nextDueMs());
}

TEST_F(OutboxTest, RetryQueuesAgainAtTheGivenTime)
{
    std::int64_t id = 0;
    outbox.add(newOrder("a@example.com"), {}, Now, &id);
    outbox.claimDue(Now);
    // Queues the order again, due 30000 ms later, keeping the error text.
    outbox.markRetry(id, Now + 30'000, "connection refused");
    EXPECT_FALSE(outbox.claimDue(Now + 29'999));
    EXPECT_EQ(outbox.nextDueMs(), Now + 30'000);
    const auto again = outbox.claimDue(Now + 30'000);
    ASSERT_TRUE(again);
    // Attempts add up across claims: one before the retry and one now.
    EXPECT_EQ(again->attempts, 2);
    EXPECT_EQ(again->lastError, "connection refused");
}

TEST_F(OutboxTest, RecoverRequeuesSendingAndLeavesEndingUnconfirmed)
{
    std::int64_t queued = 0;
    std::int64_t sending = 0;
    std::int64_t ending = 0;
    std::int64_t sent = 0;
    // Added at the same time, so the claims below take them in id order: the first is left
    // Sending, the second is moved to Ending, the third is marked Sent, and the fourth is queued
    // again an hour later.
    outbox.add(newOrder("sending@example.com"), {}, Now, &sending);
    outbox.add(newOrder("ending@example.com"), {}, Now, &ending);
    outbox.add(newOrder("sent@example.com"), {}, Now, &sent);
    outbox.add(newOrder("queued@example.com"), {}, Now, &queued);
    outbox.claimDue(Now);
    outbox.claimDue(Now);
    outbox.markEnding(ending);
    outbox.claimDue(Now);
    outbox.markSent(sent, Now + 1);
    outbox.claimDue(Now);
    outbox.markRetry(queued, Now + 3'600'000, "later");

    // Recovery queues the Sending order again and marks the Ending order Unconfirmed with an error
    // text. It leaves Sent alone.
    EXPECT_EQ(outbox.recover(Now + 10), 2);
    EXPECT_EQ(outbox.find(sending)->state, OrderState::Queued);
    EXPECT_EQ(outbox.find(ending)->state, OrderState::Unconfirmed);
    EXPECT_FALSE(outbox.find(ending)->lastError.empty());
    EXPECT_EQ(outbox.find(sent)->state, OrderState::Sent);
    // A restart tries every queued order at once.
    EXPECT_EQ(outbox.find(queued)->nextAttemptMs, Now + 10);
    std::vector<std::int64_t> claimed;
    while (const auto entry = outbox.claimDue(Now + 10))
        claimed.push_back(entry->id);
    // The requeued order comes before the other queued order because it has the lower id.
    EXPECT_EQ(claimed, (std::vector<std::int64_t>{sending, queued}));
}

TEST_F(OutboxTest, RequeueTakesOnlyUnconfirmedOrFailedOrders)
{
    std::int64_t unconfirmed = 0;
    std::int64_t failed = 0;
    std::int64_t sent = 0;
    outbox.add(newOrder("u@example.com"), {}, Now, &unconfirmed);
    outbox.add(newOrder("f@example.com"), {}, Now, &failed);
    outbox.add(newOrder("s@example.com"), {}, Now, &sent);
    // The mark calls work even on orders that were never claimed.
    outbox.markUnconfirmed(unconfirmed, Now, "no answer");
    outbox.markFailed(failed, Now, "550 no such user");
    outbox.markSent(sent, Now);
    EXPECT_TRUE(outbox.requeue(unconfirmed, Now + 5));
    EXPECT_TRUE(outbox.requeue(failed, Now + 5));
    // A Sent order and an unknown id cannot be requeued.
    EXPECT_FALSE(outbox.requeue(sent, Now + 5));
    EXPECT_FALSE(outbox.requeue(9999, Now + 5));
    EXPECT_EQ(outbox.find(unconfirmed)->state, OrderState::Queued);
    EXPECT_EQ(outbox.find(sent)->state, OrderState::Sent);
}

TEST_F(OutboxTest, InvitationsToOneAddressAreLimitedWithinTheWindow)
{
    OrderLimits limits;
    // Two invitations per address per 1000 ms. Addresses match whatever their letter case, so the
    // third add is refused.
    limits.perRecipient = 2;
    limits.perRecipientWindowMs = 1000;
    EXPECT_EQ(outbox.add(newOrder("friend@example.com"), limits, Now), AddOutcome::Added);
    EXPECT_EQ(outbox.add(newOrder("FRIEND@Example.com"), limits, Now + 1), AddOutcome::Added);
    EXPECT_EQ(outbox.add(newOrder("Friend@example.com"), limits, Now + 2), AddOutcome::RecipientLimit);
    // Another address, and the lock box kinds, are not held back by it.
    EXPECT_EQ(outbox.add(newOrder("other@example.com"), limits, Now + 2), AddOutcome::Added);
    EXPECT_EQ(outbox.add(newOrder("friend@example.com", MailKind::LockBoxRegistration), limits, Now + 2),
              AddOutcome::Added);
    // Once the window has passed the address may be invited again.
    EXPECT_EQ(outbox.add(newOrder("friend@example.com"), limits, Now + 1001), AddOutcome::Added);
    // Five orders: refused adds are not stored.
    EXPECT_EQ(outbox.list().size(), 5u);
}

TEST_F(OutboxTest, EachKindHasAnHourlyBudgetOfItsOwn)
{
    OrderLimits limits;
    // Three orders of one kind per hour. The fourth invitation is refused, while the other kinds
    // still have their own budget.
    limits.total = 3;
    limits.totalWindowMs = 3'600'000;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(outbox.add(newOrder("p" + std::to_string(i) + "@example.com"), limits, Now + i),
                  AddOutcome::Added);
    EXPECT_EQ(outbox.add(newOrder("late@example.com"), limits, Now + 10), AddOutcome::TotalLimit);
    // The invitations spent their budget, not the lock box's.
    EXPECT_EQ(outbox.add(newOrder("league@example.com", MailKind::LockBoxRegistration), limits, Now + 10),
              AddOutcome::Added);
    EXPECT_EQ(outbox.add(newOrder("league@example.com", MailKind::Withdrawal), limits, Now + 10),
              AddOutcome::Added);
    // At Now+3600001 the first invitation is past the hour, while the ones at Now+1 and Now+2
    // still count. That leaves room for one more.
    EXPECT_EQ(outbox.add(newOrder("late@example.com"), limits, Now + 3'600'001), AddOutcome::Added);
}

TEST_F(OutboxTest, AWithdrawalIsTakenOnlyForARegisteredDrawerAndItsKey)
{
    auto withdrawal = newOrder("league@example.com", MailKind::Withdrawal);
    // newOrder gives the same drawer and key hash for both kinds. A withdrawal before any
    // registration is refused.
    EXPECT_EQ(outbox.add(withdrawal, {}, Now), AddOutcome::DrawerKey); // not registered
    ASSERT_EQ(outbox.add(newOrder("league@example.com", MailKind::LockBoxRegistration), {}, Now),
              AddOutcome::Added);
    EXPECT_EQ(outbox.add(withdrawal, {}, Now + 1), AddOutcome::Added);
    auto forged = withdrawal;
    forged.drawerKeyHash = "hash-of-another-key";
    // A withdrawal with a different key hash is refused.
    EXPECT_EQ(outbox.add(forged, {}, Now + 2), AddOutcome::DrawerKey);
    auto takeOver = newOrder("league@example.com", MailKind::LockBoxRegistration);
    takeOver.drawerKeyHash = "hash-of-another-key";
    // Registering the taken drawer with another key is refused as DrawerTaken.
    EXPECT_EQ(outbox.add(takeOver, {}, Now + 3), AddOutcome::DrawerTaken);
    // The same key registers again without changing the drawer.
    EXPECT_EQ(outbox.add(newOrder("league@example.com", MailKind::LockBoxRegistration), {}, Now + 4),
              AddOutcome::Added);
    const auto drawers = outbox.drawers();
    ASSERT_EQ(drawers.size(), 1u);
    EXPECT_EQ(drawers[0].drawer, "003-00113/K7QX2M");
    EXPECT_EQ(drawers[0].keyHash, "hash-of-annas-key");
    // The drawer keeps its first registration time, even though the same key registered again.
    EXPECT_EQ(drawers[0].registeredMs, Now);
    // Three orders stored: the registration, the withdrawal and the second registration.
    EXPECT_EQ(outbox.list().size(), 3u);
    // Released, the drawer is registered again by the next key that comes.
    EXPECT_TRUE(outbox.releaseDrawer("003-00113/K7QX2M"));
    // Releasing succeeds only once.
    EXPECT_FALSE(outbox.releaseDrawer("003-00113/K7QX2M"));
    EXPECT_EQ(outbox.add(takeOver, {}, Now + 5), AddOutcome::Added);
    // After takeOver's key registers the drawer, the old key can no longer withdraw.
    EXPECT_EQ(outbox.add(withdrawal, {}, Now + 6), AddOutcome::DrawerKey);
}

TEST_F(OutboxTest, ARegistrationRefusedByALimitRegistersNoDrawer)
{
    OrderLimits limits;
    // Only one order of a kind per window.
    limits.total = 1;
    auto other = newOrder("league@example.com", MailKind::LockBoxRegistration);
    other.drawer = "003-00113/BBBBBB";
    ASSERT_EQ(outbox.add(other, limits, Now), AddOutcome::Added);
    EXPECT_EQ(outbox.add(newOrder("league@example.com", MailKind::LockBoxRegistration), limits, Now + 1),
              AddOutcome::TotalLimit);
    ASSERT_EQ(outbox.drawers().size(), 1u);
    // The registration refused by the limit left no drawer behind.
    EXPECT_EQ(outbox.drawers()[0].drawer, "003-00113/BBBBBB");
}

TEST_F(OutboxTest, WithdrawalsOfOneDrawerAreLimitedWithinTheDay)
{
    ASSERT_EQ(outbox.add(newOrder("league@example.com", MailKind::LockBoxRegistration), {}, Now),
              AddOutcome::Added);
    auto other = newOrder("league@example.com", MailKind::LockBoxRegistration);
    other.drawer = "003-00113/BBBBBB";
    ASSERT_EQ(outbox.add(other, {}, Now), AddOutcome::Added);
    OrderLimits limits;
    // Two withdrawals per drawer, and the window is shown to be about a day. The third is refused,
    // while the other drawer has its own count.
    limits.perDrawer = 2;
    const auto withdrawal = [] { return newOrder("league@example.com", MailKind::Withdrawal); };
    EXPECT_EQ(outbox.add(withdrawal(), limits, Now + 1), AddOutcome::Added);
    EXPECT_EQ(outbox.add(withdrawal(), limits, Now + 2), AddOutcome::Added);
    EXPECT_EQ(outbox.add(withdrawal(), limits, Now + 3), AddOutcome::DrawerLimit);
    auto othersWithdrawal = withdrawal();
    othersWithdrawal.drawer = "003-00113/BBBBBB";
    EXPECT_EQ(outbox.add(othersWithdrawal, limits, Now + 3), AddOutcome::Added);
    // Here the withdrawal at Now+1 is more than a day old, so one slot is free.
    EXPECT_EQ(outbox.add(withdrawal(), limits, Now + 24 * 3'600'000LL + 2), AddOutcome::Added);
}

TEST(OutboxUpgrade, AnOutboxOfAnEarlierVersionKeepsItsOrdersAndGainsTheDrawers)
{
    constexpr std::int64_t Now = 1'700'000'000'000;
    vantor::test::TempFolder folder;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder.path() / "VantorMaker.db").c_str(), &db), SQLITE_OK);
        // Creates an outbox table with only these columns and one queued withdrawal row, before
        // any Outbox opens the file.
        ASSERT_EQ(
            sqlite3_exec(db,
                         "CREATE TABLE outbox (id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL,"
                         " recipient TEXT NOT NULL, recipient_key TEXT NOT NULL, subject TEXT NOT NULL,"
                         " message TEXT NOT NULL, message_id TEXT NOT NULL UNIQUE, state TEXT NOT NULL,"
                         " attempts INTEGER NOT NULL DEFAULT 0, created_ms INTEGER NOT NULL,"
                         " next_attempt_ms INTEGER NOT NULL, done_ms INTEGER NOT NULL DEFAULT 0,"
                         " last_error TEXT NOT NULL DEFAULT '');"
                         "INSERT INTO outbox (kind, recipient, recipient_key, subject, message, message_id,"
                         " state, created_ms, next_attempt_ms) VALUES ('withdrawal', 'l@x.example',"
                         " 'l@x.example', 'old', 'm', '<old@x>', 'queued', 1, 1);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    Outbox outbox(folder.path());
    const auto orders = outbox.list();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].subject, "old");
    // The stored text 'withdrawal' reads back as MailKind::Withdrawal.
    EXPECT_EQ(orders[0].kind, MailKind::Withdrawal);
    EXPECT_TRUE(outbox.drawers().empty());
    // A registration works after opening, so drawer storage is in place.
    EXPECT_EQ(outbox.add(newOrder("league@example.com", MailKind::LockBoxRegistration), {}, Now),
              AddOutcome::Added);
    // A second opening finds the column there and changes nothing.
    Outbox again(folder.path());
    EXPECT_EQ(again.list().size(), 2u);
}

TEST_F(OutboxTest, AnotherOutboxOnTheSameFolderSeesEveryChange)
{
    std::int64_t id = 0;
    outbox.add(newOrder("a@example.com"), {}, Now, &id);
    Outbox other(folder.path());
    // The second Outbox claims the order, and the first sees it as Sending and cannot claim it
    // too.
    ASSERT_TRUE(other.claimDue(Now));
    EXPECT_EQ(outbox.find(id)->state, OrderState::Sending);
    EXPECT_FALSE(outbox.claimDue(Now));
}

} // namespace
} // namespace vantor::maker
