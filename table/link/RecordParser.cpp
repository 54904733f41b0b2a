/*
 * Fills a table record from a reply through the reply reader's per-field callback.
 */
#include "table/link/RecordParser.h"

#include "protocol/ReplyText.h"

namespace vantor {

int storeFields(std::string_view reply, TableRecord& record, int firstIndex)
{
    const int count = reply::forEachField(
        reply, [&](int n, std::string_view value) { record.set(firstIndex + n, std::string(value)); });
    // The returned index is where a following reply continues, as the room overview uses it.
    return firstIndex + count;
}

} // namespace vantor
