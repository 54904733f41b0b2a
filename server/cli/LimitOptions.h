#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace vantor::server {

// The resource limits of "VantorRoom serve", each a command-line option with a default fit for a
// room on the open Internet (see limitUsage()). Rates per client address are given per hour or
// per minute; a client may use a sixth (registrations) or a half (failed logins) of it at once.
struct ServeLimits
{
    std::size_t maxConnections = 0; // 0: as many as the descriptor limit allows
    std::size_t maxConnectionsPerAddress = 64;
    int requestTimeout = 10; // seconds from the first byte of a request to its end
    int idleTimeout = 15;    // seconds a kept-alive connection waits for its next request
    int writeTimeout = 10;   // seconds a client has to take a reply
    std::string trustedProxies;
    int registrationsPerHour = 120;
    int registrationsPerHourTotal = 3600; // all addresses together
    int loginFailuresPerMinute = 60;
    std::size_t ftpSessions = 64;
    std::size_t ftpSessionsPerAddress = 8;
    std::size_t ftpUploads = 16;

    // Registration numbers a client may take at once, and the time to earn one more.
    double registrationBurst() const;
    std::chrono::milliseconds registrationInterval() const;
    // The same for all addresses together.
    double registrationTotalBurst() const;
    std::chrono::milliseconds registrationTotalInterval() const;
    // Failed logins a client may make at once, and the time to earn one more.
    double loginFailureBurst() const;
    std::chrono::milliseconds loginFailureInterval() const;
};

// Whether name is one of the limit options.
bool isLimitOption(const std::string& name);
// Sets the limit option from its value; false with error set when the value is out of range.
bool parseLimitOption(const std::string& name, const std::string& value, ServeLimits& limits,
                      std::string& error);
// The options' lines for "VantorRoom --help".
std::string limitUsage();

} // namespace vantor::server
