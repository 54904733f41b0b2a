/*
 * Forwards the seat display steps to the faces, seat names and blind marker helpers, each given
 * the shared record and form.
 */
#include "table/SeatDisplay.h"

#include "table/BlindMarkers.h"
#include "table/SeatDisplayControls.h"
#include "table/SeatNames.h"
#include "table/StatusBoards.h"
#include "table/TableSteps.h"

namespace vantor {

void SeatDisplay::addControls(WindowModel& form)
{
    addSeatDisplayControls(form);
}

void SeatDisplay::AmPokerFaces()
{
    m_faces.AmPokerFaces(m_context.record, m_context.form);
}

void SeatDisplay::AmShowNamesImage()
{
    seatnames::showNames(m_context.record, m_context.form);
}

void SeatDisplay::AmBlindDiskPlace()
{
    blindmarkers::AmBlindDiskPlace(m_context.record, m_context.form, TableStyle());
}

std::string SeatDisplay::TableStyle() const
{
    // No steps object, or a row outside 1 to 12, gives an empty style, which never equals
    // "blinds".
    if (!m_context.steps || SelectedRow < 1 || SelectedRow > 12) return {};
    return m_context.steps->boards.tables().TableStyle[static_cast<std::size_t>(SelectedRow)];
}

} // namespace vantor
