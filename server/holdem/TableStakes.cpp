/*
 * Parses a table's game description into stakes. The text is split at every "-", and each part
 * loses any label up to its first ":" and is trimmed of spaces. Part one then decides cash, and
 * part two is read as "min/max".
 */
#include "server/holdem/TableStakes.h"

#include "protocol/ReplyText.h"

#include <vector>

namespace vantor::server {

namespace {

std::string descriptionPart(std::string part)
{
    const auto colon = part.find(':');
    if (colon != std::string::npos) part = part.substr(colon + 1);
    const auto first = part.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return part.substr(first, part.find_last_not_of(' ') - first + 1);
}

std::optional<std::int64_t> wholeNumber(const std::string& text)
{
    // At most 15 digits keeps the value far below int64 overflow; signs and blanks are refused by
    // the digit check.
    if (text.empty() || text.size() > 15) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<TableStakes> readTableStakes(const std::string& description)
{
    if (description.size() > 120) return std::nullopt;
    if (!reply::isPlainFieldText(description)) return std::nullopt;
    std::vector<std::string> parts;
    std::string current;
    for (char c : description) {
        if (c == '-') {
            parts.push_back(descriptionPart(current));
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(descriptionPart(current));
    // "Cash - Stakes: 10/200" gives the parts "Cash" and "10/200", so a cash table from 10 to 200;
    // parts past the second are ignored.
    if (parts.size() < 2) return std::nullopt;
    const auto slash = parts[1].find('/');
    if (slash == std::string::npos) return std::nullopt;
    const auto min = wholeNumber(parts[1].substr(0, slash));
    const auto max = wholeNumber(parts[1].substr(slash + 1));
    if (!min || !max || *min <= 0 || *min > *max) return std::nullopt;
    return TableStakes{parts[0] == "Cash", *min, *max};
}

} // namespace vantor::server
