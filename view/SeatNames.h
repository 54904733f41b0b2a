#pragma once

#include "platform/WindowModel.h"
#include "table/link/TableRecord.h"

#include <cstdint>
#include <string_view>

namespace vantor {

// The name, stack and plate pass at the start of a hand. With this player in seat s (field 18
// exactly "1" to "9"), display position p shows seat ((s + p + 4) mod 9) + 1: its name label gets
// field 21 + seat, its stack label field 30 + seat and its seat plate the hidden plate picture of
// that seat, all copied as they stand. The name colours are recomputed whatever field 18 holds:
// a name that is exactly "Empty" (the server's free seat) is grey, any other text white. Without a
// seat in field 18 the texts and plates keep what they show.
namespace seatnames {

// The colour of a name label's text (0xRRGGBB).
std::uint32_t nameColour(std::string_view name);

// The pass over the window's name labels, stack labels and seat plates.
void showNames(const TableRecord& record, WindowModel& form);

} // namespace seatnames

} // namespace vantor
