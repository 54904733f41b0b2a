#include "table/HandFlow.h"

namespace vantor {

// The bodies below arrive with the work on this part of the table.

void HandFlow::turnFlag() {}

void HandFlow::newHand() {}

void HandFlow::deal() {}

void HandFlow::flopShown() {}

void HandFlow::turnShown() {}

void HandFlow::riverShown() {}

void HandFlow::clearTable() {}

void HandFlow::dealAnimationTick() {}

void HandFlow::betClockTick() {}

} // namespace vantor
