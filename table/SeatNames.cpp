/*
 * Fills the nine seat name and stack labels and plates from the table record, mapping each display
 * position to a seat index through seatIndexAtPosition.
 */
#include "table/SeatNames.h"

#include "table/SeatDisplayControls.h"
#include "table/TableControls.h"

namespace vantor::seatnames {

std::uint32_t nameColour(std::string_view name)
{
    return name == "Empty" ? seatctl::NameGrey : seatctl::NameWhite;
}

void showNames(const TableRecord& record, WindowModel& form)
{
    using seatctl::at;
    const int own = record.ownSeat();
    // With no own seat (0), labels and plates keep their old contents, and only the colours are
    // refreshed.
    if (own != 0) {
        // Seat index i takes its name from field 22+i and its stack from field 31+i.
        for (int p = 0; p < 9; ++p)
            form[at(seatctl::NameLabels, p)].text = record[21 + seatIndexAtPosition(p, own) + 1];
        for (int p = 0; p < 9; ++p)
            form[at(seatctl::StackLabels, p)].text = record[30 + seatIndexAtPosition(p, own) + 1];
    }
    for (int p = 0; p < 9; ++p) {
        Control& label = form[at(seatctl::NameLabels, p)];
        // The colour follows the label text, so an "Empty" seat turns grey.
        label.foreColor = nameColour(label.text);
    }
    if (own != 0) {
        for (int p = 0; p < 9; ++p)
            form[at(controls::SeatPlates, p)].picture =
                form[at(controls::PlatePictures, seatIndexAtPosition(p, own))].picture;
    }
    form.touch();
}

} // namespace vantor::seatnames
