#include "table/ChipView.h"

namespace vantor {

// The bodies below arrive with the work on this part of the table.

void ChipView::AmChipViewUpdate() {}

} // namespace vantor
