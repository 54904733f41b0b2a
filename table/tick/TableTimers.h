#pragma once

#include "platform/Timer.h"

#include <functional>

namespace vantor {

// The one-second timers of the table window: the tick (`Timer3`), the face counter (`Timer6`),
// and the deal animation, bet clock and showdown timers. They are created off; a timer tick
// never overlaps another because they all run on the window's thread.
struct TableTimers
{
    struct Handlers
    {
        std::function<void()> tick;
        std::function<void()> faceCounter;
        std::function<void()> dealAnimation;
        std::function<void()> betClock;
        std::function<void()> showdown;
    };

    explicit TableTimers(Handlers handlers)
        : Timer3("Timer3", 1000, std::move(handlers.tick)),
          Timer6("Timer6", 1000, std::move(handlers.faceCounter)),
          DealTimer("DealTimer", 1000, std::move(handlers.dealAnimation)),
          BetClockTimer("BetClockTimer", 1000, std::move(handlers.betClock)),
          ShowdownTimer("ShowdownTimer", 1000, std::move(handlers.showdown))
    {}

    Timer Timer3;
    Timer Timer6;
    Timer DealTimer;
    Timer BetClockTimer;
    Timer ShowdownTimer;
};

} // namespace vantor
