/*
 * Puts the player at the table. takeSeat works only through the context's steps. It ends the turn
 * and the sit-out state before any redraw. At a new table it then clears the table and restarts
 * the hand flags. Last, it draws the seats and disks from the record.
 */
#include "table/entry/TableEntry.h"

#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
#include "table/tick/TableSteps.h"

namespace vantor {

void TableEntry::takeSeat(bool newTable)
{
    TableSteps* steps = m_context.steps;
    if (!steps) return;
    TableState& state = m_context.state;
    WindowModel& form = m_context.form;
    HandFlow& hand = steps->hand;
    hand.betting().endTurn();
    hand.betting().clearPreSelections();
    hand.sitOut().reset();
    if (newTable) {
        steps->reset.ClearTheTable();
        state.DealSeen = 0;
        state.HandDealt = 0;
        state.DealTick = 0;
        state.MotionHold = 0;
        state.BoardStage = 1;
        steps->indicator.ShownActiveSeat = 0;
        for (int p = 0; p < 9; ++p)
            handctl::setShown(form, controls::at(handctl::HighlightFrames, p), false);
        form[handctl::StatusLine].text = "Ready";
    }
    steps->seats.AmShowNamesImage();
    steps->seats.AmBlindDiskPlace();
    const TableRecord& record = m_context.record;
    const int own = record.ownSeat();
    // With own seat 3 and dealt seats "137", '3' is found, so the player counts as dealt in. Seat
    // 0 or empty hole cards never count.
    const bool dealtIn = own != 0 && !record[field::HoleCards].empty() &&
                         record[field::DealtSeats].find(static_cast<char>('0' + own)) != std::string::npos;
    if (dealtIn && !form[controls::at(controls::FirstCards, 4)].visible) hand.dealAnimation().layNow();
    form.touch();
}

} // namespace vantor
