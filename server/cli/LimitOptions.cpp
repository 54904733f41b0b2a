/*
 * Reads the limit options of serve into ServeLimits and turns its per-hour and per-minute rates
 * into a burst size and the time to earn one more. One table gives each numeric option its range,
 * and it is used both by isLimitOption and by parseLimitOption's error text. The parser then
 * matches the name again to pick the field.
 */
#include "server/cli/LimitOptions.h"

#include <algorithm>

namespace vantor::server {

namespace {

// One numeric option and its inclusive range.
struct NumberOption
{
    const char* name;
    long low;
    long high;
};

// Every numeric limit option. A name added here must also get its assignment in parseLimitOption;
// otherwise it parses and returns true without setting anything.
constexpr NumberOption NumberOptions[] = {
    {"--max-connections", 0, 1000000},
    {"--max-connections-per-address", 1, 1000000},
    {"--request-timeout", 1, 600},
    {"--idle-timeout", 1, 3600},
    {"--write-timeout", 1, 600},
    {"--registrations-per-hour", 1, 100000000},
    {"--registrations-per-hour-total", 1, 100000000},
    {"--login-failures-per-minute", 1, 100000000},
    {"--ftp-sessions", 1, 100000},
    {"--ftp-sessions-per-address", 1, 100000},
    {"--ftp-uploads", 1, 100000},
};

// Accepts only plain decimal digits, with no sign or spaces and at most nine of them, so the
// number stays below 10^9 and fits a long. For example, "0600" reads as 600.
bool readNumber(const std::string& text, long low, long high, long& value)
{
    if (text.empty() || text.size() > 9) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // value holds the parsed number even when it is out of range; callers use it only on true.
    return value >= low && value <= high;
}

} // namespace

double ServeLimits::registrationBurst() const
{
    // A sixth of the hourly rate may be used at once, never less than one. A rate of 120 gives a
    // burst of 20; a rate of 3 gives 1.
    return std::max(1.0, registrationsPerHour / 6.0);
}

std::chrono::milliseconds ServeLimits::registrationInterval() const
{
    // One registration is earned every hour divided by the rate, so 120 gives 30000 ms. The inner
    // max keeps a zero rate from dividing by zero. The outer one keeps the interval at least 1 ms,
    // since a rate of 100000000 would divide to 0.
    return std::chrono::milliseconds(std::max(1L, 3600000L / std::max(1, registrationsPerHour)));
}

double ServeLimits::registrationTotalBurst() const
{
    return std::max(1.0, registrationsPerHourTotal / 6.0);
}

std::chrono::milliseconds ServeLimits::registrationTotalInterval() const
{
    // The default of 3600 gives a burst of 600 above and one registration earned every 1000 ms
    // here.
    return std::chrono::milliseconds(std::max(1L, 3600000L / std::max(1, registrationsPerHourTotal)));
}

double ServeLimits::loginFailureBurst() const
{
    // Half the per-minute rate may be used at once: 60 gives 30.
    return std::max(1.0, loginFailuresPerMinute / 2.0);
}

std::chrono::milliseconds ServeLimits::loginFailureInterval() const
{
    // A rate of 60 a minute gives one failure earned every 1000 ms.
    return std::chrono::milliseconds(std::max(1L, 60000L / std::max(1, loginFailuresPerMinute)));
}

bool isLimitOption(const std::string& name)
{
    // --trusted-proxies is the only limit option with a text value, so it sits outside the numeric
    // table.
    if (name == "--trusted-proxies") return true;
    return std::any_of(std::begin(NumberOptions), std::end(NumberOptions),
                       [&name](const NumberOption& option) { return name == option.name; });
}

bool parseLimitOption(const std::string& name, const std::string& value, ServeLimits& limits,
                      std::string& error)
{
    if (name == "--trusted-proxies") {
        // The list is stored as given; its addresses are not checked here.
        limits.trustedProxies = value;
        return true;
    }
    for (const NumberOption& option : NumberOptions) {
        if (name != option.name) continue;
        long number = 0;
        // The message quotes the table's range, e.g. "--request-timeout takes a number from 1 to
        // 600, not 0".
        if (!readNumber(value, option.low, option.high, number)) {
            error = name + " takes a number from " + std::to_string(option.low) + " to " +
                    std::to_string(option.high) + ", not " + value;
            return false;
        }
        if (name == "--max-connections") limits.maxConnections = static_cast<std::size_t>(number);
        if (name == "--max-connections-per-address")
            limits.maxConnectionsPerAddress = static_cast<std::size_t>(number);
        if (name == "--request-timeout") limits.requestTimeout = static_cast<int>(number);
        if (name == "--idle-timeout") limits.idleTimeout = static_cast<int>(number);
        if (name == "--write-timeout") limits.writeTimeout = static_cast<int>(number);
        if (name == "--registrations-per-hour") limits.registrationsPerHour = static_cast<int>(number);
        if (name == "--registrations-per-hour-total")
            limits.registrationsPerHourTotal = static_cast<int>(number);
        if (name == "--login-failures-per-minute") limits.loginFailuresPerMinute = static_cast<int>(number);
        if (name == "--ftp-sessions") limits.ftpSessions = static_cast<std::size_t>(number);
        if (name == "--ftp-sessions-per-address")
            limits.ftpSessionsPerAddress = static_cast<std::size_t>(number);
        if (name == "--ftp-uploads") limits.ftpUploads = static_cast<std::size_t>(number);
        return true;
    }
    // Reached only when the name is neither the proxy option nor in the table.
    error = "unknown option " + name;
    return false;
}

std::string limitUsage()
{
    // The defaults quoted here repeat the ServeLimits member initialisers and must change with
    // them.
    return "      Limits (per client address: an IPv4 address, or an IPv6 /64):\n"
           "      --max-connections N          HTTP connections in all (default 0: as many as the\n"
           "                                   descriptor limit allows, less a reserve and the FTP\n"
           "                                   server's share); when full, the oldest connection of\n"
           "                                   the busiest address makes room for a new one\n"
           "      --max-connections-per-address N  (default 64; more are refused)\n"
           "      --request-timeout S          a request must arrive whole within S seconds of its\n"
           "                                   first byte (default 10)\n"
           "      --idle-timeout S             a kept-alive connection is closed after S seconds\n"
           "                                   without a request (default 15)\n"
           "      --write-timeout S            a client must take a reply within S seconds (default 10)\n"
           "      --registrations-per-hour N   registration numbers per address and hour, a sixth of\n"
           "                                   them at once (default 120); then 503 with Retry-After\n"
           "      --registrations-per-hour-total N  the same for all addresses together (default\n"
           "                                   3600: the ids of the room last decades of a flood)\n"
           "      --login-failures-per-minute N  requests with unknown player ids and failed FTP\n"
           "                                   logins per address and minute, half of them at once\n"
           "                                   (default 60); then the address is refused for a while,\n"
           "                                   with one log line a minute summing them up\n"
           "      --ftp-sessions N             FTP sessions in all (default 64; when full, as above)\n"
           "      --ftp-sessions-per-address N (default 8)\n"
           "      --ftp-uploads N              uploads in progress at once (default 16)\n"
           "      --trusted-proxies LIST       comma-separated addresses of reverse proxies whose\n"
           "                                   X-Forwarded-For names the client (default none)\n";
}

} // namespace vantor::server
