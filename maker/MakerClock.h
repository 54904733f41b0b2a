#pragma once

#include <chrono>
#include <cstdint>

namespace vantor::maker {

// The wall clock, injected so that tests choose the time (limits, retries, mail dates).
class MakerClock
{
public:
    virtual ~MakerClock() = default;
    virtual std::chrono::system_clock::time_point now() const = 0;

    std::int64_t nowMs() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count();
    }
};

class SystemMakerClock final : public MakerClock
{
public:
    std::chrono::system_clock::time_point now() const override { return std::chrono::system_clock::now(); }
};

} // namespace vantor::maker
