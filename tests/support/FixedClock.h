#pragma once

#include "platform/Environment.h"

#include <chrono>
#include <ctime>

namespace vantor::test {

// A wall clock that stands still: at `time` (by default a moment in June 2026) until a test moves
// it, directly or to a local time of day on 13 December 2026.
class FixedClock final : public Clock
{
public:
    std::chrono::system_clock::time_point now() const override { return time; }

    void at(int hour, int minute)
    {
        std::tm local{};
        local.tm_year = 126;
        local.tm_mon = 11;
        local.tm_mday = 13;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_isdst = -1;
        time = std::chrono::system_clock::from_time_t(std::mktime(&local));
    }

    std::chrono::system_clock::time_point time = std::chrono::system_clock::from_time_t(1781000000);
};

} // namespace vantor::test
