/*
 * Holds the non-template reply text helpers. splitFields collects what forEachField reports.
 * fieldSafe and makeFieldSafe strip "|", CR and LF for writing. The UTF-8 cut functions count lead
 * bytes so that a shortened text never splits a character.
 */
#include "protocol/ReplyText.h"

#include <algorithm>

namespace vantor::reply {

std::vector<std::string> splitFields(std::string_view text)
{
    std::vector<std::string> fields;
    // The field index is ignored; fields are appended in the order forEachField reports them.
    forEachField(text, [&](int, std::string_view value) { fields.emplace_back(value); });
    return fields;
}

std::string fieldSafe(std::string_view value)
{
    std::string safe;
    safe.reserve(value.size());
    for (char c : value)
        if (!breaksField(c)) safe += c;
    return safe;
}

void makeFieldSafe(std::string& value)
{
    // The in-place form of fieldSafe: it removes the same three characters without a copy.
    std::erase_if(value, breaksField);
}

bool isPlainFieldText(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), isPlainFieldChar);
}

std::size_t utf8PrefixLength(std::string_view text, std::size_t count)
{
    const auto continues = [&](std::size_t at) {
        return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
    };
    std::size_t at = 0;
    for (std::size_t characters = 0; characters < count && at < text.size(); ++characters) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte gives the expected length. Continuation bytes (0x80 to 0xBF) and ASCII
        // count as one-byte characters.
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        std::size_t next = at + 1;
        // Only real continuation bytes are taken, so a truncated sequence ends early. For example,
        // "é" (C3 A9) then "x", with count 1, returns 2.
        while (next < text.size() && next < at + length && continues(next))
            ++next;
        at = next;
    }
    return at;
}

std::string_view cutToCharacters(std::string_view text, std::size_t count)
{
    return text.substr(0, utf8PrefixLength(text, count));
}

} // namespace vantor::reply
