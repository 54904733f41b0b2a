#pragma once

#include "table/TableContext.h"

namespace vantor {

// The seats: names, stacks and plates, and the players' faces.
// A step object of the table window: the tick and the window call these methods by name. Their
// bodies are filled in by the work on this part of the table; until then they do nothing.
class SeatDisplay
{
public:
    explicit SeatDisplay(TableContext& context) : m_context(context) {}
    virtual ~SeatDisplay() = default;

    // Refresh the player faces.
    virtual void AmPokerFaces();
    // The name, stack and plate pass.
    virtual void AmShowNamesImage();

protected:
    TableContext& m_context;
};

} // namespace vantor
