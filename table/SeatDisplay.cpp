#include "table/SeatDisplay.h"

namespace vantor {

// The bodies below arrive with the work on this part of the table.

void SeatDisplay::AmPokerFaces() {}

void SeatDisplay::AmShowNamesImage() {}

} // namespace vantor
