#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::server {

// A playing card as a number 0..51 = 4 * (rank - 2) + suit, with rank 2..14 (T = 10, J = 11, Q = 12,
// K = 13, A = 14) and suit C = 0, D = 1, H = 2, S = 3. This is also the index of the card's picture in
// the player program. Its text code is two upper-case characters, rank then suit: "AS", "TD", "2C".
using Card = std::uint8_t;

inline constexpr int cardCount = 52;

constexpr int rankOf(Card card)
{
    return card / 4 + 2;
}
constexpr int suitOf(Card card)
{
    return card % 4;
}
constexpr Card makeCard(int rank, int suit)
{
    return static_cast<Card>(4 * (rank - 2) + suit);
}

// The code character of a rank 2..14 ("2".."9", "T", "J", "Q", "K", "A") and of a suit 0..3 ("C", "D",
// "H", "S").
char rankChar(int rank);
char suitChar(int suit);

// The two-character code of a card 0..51.
std::string cardCode(Card card);

// The card of an exact two-character code; lower case, other lengths and unknown characters give none.
std::optional<Card> parseCard(std::string_view code);

} // namespace vantor::server
