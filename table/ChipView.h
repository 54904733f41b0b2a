#pragma once

#include "table/TableContext.h"

namespace vantor {

// The chip stack pictures of the seats and the pot.
// A step object of the table window: the tick and the window call these methods by name. Their
// bodies are filled in by the work on this part of the table; until then they do nothing.
class ChipView
{
public:
    explicit ChipView(TableContext& context) : m_context(context) {}
    virtual ~ChipView() = default;

    // Chip stacks.
    virtual void AmChipViewUpdate();

protected:
    TableContext& m_context;
};

} // namespace vantor
