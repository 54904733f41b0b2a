#include "server/room/ShortLock.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace vantor::server {
namespace {

// Four threads add to one plain counter under the lock, both through lock() (which tries before
// it sleeps) and through try_lock(); no addition may be lost, and try_lock() must fail while
// another holder has the lock.
TEST(ShortLockTest, ExcludesOtherHoldersWhetherItSpinsOrSleeps)
{
    ShortLock lock;
    long counter = 0;
    constexpr int Threads = 4;
    constexpr int Rounds = 50000;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < Rounds; ++i) {
                if (t % 2 == 0) {
                    std::lock_guard guard(lock);
                    ++counter;
                } else {
                    while (!lock.try_lock()) {
                    }
                    ++counter;
                    lock.unlock();
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(counter, long(Threads) * Rounds);

    std::unique_lock held(lock);
    std::thread other([&] { EXPECT_FALSE(lock.try_lock()); });
    other.join();
    held.unlock();
    EXPECT_TRUE(lock.try_lock());
    lock.unlock();
}

} // namespace
} // namespace vantor::server
