#include "table/CardDisplay.h"

namespace vantor {

// The bodies below arrive with the work on this part of the table.

void CardDisplay::AmUpdateCardVis() {}

} // namespace vantor
