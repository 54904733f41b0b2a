#pragma once

#include "server/store/RoomStore.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vantor::server {

// Applies batches of store changes on its own thread, one transaction per batch, in the order
// they were queued. The room queues under its lock (cheap) and never waits for the disk there;
// pages that must be durable before they answer (registration) wait with flush() afterwards.
//
// A batch that fails (disk full, database busy or locked) is not dropped: it stays first in the
// queue and is tried again after a pause that doubles up to maxRetryPause, so the store never
// misses a change that the room already made in memory, and later batches keep their order.
// When stopping, a failing batch is tried a few more times before the writer gives up on it.
class StoreWriter
{
public:
    explicit StoreWriter(RoomStore& store,
                         std::chrono::milliseconds firstRetryPause = std::chrono::milliseconds(100),
                         std::chrono::milliseconds maxRetryPause = std::chrono::milliseconds(5000));
    ~StoreWriter(); // writes everything still queued
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    void queue(std::vector<StoreChange> batch);
    // Waits until every batch queued before the call is written, or until the limit has passed
    // while the store keeps failing; true when everything was written.
    bool flush(std::chrono::milliseconds limit = std::chrono::milliseconds(10000));
    // Failed attempts to write a batch (each is logged to stderr).
    std::uint64_t failures() const;
    // Batches given up when the writer stopped with the store still failing.
    std::uint64_t lostBatches() const;

private:
    void run();

    static constexpr int AttemptsWhenStopping = 3;

    RoomStore& m_store;
    const std::chrono::milliseconds m_firstRetryPause;
    const std::chrono::milliseconds m_maxRetryPause;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::vector<StoreChange>> m_queue;
    std::uint64_t m_queued = 0;
    std::uint64_t m_written = 0;
    std::uint64_t m_failures = 0;
    std::uint64_t m_lost = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace vantor::server
