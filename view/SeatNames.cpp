/*
 * Copies each seat's name, stack and plate onto the controls at its display position, then colours
 * every name label by the text it now holds.
 */
#include "view/SeatNames.h"

#include "protocol/FieldValues.h"
#include "table/TableControls.h"
#include "view/SeatDisplayControls.h"

namespace vantor::seatnames {

std::uint32_t nameColour(std::string_view name)
{
    return name == EmptySeatName ? seatctl::NameGrey : seatctl::NameWhite;
}

void showNames(const TableRecord& record, WindowModel& form)
{
    using seatctl::at;
    const int own = record.ownSeat();
    if (own != 0) {
        // seatIndexAtPosition yields the index used for the plate pictures below, and +1 turns it
        // into the seat number that seatField expects.
        for (int p = 0; p < 9; ++p)
            form[at(seatctl::NameLabels, p)].text =
                record[field::seatField(field::SeatNames, seatIndexAtPosition(p, own) + 1)];
        for (int p = 0; p < 9; ++p)
            form[at(seatctl::StackLabels, p)].text =
                record[field::seatField(field::SeatStacks, seatIndexAtPosition(p, own) + 1)];
    }
    for (int p = 0; p < 9; ++p) {
        Control& label = form[at(seatctl::NameLabels, p)];
        // This runs even without an own seat, so the colours follow whatever text the labels
        // already hold.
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
