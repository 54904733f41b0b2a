#include "table/StatusBoards.h"

namespace vantor {

// The bodies below arrive with the work on this part of the table.

void StatusBoards::AmPlasmaUpdate() {}

void StatusBoards::AMPstatusUpdate() {}

void StatusBoards::AmAnteBlindsData() {}

} // namespace vantor
