#pragma once

#include "server/http/RateLimiter.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace vantor::server {

// Throttles failed logins per client address: an address may fail `burst` times at once and
// then once per `refill`; while its failures are used up, allows() is false and the caller
// refuses the login without checking it, so guessing gains nothing from speed. Each failure and
// each refusal is counted for summary(), which gives at most one log line per interval ("what"
// names the server: "HTTP", "FTP"), never one per attempt, and no secret: only counts and the
// address with the most failures. Thread-safe; the caller passes the time.
class LoginThrottle
{
public:
    using LimitClock = RateLimiter::LimitClock;

    LoginThrottle(std::string what, double burst, LimitClock::duration refill,
                  LimitClock::duration summaryInterval = std::chrono::seconds(60));

    // Whether the address may try a login now; a refusal is counted for the summary.
    bool allows(const std::string& address, LimitClock::time_point now);
    // How long the address must wait before it may try again (zero when it may).
    LimitClock::duration wait(const std::string& address, LimitClock::time_point now) const;
    // Counts a failed login of the address.
    void failed(const std::string& address, LimitClock::time_point now);

    // Once the interval has passed since the last line and something was counted: one line
    // summing the failures and refusals since then; nothing otherwise.
    std::optional<std::string> summary(LimitClock::time_point now);

private:
    const std::string m_what;
    const LimitClock::duration m_interval;
    RateLimiter m_failures;
    mutable std::mutex m_mutex;
    std::map<std::string, std::uint64_t> m_byAddress; // failures since the last line (bounded)
    std::uint64_t m_failed = 0;
    std::uint64_t m_refused = 0;
    std::optional<LimitClock::time_point> m_lastLine;
};

} // namespace vantor::server
