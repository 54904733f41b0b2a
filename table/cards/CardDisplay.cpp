/*
 * Keeps the board cards matching the stage in field 160, and stores the stage it returns in the
 * window state.
 */
#include "table/cards/CardDisplay.h"

#include "table/cards/Cards.h"

namespace vantor {

void CardDisplay::addControls(WindowModel& form)
{
    BoardVisibility::addControls(form);
}

void CardDisplay::AmUpdateCardVis()
{
    TableState& state = m_context.state;
    state.BoardStage = BoardVisibility::AmUpdateCardVis(m_context.record, m_context.form, state.BoardStage);
}

} // namespace vantor
