/*
 * Token buckets keyed by string: each key holds up to m_burst tokens, refilled at one per
 * m_refill; take() spends tokens and wait() only reports. The buckets live in m_buckets under
 * m_mutex. bucketOf() creates each bucket full, prunes full buckets when m_maxKeys is reached, and
 * past that makes every new key share one overflow bucket.
 */
#include "server/http/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace vantor::server {

// A burst below 1, a zero refill or zero keys are raised, so one token can always be held and
// tokensAt never divides by zero.
RateLimiter::RateLimiter(double burst, LimitClock::duration refill, std::size_t maxKeys)
    : m_burst(std::max(1.0, burst)), m_refill(std::max(refill, LimitClock::duration(1))),
      m_maxKeys(std::max<std::size_t>(1, maxKeys))
{}

double RateLimiter::tokensAt(const Bucket& bucket, LimitClock::time_point now) const
{
    if (now <= bucket.updated) return bucket.tokens;
    // Example: burst 5, refill 2 s, 1 token left, 3 s later gives 1 + 1.5 = 2.5 tokens; a time not
    // after updated adds nothing.
    const double gained =
        std::chrono::duration<double>(now - bucket.updated) / std::chrono::duration<double>(m_refill);
    return std::min(m_burst, bucket.tokens + gained);
}

void RateLimiter::dropFullBuckets(LimitClock::time_point now)
{
    for (auto it = m_buckets.begin(); it != m_buckets.end();) {
        // A full bucket answers exactly as a fresh one would, so erasing it changes no result.
        if (tokensAt(it->second, now) >= m_burst)
            it = m_buckets.erase(it);
        else
            ++it;
    }
}

RateLimiter::Bucket* RateLimiter::bucketOf(const std::string& key, LimitClock::time_point now)
{
    auto found = m_buckets.find(key);
    if (found != m_buckets.end()) return &found->second;
    if (m_buckets.size() >= m_maxKeys) dropFullBuckets(now);
    if (m_buckets.size() >= m_maxKeys) {
        // Once started, the overflow bucket keeps its state, so every unseen key is limited
        // together while the table stays full.
        if (!m_overflowStarted) {
            m_overflow = {m_burst, now};
            m_overflowStarted = true;
        }
        return &m_overflow;
    }
    return &(m_buckets[key] = Bucket{m_burst, now});
}

RateLimiter::LimitClock::duration RateLimiter::take(const std::string& key, LimitClock::time_point now,
                                                    double cost)
{
    std::lock_guard lock(m_mutex);
    Bucket& bucket = *bucketOf(key, now);
    const double tokens = tokensAt(bucket, now);
    // The 1e-9 slack lets a bucket refilled to exactly cost pass despite double rounding.
    if (tokens + 1e-9 >= cost) {
        bucket.tokens = tokens - cost;
        // max keeps updated from moving back when now is earlier than a previous take.
        bucket.updated = std::max(now, bucket.updated);
        return LimitClock::duration::zero();
    }
    // Example: cost 1, 0.25 tokens, refill 4 s gives a wait of 0.75 × 4 = 3 s, and nothing is
    // spent.
    return std::chrono::duration_cast<LimitClock::duration>((cost - tokens) *
                                                            std::chrono::duration<double>(m_refill));
}

RateLimiter::LimitClock::duration RateLimiter::wait(const std::string& key, LimitClock::time_point now,
                                                    double cost) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_buckets.find(key);
    // An unknown key counts as full; wait() never creates a bucket or looks at the overflow one.
    const double tokens = found == m_buckets.end() ? m_burst : tokensAt(found->second, now);
    if (tokens + 1e-9 >= cost) return LimitClock::duration::zero();
    return std::chrono::duration_cast<LimitClock::duration>((cost - tokens) *
                                                            std::chrono::duration<double>(m_refill));
}

std::size_t RateLimiter::keys() const
{
    std::lock_guard lock(m_mutex);
    return m_buckets.size();
}

int retryAfterSeconds(RateLimiter::LimitClock::duration wait)
{
    const double seconds = std::chrono::duration<double>(wait).count();
    // Rounds up to whole seconds within 1..86400 for Retry-After, so 0.2 s gives 1.
    return static_cast<int>(std::clamp(std::ceil(seconds), 1.0, 86400.0));
}

} // namespace vantor::server
