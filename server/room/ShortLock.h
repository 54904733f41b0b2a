#pragma once

#include <mutex>

namespace vantor::server {

// A lock for the room's short critical sections (one table's record, the account book), where
// the pulls of all server threads meet for a microsecond at a time. It tries a little while
// before it sleeps: a thread put to sleep on a lock that comes free a moment later must wait for
// a core again, behind whatever took its place, and every connection of that thread waits with
// it. Only worth it for sections that never wait for I/O or another lock's sleeper.
class ShortLock
{
public:
    void lock()
    {
        for (int attempt = 0; attempt < SpinAttempts; ++attempt) {
            if (m_mutex.try_lock()) return;
            pause();
        }
        m_mutex.lock();
    }
    bool try_lock() { return m_mutex.try_lock(); }
    void unlock() { m_mutex.unlock(); }

private:
    // About a microsecond in all, longer than the sections it guards usually last.
    static constexpr int SpinAttempts = 64;

    static void pause()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__)
        asm volatile("yield");
#endif
    }

    std::mutex m_mutex;
};

} // namespace vantor::server
