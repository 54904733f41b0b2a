/*
 * Splits a room server reply into trimmed fields in one pass; scanFields hands each field to a
 * sink, which storeFields uses to write the fields into the table record and splitFields uses to
 * build a list.
 */
#include "table/RecordParser.h"

namespace vantor {

namespace {

template <typename Sink>
int scanFields(std::string_view reply, Sink&& sink)
{
    int count = 0;
    std::size_t start = 0; // start of the current field's raw text
    std::string accumulator;
    bool dirty = false; // a CR/LF inside the current field forces the slow path
    for (std::size_t i = 0; i < reply.size(); ++i) {
        const char c = reply[i];
        if (c == '|') {
            std::string_view value;
            if (dirty) {
                value = accumulator;
            } else {
                // Without CR or LF the field is a view straight into the reply, with no copy.
                value = reply.substr(start, i - start);
            }
            std::size_t b = 0, e = value.size();
            while (b < e && value[b] == ' ') ++b;
            while (e > b && value[e - 1] == ' ') --e;
            // Only spaces are trimmed, so " 12 |" stores "12" but tabs stay.
            sink(count++, value.substr(b, e - b));
            start = i + 1;
            accumulator.clear();
            dirty = false;
        } else if (c == '\r' || c == '\n') {
            // The first CR or LF copies the field's text so far; later characters are appended,
            // and every CR and LF is skipped.
            if (!dirty) {
                accumulator.assign(reply.substr(start, i - start));
                dirty = true;
            }
        } else if (dirty) {
            accumulator += c;
        }
    }
    // Text after the last "|" never reaches the sink, so "a|b" yields one field.
    return count;
}

} // namespace

int storeFields(std::string_view reply, TableRecord& record, int firstIndex)
{
    const int count =
        scanFields(reply, [&](int n, std::string_view value) { record.set(firstIndex + n, std::string(value)); });
    // Three fields stored at firstIndex 20 fill 20 to 22 and return 23.
    return firstIndex + count;
}

std::vector<std::string> splitFields(std::string_view reply)
{
    std::vector<std::string> fields;
    scanFields(reply, [&](int, std::string_view value) { fields.emplace_back(value); });
    return fields;
}

} // namespace vantor
