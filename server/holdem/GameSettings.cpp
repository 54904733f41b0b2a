/*
 * Turns the room overview's game description into GameSettings and back. parseGameDescription
 * splits the text with descriptionParts, reads the buy-in range and fixed-limit sizes with
 * numberPair and the amount with positiveNumber, and returns nothing as soon as one part fails.
 * formatGameDescription writes every part under a label that descriptionParts drops again when the
 * text is read. minimumBet picks the bet unit from the style.
 */
#include "server/holdem/GameSettings.h"

#include "platform/Text.h"

#include <algorithm>
#include <vector>

namespace vantor::server {
namespace {

// The parts of a description: split at "-", trimmed, with a "Label:" prefix dropped.
std::vector<std::string> descriptionParts(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('-', start);
        // When no further "-" is found, end is npos and the substr takes the rest, so
        // "Game:Cash-Buy:100/500" yields "Game:Cash" and then "Buy:100/500".
        std::string part = trimSpaces(std::string_view(text).substr(start, end - start));
        const std::size_t colon = part.find(':');
        // Only the text before the first colon is dropped; a later colon stays in the value.
        if (colon != std::string::npos) part = trimSpaces(std::string_view(part).substr(colon + 1));
        parts.push_back(std::move(part));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

// A whole number of 1 to 18 digits with nothing else around it, or nothing.
std::optional<std::int64_t> positiveNumber(std::string_view text)
{
    // Eighteen digits stay below the int64 maximum, so leadingInt cannot overflow.
    if (text.empty() || text.size() > 18) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const std::int64_t value = leadingInt(text);
    // All-zero text such as "0" or "000" is refused.
    if (value <= 0) return std::nullopt;
    return value;
}

// "a/b" with two positive whole numbers.
std::optional<std::pair<std::int64_t, std::int64_t>> numberPair(std::string_view text)
{
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    // Both sides must be digits only, so "100/500/9" fails because the second side is "500/9".
    const auto first = positiveNumber(text.substr(0, slash));
    const auto second = positiveNumber(text.substr(slash + 1));
    if (!first || !second) return std::nullopt;
    return std::make_pair(*first, *second);
}

} // namespace

std::int64_t GameSettings::minimumBet() const
{
    const std::int64_t unit = style == GameStyle::Blinds ? bigBlind : ante;
    // An ante game with an ante of 0 still gets a unit of 1.
    return std::max<std::int64_t>(unit, 1);
}

std::optional<GameSettings> parseGameDescription(const std::string& text)
{
    const std::vector<std::string> parts = descriptionParts(text);
    // Parts beyond the fifth are ignored.
    if (parts.size() < 5) return std::nullopt;
    GameSettings settings;
    // Any other first part, empty included, makes a practice table.
    settings.kind = parts[0] == "Cash" ? GameKind::Cash : GameKind::Practice;

    const auto buyIn = numberPair(parts[1]);
    if (!buyIn || buyIn->first > buyIn->second) return std::nullopt;
    settings.minBuyIn = buyIn->first;
    settings.maxBuyIn = buyIn->second;

    const std::string limit = asciiLower(parts[2]);
    if (limit == "nl" || limit == "no limit" || limit == "nolimit") {
        settings.limit = BettingLimit::NoLimit;
    } else {
        const auto sizes = numberPair(parts[2]);
        if (!sizes || sizes->first > sizes->second) return std::nullopt;
        settings.limit = BettingLimit::FixedLimit;
        settings.smallBet = sizes->first;
        settings.bigBet = sizes->second;
    }

    const auto amount = positiveNumber(parts[3]);
    if (!amount) return std::nullopt;
    // The text keeps its own case so formatGameDescription can write it back as given.
    settings.styleText = parts[4];
    if (asciiLower(parts[4]) == "blinds") {
        settings.style = GameStyle::Blinds;
        settings.bigBlind = *amount;
        // An amount of 5 gives a small blind of 2; an amount of 1 gives 0, raised to 1.
        settings.smallBlind = std::max<std::int64_t>(*amount / 2, 1);
        settings.ante = 0;
    } else {
        settings.style = GameStyle::Ante;
        settings.ante = *amount;
        settings.bigBlind = 0;
        settings.smallBlind = 0;
    }
    return settings;
}

std::string formatGameDescription(const GameSettings& settings)
{
    std::string text = settings.kind == GameKind::Cash ? "Game:Cash" : "Game:Practice";
    text += "-Buy:" + std::to_string(settings.minBuyIn) + "/" + std::to_string(settings.maxBuyIn);
    if (settings.limit == BettingLimit::NoLimit)
        text += "-Lim:NL";
    else
        text += "-Lim:" + std::to_string(settings.smallBet) + "/" + std::to_string(settings.bigBet);
    const bool blinds = settings.style == GameStyle::Blinds;
    text += "-Amt:" + std::to_string(blinds ? settings.bigBlind : settings.ante);
    std::string style = settings.styleText;
    // A blinds game keeps "blinds" in any case but otherwise writes "blinds"; an ante game keeps
    // its text unless it is empty or would read back as blinds, then writes "ante".
    if (blinds ? asciiLower(style) != "blinds" : (style.empty() || asciiLower(style) == "blinds"))
        style = blinds ? "blinds" : "ante";
    text += "-Style:" + style;
    return text;
}

} // namespace vantor::server
