#pragma once

#include "protocol/RecordFields.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// The player's copy of the table record: a fixed array of text fields indexed from 0 (0 to 284
// are in use; the array holds 300). Every field starts empty. Reading an index outside the
// array gives an empty text and writing one is ignored, so a reply longer than the array loses
// only its excess fields.
class TableRecord
{
public:
    static constexpr int Capacity = field::Capacity;

    TableRecord() : m_fields(Capacity) {}

    const std::string& operator[](int index) const;
    void set(int index, std::string value);
    // The field's leading number (an empty or non-numeric text reads 0).
    std::int64_t number(int index) const;
    // The seat number 1 to 9 held in field 18, or 0 when it holds no seat.
    int ownSeat() const;

private:
    std::vector<std::string> m_fields;
};

// The seats are drawn at display positions 0 to 8, turned so that the player's own seat is at
// position 4. Seat numbers are 1 to 9; seat indices 0 to 8.
int displayPositionOfSeat(int seat, int ownSeat);
int seatIndexAtPosition(int position, int ownSeat);

} // namespace vantor
