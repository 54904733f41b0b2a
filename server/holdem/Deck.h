#pragma once

#include "server/eval/Card.h"
#include "server/holdem/DeckRandom.h"

#include <array>

namespace vantor::server {

// The 52 cards of one hand. shuffle() puts them in a random order with a Fisher-Yates shuffle
// whose every draw is an unbiased uniform draw from the random source, so each of the 52!
// orders is equally likely when the source is; deal() then hands them out from the top.
class Deck
{
public:
    Deck();
    void shuffle(DeckRandom& random);
    // The next card; a deck dealt out past its 52 cards starts over from the top.
    Card deal();
    int dealtCount() const { return m_next; }

private:
    std::array<Card, cardCount> m_cards{};
    int m_next = 0;
};

} // namespace vantor::server
