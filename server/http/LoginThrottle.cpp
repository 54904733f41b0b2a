/*
 * Pairs a per-address RateLimiter of failures with counters that summary() turns into at most one
 * log line per interval. allows() and wait() only read the limiter's tokens, and only failed()
 * spends one. The counters are shared under m_mutex, and m_lastLine marks where the current
 * interval began: the first failure or refusal after a quiet interval sets it.
 */
#include "server/http/LoginThrottle.h"

namespace vantor::server {

namespace {

// Addresses tallied for one summary; more only add to the totals.
constexpr std::size_t TalliedAddresses = 10000;

} // namespace

LoginThrottle::LoginThrottle(std::string what, double burst, LimitClock::duration refill,
                             LimitClock::duration summaryInterval)
    : m_what(std::move(what)), m_interval(summaryInterval), m_failures(burst, refill)
{}

bool LoginThrottle::allows(const std::string& address, LimitClock::time_point now)
{
    // Checking through wait() spends no token, so only failed() uses up an address's burst, and a
    // successful login costs nothing.
    if (m_failures.wait(address, now) == LimitClock::duration::zero()) return true;
    std::lock_guard lock(m_mutex);
    ++m_refused;
    // The first event after a quiet interval starts the clock for the next summary.
    if (!m_lastLine) m_lastLine = now;
    return false;
}

LoginThrottle::LimitClock::duration LoginThrottle::wait(const std::string& address,
                                                        LimitClock::time_point now) const
{
    return m_failures.wait(address, now);
}

void LoginThrottle::failed(const std::string& address, LimitClock::time_point now)
{
    m_failures.take(address, now);
    std::lock_guard lock(m_mutex);
    ++m_failed;
    // Once 10000 addresses are tallied, new addresses count only in m_failed while known ones
    // still grow, so the map stays bounded.
    if (m_byAddress.size() < TalliedAddresses || m_byAddress.count(address)) ++m_byAddress[address];
    if (!m_lastLine) m_lastLine = now;
}

std::optional<std::string> LoginThrottle::summary(LimitClock::time_point now)
{
    std::lock_guard lock(m_mutex);
    if (!m_lastLine || now - *m_lastLine < m_interval) return std::nullopt;
    if (m_failed == 0 && m_refused == 0) {
        // A quiet interval: the next failure starts a new one.
        m_lastLine.reset();
        return std::nullopt;
    }
    std::string top;
    std::uint64_t most = 0;
    // Only a strictly larger count replaces top, so a tie keeps the address that comes first in
    // map order.
    for (const auto& [address, count] : m_byAddress) {
        if (count > most) {
            most = count;
            top = address;
        }
    }
    // The length of the interval being summed, at least m_interval by the check above.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - *m_lastLine).count();
    std::string line = m_what + " logins in the last " + std::to_string(seconds) +
                       " s: " + std::to_string(m_failed) + " failed from " +
                       std::to_string(m_byAddress.size()) +
                       (m_byAddress.size() == 1 ? " address" : " addresses") + ", " +
                       std::to_string(m_refused) + " refused while throttled";
    // most is 0 only when the interval had refusals but no failures, so then no address is named.
    if (most > 0) line += "; most from " + top + " (" + std::to_string(most) + ")";
    m_failed = 0;
    m_refused = 0;
    m_byAddress.clear();
    // The next interval starts now, so lines come at most once per m_interval.
    m_lastLine = now;
    return line;
}

} // namespace vantor::server
