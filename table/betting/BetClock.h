#pragma once

#include "table/tick/TableContext.h"

#include <functional>
#include <optional>

namespace vantor {

// The bet clock: the player's turn on the bet-clock timer, 23 seconds. While it runs it keeps the
// table tick off (every second), so no pull happens during the turn. Second 1: the indicator is
// made to redraw, "half_bet.wma", green light, countdown box shown. The countdown shows
// 20 - seconds. Second 10: yellow light and countdown, "bet_timer_2.wma", the time-bank button is
// enabled; from then on the light blinks every second: dark yellow / yellow (pointer hidden / shown)
// below second 15, dark red / red (pointer shown / hidden) from 15 on. Second 21 hides the light,
// the countdown and the pointer. Second 23 is the time-out: the clock resets and the turn is
// answered with a check when nothing is to be called, else with a fold.
//
// The clock counts from the moment the own hole cards are drawn: while the deal animation has not
// laid them yet it waits. It never outlasts the room: given the seconds the room leaves (field 63,
// read at the turn's set-up and again by the turn watch), the clock is put forward so that its
// time-out comes RoomMargin seconds before the room would act itself (a turn taken up again after
// a restart shows what is left of it, not a fresh clock). Every pull interval the watch asks the
// room whether it still waits for this seat; when it says no, the watch ends the turn.
class BetClock
{
public:
    static constexpr int TurnSeconds = 23;
    // The time-out reaches the room this long before the room's own limit.
    static constexpr int RoomMargin = 3;

    // timeOut is called with true for a check, false for a fold; it stops the clock.
    BetClock(TableContext& context, std::function<void(bool check)> timeOut)
        : m_context(context), m_timeOut(std::move(timeOut))
    {}

    int BetClockSeconds = 0;
    int BlinkPhase = 0;

    // Starts the turn's clock; roomSecondsLeft: what the room leaves (nothing: a room that does not
    // say).
    void start(std::optional<int> roomSecondsLeft = std::nullopt);
    void stop();
    bool running() const;
    void tick();

    // The room's seconds left, read again: the clock follows them from now on.
    void roomSays(std::optional<int> secondsLeft);
    // The room granted this many seconds more (the time bank).
    void extendRoom(int seconds);
    // The seconds the room leaves after the margin, as the clock keeps them (nothing: no limit).
    std::optional<int> roomSeconds() const { return m_roomLeft; }
    // Called every pull interval while the clock runs; false when it ended the turn.
    void setWatch(std::function<bool()> watch) { m_watch = std::move(watch); }

private:
    void colour(unsigned rgb);
    bool ownCardsDrawn() const;
    void firstSecond();

    TableContext& m_context;
    std::function<void(bool)> m_timeOut;
    std::function<bool()> m_watch;
    std::optional<int> m_roomLeft;
    bool m_counting = false;
    int m_sinceWatch = 0;
};

} // namespace vantor
