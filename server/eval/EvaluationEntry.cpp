/*
 * Builds the text entry for one seven-card hand. evaluate7 gives the value, which is written as an
 * eight-digit key and then decoded into its deciding ranks. The category's text follows, with the
 * flush suit for flushes, then the hole and board codes. The pattern length for each category
 * matches the places the value encoding fills for that category.
 */
#include "server/eval/EvaluationEntry.h"

#include "server/eval/HandEvaluator.h"

#include <array>
#include <cstdio>

namespace vantor::server {

namespace {

// How many deciding ranks the pattern lists for each category (straights list only the top rank).
int patternLength(HandCategory category)
{
    switch (category) {
    case HandCategory::HighCard:
    case HandCategory::Flush:
        return 5;
    case HandCategory::OnePair:
        return 4;
    case HandCategory::TwoPair:
    case HandCategory::Trips:
        return 3;
    case HandCategory::FullHouse:
    case HandCategory::Quads:
        return 2;
    case HandCategory::Straight:
    case HandCategory::StraightFlush:
        return 1;
    }
    return 0;
}

const char* handName(HandCategory category)
{
    switch (category) {
    case HandCategory::HighCard:
        return "Cards";
    case HandCategory::OnePair:
        return "One Pair";
    case HandCategory::TwoPair:
        return "Two Pair";
    case HandCategory::Trips:
        return "Three of kind";
    case HandCategory::Straight:
        return " High Stright";
    case HandCategory::Flush:
        return "Flush";
    case HandCategory::FullHouse:
        return "Full House";
    case HandCategory::Quads:
        return "Four of a Kind";
    case HandCategory::StraightFlush:
        return " High Stright Flush";
    }
    return "";
}

// The suit that at least five of the seven cards share.
int flushSuit(const std::array<Card, 7>& seven)
{
    // Counts how many of the seven cards each suit holds.
    std::array<int, 4> counts{};
    for (const Card card : seven)
        ++counts[static_cast<std::size_t>(suitOf(card))];
    for (int suit = 0; suit < 4; ++suit) {
        // Two suits cannot each hold five of seven cards, so the first suit found is the only
        // flush suit.
        if (counts[static_cast<std::size_t>(suit)] >= 5) return suit;
    }
    // Reached only without a flush; the caller asks only for flush categories.
    return 0;
}

} // namespace

std::string evaluationEntry(const Card board[5], const Card hole[2])
{
    const std::array<Card, 7> seven = {board[0], board[1], board[2], board[3], board[4], hole[0], hole[1]};
    const HandValue value = evaluate7(seven.data());
    const HandCategory category = categoryOf(value);

    // A value is below 9 << 20 + 2^20, which is under 10^8, so "%08u" always gives exactly eight
    // digits. For example, an ace-high straight flush is 8 << 20 | 14 << 16 = 9306112, written
    // "09306112".
    char key[16];
    std::snprintf(key, sizeof key, "%08u", static_cast<unsigned>(value));
    std::string entry = key;
    // Nines full of kings: 6 << 20 | 9 << 16 | 13 << 12 = 6934528, so the key is "06934528", and
    // places 1 and 2 give "9" and "K", joined as "9\K".
    for (int place = 1; place <= patternLength(category); ++place) {
        if (place > 1) entry += '\\';
        entry += rankChar(decidingRank(value, place));
    }
    entry += ':';
    entry += handName(category);
    if (category == HandCategory::Flush || category == HandCategory::StraightFlush) {
        entry += ' ';
        entry += suitChar(flushSuit(seven));
        entry += " suited";
    }
    // The hole cards come before the board in the entry, the reverse of the order the seven cards
    // were given in.
    entry += cardCode(hole[0]) + cardCode(hole[1]);
    for (int i = 0; i < 5; ++i)
        entry += cardCode(board[i]);
    return entry;
}

} // namespace vantor::server
