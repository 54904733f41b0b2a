/*
 * Runs one background thread that applies queued batches in order through RoomStore::apply with
 * the mutex released, so queuing never waits on the store. flush waits until the count of written
 * batches reaches the count queued when it was called.
 */
#include "server/StoreWriter.h"

#include <iostream>

namespace vantor {

// m_thread is the last member, so the mutex, queue and counters exist before run starts.
StoreWriter::StoreWriter(RoomStore& store) : m_store(store), m_thread([this] { run(); }) {}

StoreWriter::~StoreWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void StoreWriter::queue(std::vector<StoreChange> batch)
{
    if (batch.empty()) return;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(batch));
        ++m_queued;
    }
    m_changed.notify_all();
}

void StoreWriter::flush()
{
    std::unique_lock lock(m_mutex);
    // A failed batch still counts as written, so flush returns after a failure too.
    const std::uint64_t target = m_queued;
    m_changed.wait(lock, [&] { return m_written >= target; });
}

std::uint64_t StoreWriter::failures() const
{
    std::lock_guard lock(m_mutex);
    return m_failures;
}

void StoreWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
        // Returns only on an empty queue, so the destructor's join comes after every queued batch
        // was tried.
        if (m_queue.empty()) return; // stopping with nothing left
        auto batch = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        bool failed = false;
        try {
            m_store.apply(batch);
        } catch (const std::exception& e) {
            failed = true;
            std::cerr << "VantorRoom: store write failed: " << e.what() << std::endl;
        }
        lock.lock();
        if (failed) ++m_failures;
        ++m_written;
        m_changed.notify_all();
    }
}

} // namespace vantor
