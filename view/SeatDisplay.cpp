/*
 * Forwards the seat steps of the table window to the face, name and blind-disk passes, all working
 * on the record and form of the shared table context.
 */
#include "view/SeatDisplay.h"

#include "view/BlindMarkers.h"
#include "view/SeatDisplayControls.h"
#include "view/SeatNames.h"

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
    // Rows outside 1 to 12, or no per-row tables, give an empty style.
    if (!m_tables || SelectedRow < 1 || SelectedRow > 12) return {};
    return m_tables->TableStyle[static_cast<std::size_t>(SelectedRow)];
}

} // namespace vantor
