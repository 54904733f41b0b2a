/*
 * Builds the default field vector of a player at no table and joins a field vector into the
 * pipe-separated pull reply.
 */
#include "server/PlayerRecord.h"

namespace vantor::server::record {

std::vector<std::string> idleFields()
{
    std::vector<std::string> fields(Capacity);
    for (int index : {2, 6, 14, 15, 16, 17, 18, 157, 158, 159, 161, 170, 188, 189})
        fields[index] = "0";
    fields[160] = "1";
    fields[185] = "2";
    // Each seat block of nine starts as an empty seat: name "Empty" and zero stack, bet, face,
    // peek count and card state.
    for (int seat = 0; seat < 9; ++seat) {
        fields[22 + seat] = "Empty";
        fields[31 + seat] = "0";
        fields[40 + seat] = "0";
        fields[112 + seat] = "0";
        fields[174 + seat] = "0";
        fields[194 + seat] = "0";
    }
    return fields;
}

std::string formatReply(std::vector<std::string> fields)
{
    // Resizing to Capacity lets a shorter vector be formatted; fields from FieldCount on are never
    // written.
    fields.resize(Capacity);
    std::size_t length = 0;
    for (int i = 1; i < FieldCount; ++i) {
        auto& text = fields[i];
        std::erase_if(text, [](char c) { return c == '|' || c == '\r' || c == '\n'; });
        length += text.size() + 1;
    }
    // Field 0 becomes "V" plus zeros so that the reply reaches MinimumLength. With fields 1 to 250
    // totalling 600 characters including separators, padding is 423, and "V" + 422 zeros + "|"
    // makes 1024 in all. Once length + 2 reaches MinimumLength, field 0 is just "V".
    const std::size_t padding = length + 2 < MinimumLength ? MinimumLength - length - 1 : 1;
    std::string reply;
    reply.reserve(length + padding + 1);
    reply.append("V");
    reply.append(padding - 1, '0');
    reply += '|';
    for (int i = 1; i < FieldCount; ++i) {
        reply += fields[i];
        reply += '|';
    }
    return reply;
}

} // namespace vantor::server::record
