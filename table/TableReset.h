#pragma once

#include "table/TableContext.h"

namespace vantor {

// The table reset that clears cards, markers and the pot between hands.
// A step object of the table window: the tick and the window call these methods by name. Their
// bodies are filled in by the work on this part of the table; until then they do nothing.
class TableReset
{
public:
    explicit TableReset(TableContext& context) : m_context(context) {}
    virtual ~TableReset() = default;

    // Reset the table.
    virtual void ClearTheTable();

protected:
    TableContext& m_context;
};

} // namespace vantor
