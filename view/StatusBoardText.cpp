/*
 * Turns raw status-board texts into display strings. It splits game descriptions into parts, lays
 * overview rows out as fixed-width lines under a matching header, shortens the player id and
 * server clock into lines, and reads buy-in ranges into numbers. What cannot be read is kept: read
 * leaves unnamed parts, readBuyInRange leaves unparsed limits, rowText returns nothing on
 * overflow, and clockLine echoes an unreadable clock.
 */
#include "view/StatusBoardText.h"

#include "platform/Text.h"
#include "platform/TextScanner.h"

#include <charconv>
#include <cstdio>

namespace vantor {

void GameDescription::read(std::string_view description)
{
    std::size_t part = 0;
    std::size_t start = 0;
    // Stops after five parts, so any text after the fifth "-" is ignored.
    while (part < parts.size()) {
        const std::size_t end = description.find('-', start);
        // With no further "-" the rest of the text is taken; "Game:Cash-Buy:100/500" gives "Cash",
        // then "100/500".
        std::string text =
            trimSpaces(description.substr(start, end == std::string_view::npos ? end : end - start));
        const std::size_t colon = text.find(':');
        // Only the text after the first colon is kept, so "Lim:2/4" becomes "2/4"; a part without
        // a colon stays whole.
        if (colon != std::string::npos) text = trimSpaces(std::string_view(text).substr(colon + 1));
        parts[part++] = std::move(text);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

bool GameDescription::blindsGame() const
{
    return asciiLower(parts[4]) == "blinds";
}

namespace boardtext {

std::optional<std::int64_t> wholeNumber(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    // from_chars takes no leading blanks or plus sign and reports overflow as an error; the end
    // check rejects trailing text such as "10x".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string shortestDecimal(double value)
{
    char text[32];
    // to_chars without a format gives the shortest text that reads back as the same double; 32
    // characters hold any such text.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

namespace {

// Appends text padded with blanks to width; false when it is wider.
bool appendPadded(std::string& row, std::string_view text, std::size_t width)
{
    if (text.size() > width) return false;
    row.append(text);
    row.append(width - text.size(), ' ');
    return true;
}

} // namespace

std::optional<std::string> rowText(int row, std::string_view seated, const GameDescription& game)
{
    // Pads so the kind starts at column 11 for both one- and two-digit rows: "   7" plus seven
    // blanks, or "   10" plus six.
    std::string text = "   " + std::to_string(row) + std::string(row >= 10 ? 6 : 7, ' ');
    text += game.kind();
    // Six blanks put the seated count at column 18; the widths 9, 12, 11 and 9 then start the
    // later columns at 27, 39, 50 and 59, matching headerText.
    text += "      ";
    if (!appendPadded(text, seated, 9) || !appendPadded(text, game.parts[1], 12) ||
        !appendPadded(text, game.parts[2], 11))
        return std::nullopt;
    const std::string& amount = game.parts[3];
    if (game.blindsGame()) {
        // The blinds column is half the amount's leading value, a slash, then the amount; with
        // amount "4" read as 4 it shows "2/4", and the ante is "0".
        if (!appendPadded(text, shortestDecimal(leadingValue(amount) / 2) + "/" + amount, 9))
            return std::nullopt;
        text += "0";
    } else {
        // Padding "0" to 9 cannot fail; the ante takes the amount unpadded, with no width limit.
        appendPadded(text, "0", 9);
        text += amount;
    }
    return text;
}

std::string headerText()
{
    struct Column
    {
        const char* name;
        std::size_t first;
    };
    // The columns of rowText: the kind at 11, then 7, 9, 12, 11 and 9 characters wide.
    const Column columns[] = {{"Table", 0},      {"C / P", 11},  {"Seated", 18}, {"Buy-In", 27},
                              {"Min / Max", 39}, {"Blinds", 50}, {"Ante", 59}};
    std::string text;
    for (const auto& column : columns) {
        // resize pads with blanks up to the first character of each column.
        text.resize(column.first, ' ');
        text += column.name;
    }
    return text;
}

std::string idLine(std::string_view playerId)
{
    return "ID :" + leftText(playerId, 6) + "  ";
}

namespace {

// The hour, minute and AM/PM of a server clock, hours -1 when the text is no clock:
// "YYYY-M-D H:MM[:SS]" (or a T before the hour), or "[M/D/YYYY ]H:MM[:SS][ AM|PM]", blanks
// around either.
struct ClockReading
{
    int hours = -1;
    int minutes = -1;
    std::string half;
};

void skipSeconds(TextScanner& scanner)
{
    const std::size_t at = scanner.position();
    // Without a ':' followed by exactly two digits the scanner goes back, so "9:05:3" leaves ":3"
    // unread and the reading then fails its end check.
    if (!(scanner.literal(':') && scanner.digits(2, 2))) scanner.moveTo(at);
}

ClockReading readClock(std::string_view text)
{
    ClockReading reading;
    int hours = 0;
    int minutes = 0;
    TextScanner iso(text);
    iso.blanks();
    // The ISO form must consume the whole text; otherwise the US form below is tried from the
    // start.
    if (iso.digits(4, 4) && iso.literal('-') && iso.digits(1, 2) && iso.literal('-') && iso.digits(1, 2) &&
        iso.oneOf(" T") && iso.digits(1, 2, &hours) && iso.literal(':') && iso.digits(2, 2, &minutes)) {
        skipSeconds(iso);
        iso.blanks();
        if (iso.atEnd()) {
            reading.hours = hours;
            reading.minutes = minutes;
            return reading;
        }
    }
    TextScanner us(text);
    us.blanks();
    const std::size_t dateAt = us.position();
    // The date is optional: if any part of it fails, scanning resumes where it began, so a time
    // alone is accepted.
    if (!(us.digits(1, 2) && us.literal('/') && us.digits(1, 2) && us.literal('/') && us.digits(4, 4) &&
          us.blanks()))
        us.moveTo(dateAt);
    if (!(us.digits(1, 2, &hours) && us.literal(':') && us.digits(2, 2, &minutes))) return reading;
    skipSeconds(us);
    us.blanks();
    const std::size_t halfAt = us.position();
    // AM or PM in any letter case is stored upper-cased for clockLine; any other text is left for
    // the end check, which then rejects the clock.
    if (us.oneOf("AaPp") && us.oneOf("Mm"))
        reading.half = asciiUpper(text.substr(halfAt, 2));
    else
        us.moveTo(halfAt);
    us.blanks();
    if (!us.atEnd()) return reading;
    reading.hours = hours;
    reading.minutes = minutes;
    return reading;
}

} // namespace

std::string clockLine(std::string_view clock)
{
    const ClockReading reading = readClock(clock);
    int hours = reading.hours;
    const int minutes = reading.minutes;
    // Converts 12-hour readings: 12 AM becomes 0, 12 PM stays 12, and 9 PM becomes 21; an hour of
    // 0 or above 12 together with AM/PM is refused.
    if (hours >= 0 && !reading.half.empty()) {
        if (hours < 1 || hours > 12)
            hours = -1;
        else if (reading.half == "AM")
            hours = hours == 12 ? 0 : hours;
        else
            hours = hours == 12 ? 12 : hours + 12;
    }
    // An unread or out-of-range time shows the original text, so "soon" gives "soon ZNT".
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) return std::string(clock) + " ZNT";
    char line[16];
    // Both values are range-checked above, so the text always fits in line.
    std::snprintf(line, sizeof line, "%02d:%02d", hours, minutes);
    return std::string(line) + " ZNT";
}

void readBuyInRange(std::string_view range, std::int64_t& minimum, std::int64_t& maximum)
{
    const std::size_t slash = range.find('/');
    if (slash != std::string_view::npos) {
        // The minimum is read only when there is a slash: "100/500" sets 100 and 500, "500" sets
        // only the maximum, and an unreadable side keeps its old value.
        if (const auto value = wholeNumber(range.substr(0, slash))) minimum = *value;
    }
    const std::string_view upper = slash == std::string_view::npos ? range : range.substr(slash + 1);
    if (const auto value = wholeNumber(upper)) maximum = *value;
}

} // namespace boardtext

} // namespace vantor
