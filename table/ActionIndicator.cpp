#include "table/ActionIndicator.h"

namespace vantor {

// The bodies below arrive with the work on this part of the table.

void ActionIndicator::AmActiveLight() {}

void ActionIndicator::AmLastBetUserMoney() {}

} // namespace vantor
