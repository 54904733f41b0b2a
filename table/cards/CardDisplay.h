#pragma once

#include "platform/WindowModel.h"
#include "table/tick/TableContext.h"

namespace vantor {

// The visibility of the board cards from the board stage: after each pull field 160 switches the
// five board images and three street markers on ("2" flop, "3" turn, "4" river) or hides them
// all ("1"), and the stage is kept as `BoardStage` in the window's state; any other text changes
// nothing. A step object of the table window: the tick calls it by name.
class CardDisplay
{
public:
    explicit CardDisplay(TableContext& context) : m_context(context) {}
    virtual ~CardDisplay() = default;

    // Adds the street markers (and any board image) that the window does not have yet.
    static void addControls(WindowModel& form);

    // Board card visibility.
    virtual void AmUpdateCardVis();

protected:
    TableContext& m_context;
};

} // namespace vantor
