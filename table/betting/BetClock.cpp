/*
 * Counts the player's turn one tick at a time, drawing the countdown, light and elapsed bar in the
 * window model, and calls the time-out callback at TurnSeconds. start resets the counting state
 * and enables BetClockTimer. Each tick keeps Timer3 off, runs the optional watch, and counts only
 * once the own cards are drawn. m_roomLeft, set by roomSays and extendRoom, pulls the count
 * forward so that the time-out lands before the room's limit.
 */
#include "table/betting/BetClock.h"

#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
#include "table/tick/MajorTransfer.h"
#include "table/tick/TableSteps.h"

#include <algorithm>

namespace vantor {

using namespace handctl;

void BetClock::start(std::optional<int> roomSecondsLeft)
{
    m_counting = false;
    m_sinceWatch = 0;
    roomSays(roomSecondsLeft);
    m_context.timers.BetClockTimer.setEnabled(true);
}

void BetClock::stop()
{
    m_context.timers.BetClockTimer.setEnabled(false);
}

bool BetClock::running() const
{
    return m_context.timers.BetClockTimer.enabled();
}

void BetClock::roomSays(std::optional<int> secondsLeft)
{
    if (secondsLeft)
        m_roomLeft = *secondsLeft - RoomMargin;
    else
        m_roomLeft.reset();
}

void BetClock::extendRoom(int seconds)
{
    if (m_roomLeft) *m_roomLeft += seconds;
}

void BetClock::colour(unsigned rgb)
{
    m_context.form[ClockLight].backColor = rgb;
    m_context.form[Countdown].backColor = rgb;
}

bool BetClock::ownCardsDrawn() const
{
    // Only a deal in progress holds the clock; cards that are simply not shown do not.
    return !m_context.timers.DealTimer.enabled() ||
           m_context.form[controls::at(controls::SecondCards, 4)].visible;
}

void BetClock::firstSecond()
{
    WindowModel& form = m_context.form;
    if (m_context.steps) m_context.steps->indicator.ShownActiveSeat = 0;
    m_context.sounds.play("half_bet.wma");
    form[ClockLight].visible = true;
    form[ClockLight].backColor = Green;
    form[Countdown].backColor = Black;
    form[CountdownBox].visible = true;
}

void BetClock::tick()
{
    WindowModel& form = m_context.form;
    m_context.timers.Timer3.setEnabled(false);
    setShown(form, controls::TableMonitor, false);

    // The room's seconds keep running down even while the count below waits for the cards.
    if (m_roomLeft) --*m_roomLeft;
    // A PullInterval of 0 or less is read as 1, so the watch then runs every tick; a false answer
    // ends this tick.
    if (m_watch && ++m_sinceWatch >= std::max(1, m_context.state.PullInterval)) {
        m_sinceWatch = 0;
        if (!m_watch()) return;
    }
    if (!ownCardsDrawn()) return;
    const bool first = !m_counting;
    m_counting = true;

    ++BetClockSeconds;
    // Never longer than the room waits: the time-out comes before the room acts itself.
    if (m_roomLeft) BetClockSeconds = std::max(BetClockSeconds, TurnSeconds - *m_roomLeft);
    Control& bar = form[ElapsedBar];
    bar.visible = true;
    bar.value = std::clamp(BetClockSeconds, 0, bar.maximum);
    form[TurnPointer].visible = true;

    // The first counted tick runs firstSecond even when the count has already jumped past 1.
    if (first || BetClockSeconds == 1) firstSecond();
    if (BetClockSeconds == 21) {
        form[ClockLight].visible = false;
        form[Countdown].visible = false;
        form[CountdownBox].visible = false;
        setShown(form, controls::CountdownPanel, false);
        form[TurnPointer].visible = false;
    }
    if (BetClockSeconds >= TurnSeconds) {
        BetClockSeconds = 0;
        form[ClockLight].visible = false;
        form[CountdownBox].visible = false;
        setShown(form, controls::CountdownPanel, false);
        form[TurnPointer].visible = false;
        bar.visible = false;
        bar.value = 0;
        form[TimeBankButton].enabled = false;
        form[Countdown].backColor = Black;
        form.touch();
        // The time-out ends the turn; the take-action stops this clock.
        m_timeOut(m_context.values.ToCall == "0");
        return;
    }
    form[Countdown].text = std::to_string(20 - BetClockSeconds);
    if (BetClockSeconds == 10) {
        form[ClockLight].visible = true;
        form[CountdownBox].visible = true;
        setShown(form, controls::CountdownPanel, false);
        form[TurnPointer].visible = false;
        colour(Yellow);
        BlinkPhase = 0;
        m_context.sounds.play("bet_timer_2.wma");
    }
    if (BetClockSeconds >= 10) {
        // At second 10 the phase goes from 0 to 1, giving dark yellow with the pointer hidden, and
        // at 11 it goes back to 0. By 15 it is 0 again, giving red with the pointer hidden.
        BlinkPhase = 1 - BlinkPhase;
        if (BetClockSeconds < 15) {
            colour(BlinkPhase == 1 ? DarkYellow : Yellow);
            form[TurnPointer].visible = BlinkPhase == 0;
        } else {
            colour(BlinkPhase == 1 ? DarkRed : Red);
            form[TurnPointer].visible = BlinkPhase == 1;
        }
    }
    form.touch();
}

} // namespace vantor
