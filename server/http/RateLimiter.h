#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vantor::server {

// Per-key token buckets (a key is a client address, see ClientAddress.h): each key may spend
// `burst` tokens at once and gets one back every `refill`, never more than `burst`. take() spends
// them or says how long to wait; the caller passes the time, so tests drive it by hand.
//
// Memory stays bounded: at most maxKeys keys are kept. When that is reached, keys whose bucket
// is full again (they behave like a new key) are dropped; if none can go, every further new key
// shares one overflow bucket, so a flood from many addresses is still limited as a whole.
// Thread-safe.
class RateLimiter
{
public:
    using LimitClock = std::chrono::steady_clock;

    RateLimiter(double burst, LimitClock::duration refill, std::size_t maxKeys = 100000);

    // Spends cost tokens of the key: zero when they were there, otherwise the time until they
    // will be (nothing is spent then).
    LimitClock::duration take(const std::string& key, LimitClock::time_point now, double cost = 1);
    // The wait take() would answer, without spending.
    LimitClock::duration wait(const std::string& key, LimitClock::time_point now, double cost = 1) const;
    // Keys kept now (for tests and the soak's figures).
    std::size_t keys() const;

private:
    struct Bucket
    {
        double tokens = 0;
        LimitClock::time_point updated;
    };

    double tokensAt(const Bucket& bucket, LimitClock::time_point now) const;
    Bucket* bucketOf(const std::string& key, LimitClock::time_point now);
    void dropFullBuckets(LimitClock::time_point now);

    const double m_burst;
    const LimitClock::duration m_refill;
    const std::size_t m_maxKeys;
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Bucket> m_buckets;
    Bucket m_overflow;
    bool m_overflowStarted = false;
};

// Whole seconds to tell a client in Retry-After (at least 1).
int retryAfterSeconds(RateLimiter::LimitClock::duration wait);

} // namespace vantor::server
