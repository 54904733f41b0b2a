#pragma once

#include "server/RoomStore.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vantor {

// Applies batches of store changes on its own thread, one transaction per batch, in the order
// they were queued. The room queues under its lock (cheap) and never waits for the disk there;
// pages that must be durable before they answer (registration) wait with flush() afterwards.
class StoreWriter
{
public:
    explicit StoreWriter(RoomStore& store);
    ~StoreWriter(); // writes everything still queued
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    void queue(std::vector<StoreChange> batch);
    // Waits until every batch queued before the call is written.
    void flush();
    // Batches that could not be written (each is logged to stderr).
    std::uint64_t failures() const;

private:
    void run();

    RoomStore& m_store;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::vector<StoreChange>> m_queue;
    std::uint64_t m_queued = 0;
    std::uint64_t m_written = 0;
    std::uint64_t m_failures = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace vantor
