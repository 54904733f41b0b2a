/*
 * Checks that StoreWriter hands queued batches to a RoomStore in queue order, retries a batch
 * whose apply throws, and reports through flush, failures() and lostBatches(). It also checks that
 * a writer going out of scope still writes what is queued. FlakyStore supplies the failures: its
 * apply throws for a set number of calls, or for every call when given -1, and otherwise records
 * the room code of each AddRoom change. Its counters sit behind a mutex because apply may run
 * while the test thread reads written() and attempts().
 */
#include "server/store/StoreWriter.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>

namespace vantor::server {
namespace {

using namespace std::chrono_literals;

// A store whose first failingApplies writes throw, as a full disk or a locked database would;
// it records the room of every batch it did write, in order.
class FlakyStore : public RoomStore
{
public:
    explicit FlakyStore(int failingApplies) : m_failing(failingApplies) {}

    int returnStacks() override { return 0; }
    int removeOrphanAccounts() override { return 0; }
    StoredState load() override { return {}; }
    // Counts every call, failing or not. While m_failing is non-zero the call throws before
    // writing anything, so a failed batch leaves no partial record. A positive count is used up
    // one per call, so 2 gives two throws and then success; -1 never reaches zero.
    void apply(const std::vector<StoreChange>& batch) override
    {
        std::lock_guard lock(m_mutex);
        ++m_attempts;
        if (m_failing != 0) {
            if (m_failing > 0) --m_failing;
            throw std::runtime_error("database or disk is full");
        }
        // Every change is taken to be AddRoom; std::get throws bad_variant_access on any other
        // alternative, which the batches built by room() never hold.
        for (const auto& change : batch)
            m_written.push_back(std::get<change::AddRoom>(change).room);
    }
    std::int64_t queueCommand(const std::vector<std::string>&) override { return 0; }
    std::vector<QueuedCommand> pendingCommands() override { return {}; }
    void finishCommand(std::int64_t, int, const std::string&) override {}
    std::optional<std::pair<int, std::string>> commandResult(std::int64_t) override { return {}; }

    std::vector<std::string> written()
    {
        std::lock_guard lock(m_mutex);
        return m_written;
    }
    int attempts()
    {
        std::lock_guard lock(m_mutex);
        return m_attempts;
    }

private:
    std::mutex m_mutex;
    int m_failing; // -1: fails for ever
    int m_attempts = 0;
    std::vector<std::string> m_written;
};

// Wraps one room code in a single-change batch, so each queue() call below is one batch.
std::vector<StoreChange> room(const char* code)
{
    return {change::AddRoom{code}};
}

TEST(StoreWriterTest, RetriesAFailedBatchAndKeepsTheOrder)
{
    FlakyStore store(2);
    StoreWriter writer(store, 1ms, 4ms);
    writer.queue(room("00113"));
    writer.queue(room("00114"));
    writer.queue(room("00115"));
    // With two throws the first batch is tried three times. The codes still arrive in queue order,
    // so a failed batch is retried before later ones are written, and failures() counts both
    // throws.
    ASSERT_TRUE(writer.flush(5s));
    EXPECT_EQ(store.written(), (std::vector<std::string>{"00113", "00114", "00115"}));
    EXPECT_EQ(writer.failures(), 2u);
    EXPECT_EQ(writer.lostBatches(), 0u);
}

TEST(StoreWriterTest, FlushReportsAStoreThatKeepsFailing)
{
    FlakyStore store(-1);
    {
        StoreWriter writer(store, 1ms, 2ms);
        writer.queue(room("00113"));
        // The store never succeeds, so flush gives up and returns false once its 50ms have run out
        // instead of waiting for a write.
        EXPECT_FALSE(writer.flush(50ms));
        EXPECT_GT(writer.failures(), 1u); // tried again, not dropped after the first failure
        EXPECT_TRUE(store.written().empty());
    }
    // Stopping gives up after a bounded number of attempts instead of hanging.
    EXPECT_GT(store.attempts(), 1);
}

TEST(StoreWriterTest, StopWritesWhatIsStillQueued)
{
    FlakyStore store(1);
    {
        // The writer is destroyed at the closing brace with batches still queued. The single throw
        // from FlakyStore(1) must be retried so that all four codes arrive, in order.
        StoreWriter writer(store, 1ms, 1ms);
        for (const char* code : {"00113", "00114", "00115", "00116"})
            writer.queue(room(code));
    }
    EXPECT_EQ(store.written(), (std::vector<std::string>{"00113", "00114", "00115", "00116"}));
}

} // namespace
} // namespace vantor::server
