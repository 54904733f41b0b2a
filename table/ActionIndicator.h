#pragma once

#include "table/TableContext.h"

namespace vantor {

// The light on the seat to act and the seats' last bets and stacks.
// A step object of the table window: the tick and the window call these methods by name. Their
// bodies are filled in by the work on this part of the table; until then they do nothing.
class ActionIndicator
{
public:
    explicit ActionIndicator(TableContext& context) : m_context(context) {}
    virtual ~ActionIndicator() = default;

    // The action indicator.
    virtual void AmActiveLight();
    // Last bets and stacks.
    virtual void AmLastBetUserMoney();

protected:
    TableContext& m_context;
};

} // namespace vantor
