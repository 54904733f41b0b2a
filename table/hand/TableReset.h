#pragma once

#include "table/tick/TableContext.h"

namespace vantor {

// The two resets that empty the table between hands. `ClearNoPot` (every new hand) hides the
// seats' cards, fold labels, winner highlights, board cards, action markers, muck pile, street
// markers and seat feeds, shows the peek counters at "0", puts the card back on every card image
// (which also ends a peek, uncounted), zeroes the pot counter, empties the talk list, stops the
// deal animation and the bet clock and turns the tick on. `ClearTheTable` (clear command, window
// load, seating) does the same and also hides the seventy chip pictures and the nine bet labels.
// Controls that the window lacks are skipped.
class TableReset
{
public:
    explicit TableReset(TableContext& context) : m_context(context) {}
    virtual ~TableReset() = default;

    // Reset the table, keeping the chips and the bet labels.
    virtual void ClearNoPot();
    // Reset the table.
    virtual void ClearTheTable();

protected:
    TableContext& m_context;

private:
    void reset(bool withChips);
};

} // namespace vantor
