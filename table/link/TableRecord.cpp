/*
 * Gives the table record bounds-checked field access and rotates seats so that the player's own
 * seat lands at display position 4.
 */
#include "table/link/TableRecord.h"

#include "platform/Text.h"

namespace vantor {

namespace {
const std::string kEmpty;

int mod9(int value)
{
    // C++ keeps the sign of a negative remainder, so -3 % 9 is -3; adding 9 and taking % 9 again
    // gives 6.
    return ((value % 9) + 9) % 9;
}
} // namespace

const std::string& TableRecord::operator[](int index) const
{
    return index >= 0 && index < Capacity ? m_fields[static_cast<std::size_t>(index)] : kEmpty;
}

void TableRecord::set(int index, std::string value)
{
    if (index >= 0 && index < Capacity) m_fields[static_cast<std::size_t>(index)] = std::move(value);
}

std::int64_t TableRecord::number(int index) const
{
    return leadingInt((*this)[index]);
}

int TableRecord::ownSeat() const
{
    const std::string& seat = (*this)[field::OwnSeat];
    return seat.size() == 1 && seat[0] >= '1' && seat[0] <= '9' ? seat[0] - '0' : 0;
}

int displayPositionOfSeat(int seat, int ownSeat)
{
    // With own seat 3, seat 3 gives mod9(4) = 4 and seat 1 gives mod9(2) = 2.
    return mod9(seat - ownSeat + 4);
}

int seatIndexAtPosition(int position, int ownSeat)
{
    // This inverts the mapping above: with own seat 3, position 4 gives mod9(11) = 2, which is
    // seat index 2, seat 3.
    return mod9(position + ownSeat + 4);
}

} // namespace vantor
