#pragma once

#include "table/TableContext.h"

namespace vantor {

// The cards at the seats: face down, folded or shown.
// A step object of the table window: the tick and the window call these methods by name. Their
// bodies are filled in by the work on this part of the table; until then they do nothing.
class TableMotion
{
public:
    explicit TableMotion(TableContext& context) : m_context(context) {}
    virtual ~TableMotion() = default;

    // Table motion.
    virtual void AmTableVisualMov();

protected:
    TableContext& m_context;
};

} // namespace vantor
