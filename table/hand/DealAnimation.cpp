/*
 * Drives the deal timer. start and stop only switch the timer. tick advances DealTick and lays
 * cards on seconds 2 and 4. layNow lays both cards at once.
 */
#include "table/hand/DealAnimation.h"

#include "table/TableControls.h"
#include "table/betting/BettingControls.h"

namespace vantor {

void DealAnimation::start()
{
    m_context.timers.DealTimer.setEnabled(true);
}

void DealAnimation::stop()
{
    m_context.timers.DealTimer.setEnabled(false);
}

bool DealAnimation::running() const
{
    return m_context.timers.DealTimer.enabled();
}

void DealAnimation::layCards(const char* images)
{
    const int own = m_context.record.ownSeat();
    WindowModel& form = m_context.form;
    for (const char c : m_context.record[field::DealtSeats]) {
        // With own seat 3, seat digit 7 goes to display position (7 - 3 + 4) mod 9 = 8.
        if (c < '1' || c > '9') continue;
        handctl::setShown(form, controls::at(images, displayPositionOfSeat(c - '0', own)), true);
    }
    form.touch();
}

void DealAnimation::layNow()
{
    stop();
    m_context.state.DealTick = 0;
    // A player without a seat gets no cards, but HandDealt is still set to 1.
    if (m_context.record.ownSeat() != 0) {
        layCards(controls::FirstCards);
        layCards(controls::SecondCards);
    }
    m_context.state.HandDealt = 1;
}

void DealAnimation::tick()
{
    TableState& state = m_context.state;
    ++state.DealTick;
    if (state.DealTick >= 2 && m_context.record.ownSeat() != 0) {
        if (state.DealTick == 2) layCards(controls::FirstCards);
        if (state.DealTick == 4) layCards(controls::SecondCards);
    }
    if (state.DealTick >= 5) {
        stop();
        state.DealTick = 0;
        state.HandDealt = 1;
    }
}

} // namespace vantor
