#pragma once

#include <chrono>

namespace vantor::server {

// The room's clocks: steady time drives the tables, wall time is shown to the players.
class RoomClock
{
public:
    virtual ~RoomClock() = default;
    virtual std::chrono::steady_clock::time_point steadyNow() const = 0;
    virtual std::chrono::system_clock::time_point wallNow() const = 0;
};

class SystemRoomClock final : public RoomClock
{
public:
    std::chrono::steady_clock::time_point steadyNow() const override
    {
        return std::chrono::steady_clock::now();
    }
    std::chrono::system_clock::time_point wallNow() const override
    {
        return std::chrono::system_clock::now();
    }
};

} // namespace vantor::server
