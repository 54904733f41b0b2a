#pragma once

#include "table/TableContext.h"

namespace vantor {

// The visibility of the board cards from the board stage.
// A step object of the table window: the tick and the window call these methods by name. Their
// bodies are filled in by the work on this part of the table; until then they do nothing.
class CardDisplay
{
public:
    explicit CardDisplay(TableContext& context) : m_context(context) {}
    virtual ~CardDisplay() = default;

    // Board card visibility.
    virtual void AmUpdateCardVis();

protected:
    TableContext& m_context;
};

} // namespace vantor
