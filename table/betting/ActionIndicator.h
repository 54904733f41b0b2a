#pragma once

#include "table/tick/TableContext.h"

namespace vantor {

// The light on the seat to act and the seats' last bets and stacks.
//
// `AmActiveLight`: field 189 names the seat to act ("0" nobody: the light stays). While
// `IndicatorHold` is not 0, or the named seat is the one last drawn (`ShownActiveSeat`), nothing
// is redrawn. Otherwise the table picture goes back to variant 0 with no frame, the seat is kept,
// and with own seat s seat a is lit at display position p = (a - s + 4) mod 9: frame p shown and
// table picture variant p + 1. A text that is not a number clears the light but keeps the seat.
//
// `AmLastBetUserMoney`: with own seat s, position p shows seat n = ((s + p + 4) mod 9) + 1: the bet
// label "Bet : " + field 39 + n, the stack label field 30 + n. Without an own seat nothing changes.
class ActionIndicator
{
public:
    explicit ActionIndicator(TableContext& context) : m_context(context) {}
    virtual ~ActionIndicator() = default;

    // The action indicator.
    virtual void AmActiveLight();
    // Last bets and stacks.
    virtual void AmLastBetUserMoney();
    // From the showdown start to the next new hand: nothing lit (table picture variant 0, no
    // frame), the drawn seat forgotten and the indicator held.
    void suspend();

    // The seat last drawn; 0 makes the next run redraw (the bet clock and the showdown set it).
    int ShownActiveSeat = 0;
    // Not 0 from the showdown start to the next new hand: the indicator is not drawn.
    int IndicatorHold = 0;

protected:
    TableContext& m_context;
};

} // namespace vantor
