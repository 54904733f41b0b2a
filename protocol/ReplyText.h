#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::reply {

// The text rules of the room server's replies, the same on both sides of the wire.
//
// Reading: CR and LF are skipped wherever they stand, "|" ends a field, a field is taken with its
// leading and trailing blanks removed, and characters after the last "|" are discarded.
// Writing: a value never holds "|", CR or LF (they would split or join fields), and a text
// limited to n characters is cut at a UTF-8 character boundary.

// Every field of a reply, the last one included, ends with this character.
constexpr char FieldEnd = '|';

// A push page's reply holds this text when the push was stored.
constexpr std::string_view PushAccepted = "DONE UL";
// The push of a table position (channel 3) that names no table of the room, or finds no seat.
constexpr std::string_view PositionRefused = "REFUSED table position";
constexpr std::string_view SeatRefused = "REFUSED no seat";
// The offline page's reply once the player has left the room's tables.
constexpr std::string_view OfflineAccepted = "DONE OL";
// The registration page's reply: this text followed by the room code.
constexpr std::string_view RegistrationAccepted = "DONE REG ";
// The registration number page's reply: the new player id followed by this text.
constexpr std::string_view RegistrationNumberEnd = ",VantorRoom;";
// The seated-players page's one item when nobody sits at the table.
constexpr std::string_view NoSeatedPlayers = "No Seated Players";
// A pull reply shorter than this is taken for a broken one.
constexpr std::size_t MinimumPullLength = 1000;

// Calls sink(index, value) for each "|"-ended field of the reply in one pass over its
// characters; returns the number of fields.
template <typename Sink> int forEachField(std::string_view text, Sink&& sink)
{
    int count = 0;
    std::size_t start = 0; // start of the current field's raw text
    std::string joined;    // the field's text when a line break stood inside it
    bool broken = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '|') {
            std::string_view value = broken ? std::string_view(joined) : text.substr(start, i - start);
            std::size_t b = 0, e = value.size();
            while (b < e && value[b] == ' ')
                ++b;
            while (e > b && value[e - 1] == ' ')
                --e;
            sink(count++, value.substr(b, e - b));
            start = i + 1;
            joined.clear();
            broken = false;
        } else if (c == '\r' || c == '\n') {
            if (!broken) {
                joined.assign(text.substr(start, i - start));
                broken = true;
            }
        } else if (broken) {
            joined += c;
        }
    }
    return count;
}

// The reply's fields as a list.
std::vector<std::string> splitFields(std::string_view text);

// True for the characters a field value may not hold: "|", CR and LF.
constexpr bool breaksField(char c)
{
    return c == '|' || c == '\r' || c == '\n';
}
// True for the characters a stored name or description may hold: no control character (below
// 0x20, or 0x7f) and no "|".
constexpr bool isPlainFieldChar(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return c != '|' && byte >= 0x20 && byte != 0x7f;
}
// The value with "|", CR and LF removed.
std::string fieldSafe(std::string_view value);
// Removes "|", CR and LF from the value in place.
void makeFieldSafe(std::string& value);
// True when the text holds no control character (below 0x20, or 0x7f) and no "|": a name or a
// description that may be stored and later sent in a field.
bool isPlainFieldText(std::string_view text);

// The length in bytes of the first count characters of a UTF-8 text (the whole length when the
// text has fewer characters); a lead byte takes its continuation bytes with it, so a cut at the
// returned length never splits a character.
std::size_t utf8PrefixLength(std::string_view text, std::size_t count);
// The first count characters of a UTF-8 text.
std::string_view cutToCharacters(std::string_view text, std::size_t count);

} // namespace vantor::reply
