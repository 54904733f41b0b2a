#pragma once

#include "table/TableContext.h"

namespace vantor {

// The lobby board, the table monitor and the ante and blinds board.
// A step object of the table window: the tick and the window call these methods by name. Their
// bodies are filled in by the work on this part of the table; until then they do nothing.
class StatusBoards
{
public:
    explicit StatusBoards(TableContext& context) : m_context(context) {}
    virtual ~StatusBoards() = default;

    // The lobby board.
    virtual void AmPlasmaUpdate();
    // The table monitor.
    virtual void AMPstatusUpdate();
    // The ante and blinds board.
    virtual void AmAnteBlindsData();

protected:
    TableContext& m_context;
};

} // namespace vantor
