#include "table/PotDisplay.h"

namespace vantor {

// The bodies below arrive with the work on this part of the table.

void PotDisplay::AmPotBetsCards() {}

} // namespace vantor
