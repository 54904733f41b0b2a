#include "table/TableReset.h"

namespace vantor {

// The bodies below arrive with the work on this part of the table.

void TableReset::ClearTheTable() {}

} // namespace vantor
