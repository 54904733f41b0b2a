#pragma once

#include "table/TableContext.h"

namespace vantor {

// The pot, the wager limits and the board cards as the record gives them.
// A step object of the table window: the tick and the window call these methods by name. Their
// bodies are filled in by the work on this part of the table; until then they do nothing.
class PotDisplay
{
public:
    explicit PotDisplay(TableContext& context) : m_context(context) {}
    virtual ~PotDisplay() = default;

    // Pot, bets and board.
    virtual void AmPotBetsCards();

protected:
    TableContext& m_context;
};

} // namespace vantor
