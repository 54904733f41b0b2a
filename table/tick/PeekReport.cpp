/*
 * Fills the nine peek-count labels from the record on each working tick.
 */
#include "table/tick/PeekReport.h"

#include "table/TableControls.h"

namespace vantor {

void PeekReport::AmPeekReport()
{
    const int own = m_context.record.ownSeat();
    if (own == 0) return;
    for (int position = 0; position < 9; ++position)
        m_context.form[controls::at(controls::PeekLabels, position)].text =
            m_context.record[field::seatField(field::SeatPeeks, seatIndexAtPosition(position, own) + 1)];
    m_context.form.touch();
}

} // namespace vantor
