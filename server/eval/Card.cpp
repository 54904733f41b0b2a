/*
 * Converts between card numbers and two-character codes through two lookup strings, ordered so
 * that a character's index is rank − 2 or the suit.
 */
#include "server/eval/Card.h"

namespace vantor::server {

namespace {

constexpr std::string_view rankChars = "23456789TJQKA";
constexpr std::string_view suitChars = "CDHS";

} // namespace

char rankChar(int rank)
{
    return rank >= 2 && rank <= 14 ? rankChars[rank - 2] : '?';
}

char suitChar(int suit)
{
    return suit >= 0 && suit <= 3 ? suitChars[suit] : '?';
}

std::string cardCode(Card card)
{
    // Card is an 8-bit number, so values 52..255 are caught here.
    if (card >= cardCount) return "??";
    return {rankChar(rankOf(card)), suitChar(suitOf(card))};
}

std::optional<Card> parseCard(std::string_view code)
{
    if (code.size() != 2) return std::nullopt;
    const auto rank = rankChars.find(code[0]);
    const auto suit = suitChars.find(code[1]);
    if (rank == std::string_view::npos || suit == std::string_view::npos) return std::nullopt;
    // For "TD": 'T' sits at index 8, which gives rank 10; 'D' sits at index 1; makeCard gives 4 *
    // 8 + 1 = 33.
    return makeCard(static_cast<int>(rank) + 2, static_cast<int>(suit));
}

} // namespace vantor::server
