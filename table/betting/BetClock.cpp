#include "table/betting/BetClock.h"

#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
#include "table/tick/MajorTransfer.h"
#include "table/tick/TableSteps.h"

#include <algorithm>

namespace vantor {

using namespace handctl;

void BetClock::start()
{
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

void BetClock::colour(unsigned rgb)
{
    m_context.form[ClockLight].backColor = rgb;
    m_context.form[Countdown].backColor = rgb;
}

void BetClock::tick()
{
    WindowModel& form = m_context.form;
    m_context.timers.Timer3.setEnabled(false);
    setShown(form, controls::TableMonitor, false);

    ++BetClockSeconds;
    Control& bar = form[ElapsedBar];
    bar.visible = true;
    bar.value = std::min(BetClockSeconds, bar.maximum);
    form[TurnPointer].visible = true;

    if (BetClockSeconds == 1) {
        if (m_context.steps) m_context.steps->indicator.ShownActiveSeat = 0;
        m_context.sounds.play("half_bet.wma");
        form[ClockLight].visible = true;
        form[ClockLight].backColor = Green;
        form[Countdown].backColor = Black;
        form[CountdownBox].visible = true;
    }
    if (BetClockSeconds == 21) {
        form[ClockLight].visible = false;
        form[Countdown].visible = false;
        form[CountdownBox].visible = false;
        setShown(form, controls::CountdownPanel, false);
        form[TurnPointer].visible = false;
    }
    if (BetClockSeconds >= 23) {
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
        form[TimeBankButton].enabled = true;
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
