#pragma once

#include "table/link/TableRecord.h"

#include <string_view>

namespace vantor {

// Stores the fields of a room server reply (read by the reply rules of protocol/ReplyText.h) into
// the record at firstIndex upward, in one pass without an intermediate list; returns the index
// after the last field stored.
int storeFields(std::string_view reply, TableRecord& record, int firstIndex);

} // namespace vantor
