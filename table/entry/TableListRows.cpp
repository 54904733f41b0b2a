/*
 * Row clicks and double-clicks of the table monitor. select recolours all twelve rows before
 * marking one. listSeatedPlayers fills the seated-players panel from a lobby request.
 */
#include "table/entry/TableListRows.h"

#include "table/TableControls.h"
#include "table/link/SeatedPlayers.h"

namespace vantor {

void TableListRows::select(int row)
{
    // Row numbers outside 1 to 12 leave every colour unchanged.
    if (row < 1 || row > 12) return;
    WindowModel& form = m_context.form;
    for (int i = 1; i <= 12; ++i)
        form[controls::at(controls::MonitorRows, i)].backColor = i % 2 == 0 ? White : Grey;
    form[controls::at(controls::MonitorRows, row)].backColor = Selected;
    form[controls::SeatedPanel].visible = false;
    form.touch();
}

void TableListRows::listSeatedPlayers(int row)
{
    auto items = seatedplayers::fetch(m_lobbyConnection, m_context.link.login().LobbyHost, row);
    if (!items) return;
    WindowModel& form = m_context.form;
    form[controls::SeatedList].items = std::move(*items);
    form[controls::SeatedHeading].text = "Table " + std::to_string(row);
    form[controls::SeatedPanel].visible = true;
    form.touch();
}

} // namespace vantor
