#pragma once

#include "table/tick/TableContext.h"

namespace vantor {

// The table window as the player takes a seat. Nothing of a table before stays on it: a turn still
// open ends (its buttons, clock and status line), the pre-selections and sit-out mode go (the count
// back to 0), and at a new table the cards, chips and markers of the last one are cleared and the
// hand flags start over. Then the names, stacks and dealer and blind disks are drawn from the new
// table's record, and a hand already in play there (a seat taken again during it) shows the own
// cards at once, so the player sees what he is playing for.
class TableEntry
{
public:
    explicit TableEntry(TableContext& context) : m_context(context) {}

    // newTable: the window was not shown (the player comes from the lobby).
    void takeSeat(bool newTable);

private:
    TableContext& m_context;
};

} // namespace vantor
