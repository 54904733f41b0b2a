#pragma once

#include "table/TableRecord.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// The reply grammar of the room server: CR and LF are skipped wherever they stand, "|" ends a
// field, a field is stored with its leading and trailing spaces removed, and characters after
// the last "|" are discarded. One pass over the characters, no intermediate list.

// Stores the reply's fields at firstIndex upward; returns the index after the last field stored.
int storeFields(std::string_view reply, TableRecord& record, int firstIndex);
// The reply's fields as a list (for the seated-players lists).
std::vector<std::string> splitFields(std::string_view reply);

} // namespace vantor
