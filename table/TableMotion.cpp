#include "table/TableMotion.h"

namespace vantor {

// The bodies below arrive with the work on this part of the table.

void TableMotion::AmTableVisualMov() {}

} // namespace vantor
