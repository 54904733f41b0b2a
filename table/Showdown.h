#pragma once

#include "table/TableContext.h"

namespace vantor {

// The showdown: its start when the hand command is 5, and its one-second timer.
// A step object of the table window: the tick and the window call these methods by name. Their
// bodies are filled in by the work on this part of the table; until then they do nothing.
class Showdown
{
public:
    explicit Showdown(TableContext& context) : m_context(context) {}
    virtual ~Showdown() = default;

    // Hand command 5: start the showdown.
    virtual void showdownStart();
    // One second of the showdown sequence.
    virtual void showdownTimerTick();
    // A new hand begins (hand command 1): forget the last showdown's resolved cards.
    virtual void resetForNewHand();
    // This player folded: the hand history marks the own hand as folded.
    virtual void ownHandFolded();
    // The player leaves the table: the showdown stops at once.
    virtual void stopForLeave();

protected:
    TableContext& m_context;
};

} // namespace vantor
