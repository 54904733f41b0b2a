#pragma once

#include "table/TableContext.h"

namespace vantor {

// The hand flow: the steps of the hand commands and the turn flag that the tick's hand dispatch runs,
// and the deal animation and bet clock timers.
// A step object of the table window: the tick and the window call these methods by name. Their
// bodies are filled in by the work on this part of the table; until then they do nothing.
class HandFlow
{
public:
    explicit HandFlow(TableContext& context) : m_context(context) {}
    virtual ~HandFlow() = default;

    // The turn flag, on every working tick: when field 170 is "2", acknowledge it and set up this
    // player's turn.
    virtual void turnFlag();
    // Hand command 1: reset the table for the next hand.
    virtual void newHand();
    // Hand command 15: deal.
    virtual void deal();
    // Hand command 90: show the flop.
    virtual void flopShown();
    // Hand command 91: show the turn.
    virtual void turnShown();
    // Hand command 92: show the river.
    virtual void riverShown();
    // Hand command 99: clear the table.
    virtual void clearTable();
    // One second of the deal animation.
    virtual void dealAnimationTick();
    // One second of the bet clock.
    virtual void betClockTick();

protected:
    TableContext& m_context;
};

} // namespace vantor
