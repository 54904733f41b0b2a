#include "view/StatusBoardText.h"

#include "platform/Text.h"

#include <charconv>
#include <cstdio>
#include <regex>

namespace vantor {

void GameDescription::read(std::string_view description)
{
    std::size_t part = 0;
    std::size_t start = 0;
    while (part < parts.size()) {
        const std::size_t end = description.find('-', start);
        std::string text =
            trimSpaces(description.substr(start, end == std::string_view::npos ? end : end - start));
        const std::size_t colon = text.find(':');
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
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string shortestDecimal(double value)
{
    char text[32];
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
    std::string text = "   " + std::to_string(row) + std::string(row >= 10 ? 6 : 7, ' ');
    text += game.kind();
    text += "      ";
    if (!appendPadded(text, seated, 9) || !appendPadded(text, game.parts[1], 12) ||
        !appendPadded(text, game.parts[2], 11))
        return std::nullopt;
    const std::string& amount = game.parts[3];
    if (game.blindsGame()) {
        if (!appendPadded(text, shortestDecimal(leadingValue(amount) / 2) + "/" + amount, 9))
            return std::nullopt;
        text += "0";
    } else {
        appendPadded(text, "0", 9);
        text += amount;
    }
    return text;
}

std::string idLine(std::string_view playerId)
{
    return "ID :" + leftText(playerId, 6) + "  ";
}

std::string clockLine(std::string_view clock)
{
    static const std::regex iso(R"(\s*\d{4}-\d{1,2}-\d{1,2}[ T](\d{1,2}):(\d{2})(:\d{2})?\s*)");
    static const std::regex us(
        R"(\s*(?:\d{1,2}/\d{1,2}/\d{4}\s+)?(\d{1,2}):(\d{2})(:\d{2})?\s*([AaPp][Mm])?\s*)");
    const std::string text(clock);
    std::smatch match;
    int hours = -1, minutes = -1;
    if (std::regex_match(text, match, iso)) {
        hours = std::stoi(match[1]);
        minutes = std::stoi(match[2]);
    } else if (std::regex_match(text, match, us)) {
        hours = std::stoi(match[1]);
        minutes = std::stoi(match[2]);
        const std::string half = asciiUpper(match[4].str());
        if (!half.empty()) {
            if (hours < 1 || hours > 12)
                hours = -1;
            else if (half == "AM")
                hours = hours == 12 ? 0 : hours;
            else
                hours = hours == 12 ? 12 : hours + 12;
        }
    }
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) return text + " ZNT";
    char line[16];
    std::snprintf(line, sizeof line, "%02d:%02d", hours, minutes);
    return std::string(line) + " ZNT";
}

void readBuyInRange(std::string_view range, std::int64_t& minimum, std::int64_t& maximum)
{
    const std::size_t slash = range.find('/');
    if (slash != std::string_view::npos) {
        if (const auto value = wholeNumber(range.substr(0, slash))) minimum = *value;
    }
    const std::string_view upper = slash == std::string_view::npos ? range : range.substr(slash + 1);
    if (const auto value = wholeNumber(upper)) maximum = *value;
}

} // namespace boardtext

} // namespace vantor
