/*
 * Writes batches of store changes on one background thread, in queue order. queue() appends under
 * the mutex and wakes the thread. run() applies the front batch with the mutex released and
 * removes it only after it succeeds. flush() waits on the same condition variable until the
 * written count reaches the queued count it saw, and the destructor joins the thread so queued
 * batches are still tried before it returns.
 */
#include "server/store/StoreWriter.h"

#include <algorithm>
#include <iostream>

namespace vantor::server {

StoreWriter::StoreWriter(RoomStore& store, std::chrono::milliseconds firstRetryPause,
                         std::chrono::milliseconds maxRetryPause)
    : m_store(store), m_firstRetryPause(firstRetryPause), m_maxRetryPause(maxRetryPause),
      m_thread([this] { run(); })
{}

StoreWriter::~StoreWriter()
{
    {
        // The flag is set under the mutex so run() cannot miss it between checking its predicate
        // and starting to wait.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void StoreWriter::queue(std::vector<StoreChange> batch)
{
    // An empty batch is never queued, so it never counts toward flush().
    if (batch.empty()) return;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(batch));
        ++m_queued;
    }
    m_changed.notify_all();
}

bool StoreWriter::flush(std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_mutex);
    // Only batches queued before this call are waited for; batches queued later do not make the
    // wait longer.
    const std::uint64_t target = m_queued;
    return m_changed.wait_for(lock, limit, [&] { return m_written >= target; });
}

std::uint64_t StoreWriter::failures() const
{
    std::lock_guard lock(m_mutex);
    return m_failures;
}

std::uint64_t StoreWriter::lostBatches() const
{
    std::lock_guard lock(m_mutex);
    return m_lost;
}

void StoreWriter::run()
{
    std::unique_lock lock(m_mutex);
    std::chrono::milliseconds pause = m_firstRetryPause;
    int attemptsWhileStopping = 0;
    for (;;) {
        m_changed.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
        // A stopping writer with batches still queued keeps running until they are written or
        // given up.
        if (m_queue.empty()) return; // stopping with nothing left
        // The batch stays queued until it is written; only this thread removes batches.
        const std::vector<StoreChange>& batch = m_queue.front();
        lock.unlock();
        bool failed = false;
        try {
            m_store.apply(batch);
        } catch (const std::exception& e) {
            failed = true;
            std::cerr << "VantorRoom: store write failed, trying again: " << e.what() << std::endl;
        }
        lock.lock();
        if (!failed) {
            m_queue.pop_front();
            ++m_written;
            pause = m_firstRetryPause;
            attemptsWhileStopping = 0;
            m_changed.notify_all();
            continue;
        }
        ++m_failures;
        // Any success resets this count, so the batches are dropped only after three failures in a
        // row counted since stopping.
        if (m_stopping && ++attemptsWhileStopping >= AttemptsWhenStopping) {
            std::cerr << "VantorRoom: store still failing while stopping; " << m_queue.size()
                      << " batches of changes were not written" << std::endl;
            m_lost += m_queue.size();
            m_queue.clear();
            return;
        }
        // Stopping does not cut the pause short: the store gets its chance to recover.
        m_changed.wait_for(lock, pause, [] { return false; });
        // With the defaults the pauses run 100, 200, 400, 800, 1600 and 3200 ms, then 5000 ms for
        // every later failure.
        pause = std::min(pause * 2, m_maxRetryPause);
    }
}

} // namespace vantor::server
