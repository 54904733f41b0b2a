#include "server/holdem/Deck.h"

#include <utility>

namespace vantor::server {

Deck::Deck()
{
    for (int i = 0; i < cardCount; ++i)
        m_cards[static_cast<std::size_t>(i)] = static_cast<Card>(i);
}

void Deck::shuffle(DeckRandom& random)
{
    // From the ordered deck, so that a seeded source always gives the same deal.
    for (int i = 0; i < cardCount; ++i)
        m_cards[static_cast<std::size_t>(i)] = static_cast<Card>(i);
    for (int i = cardCount - 1; i > 0; --i) {
        const auto j = random.uniform(static_cast<std::uint32_t>(i + 1));
        std::swap(m_cards[static_cast<std::size_t>(i)], m_cards[j]);
    }
    m_next = 0;
}

Card Deck::deal()
{
    if (m_next >= cardCount) m_next = 0;
    return m_cards[static_cast<std::size_t>(m_next++)];
}

} // namespace vantor::server
