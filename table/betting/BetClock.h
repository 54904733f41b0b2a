#pragma once

#include "table/tick/TableContext.h"

#include <functional>

namespace vantor {

// The bet clock: the player's turn on the bet-clock timer, 23 seconds. While it runs it keeps the
// table tick off (every second), so no pull happens during the turn. Second 1: the indicator is
// made to redraw, "half_bet.wma", green light, countdown box shown. The countdown shows
// 20 - seconds. Second 10: yellow light and countdown, "bet_timer_2.wma", the time-bank button is
// enabled; from then on the light blinks every second: dark yellow / yellow (pointer hidden / shown)
// below second 15, dark red / red (pointer shown / hidden) from 15 on. Second 21 hides the light,
// the countdown and the pointer. Second 23 is the time-out: the clock resets and the turn is
// answered with a check when nothing is to be called, else with a fold.
class BetClock
{
public:
    // timeOut is called with true for a check, false for a fold; it stops the clock.
    BetClock(TableContext& context, std::function<void(bool check)> timeOut)
        : m_context(context), m_timeOut(std::move(timeOut))
    {}

    int BetClockSeconds = 0;
    int BlinkPhase = 0;

    void start();
    void stop();
    bool running() const;
    void tick();

private:
    void colour(unsigned rgb);

    TableContext& m_context;
    std::function<void(bool)> m_timeOut;
};

} // namespace vantor
