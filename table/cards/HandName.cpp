/*
 * Builds the spoken name of a hand. The hand text is trimmed and the pattern is reduced to its
 * rank characters; the first hand word found then picks the wording, which is filled in with the
 * first one or two ranks. A pattern with no rank returns the trimmed text.
 */
#include "table/cards/HandName.h"

#include "platform/Text.h"

#include <vector>

namespace vantor {

namespace {

// The ranks of a pattern "A\K\Q" in order.
std::vector<char> ranksOf(const std::string& pattern)
{
    std::vector<char> ranks;
    for (const char c : pattern)
        if (c != '\\' && c != ' ') ranks.push_back(c);
    return ranks;
}

std::string rankName(char rank)
{
    switch (rank) {
    case 'A':
        return "Ace";
    case 'K':
        return "King";
    case 'Q':
        return "Queen";
    case 'J':
        return "Jack";
    case 'T':
        return "Ten";
    case '9':
        return "Nine";
    case '8':
        return "Eight";
    case '7':
        return "Seven";
    case '6':
        return "Six";
    case '5':
        return "Five";
    case '4':
        return "Four";
    case '3':
        return "Three";
    case '2':
        return "Two";
    default:
        return std::string(1, rank);
    }
}

std::string plural(char rank)
{
    // Six is the only rank whose plural is not its name plus "s": "Kings", but "Sixes".
    return rank == '6' ? std::string("Sixes") : rankName(rank) + "s";
}

bool has(const std::string& text, const char* word)
{
    return text.find(word) != std::string::npos;
}

} // namespace

std::string handName(const HandEvaluation& evaluation)
{
    const std::string text = trimSpaces(evaluation.handText);
    const std::vector<char> ranks = ranksOf(evaluation.HandPattern);
    if (ranks.empty()) return text;
    const char first = ranks[0];
    // With one rank, second repeats it, so a Full House with pattern "K" reads "Kings over Kings".
    const char second = ranks.size() > 1 ? ranks[1] : first;
    // Order matters: "Stright Flush" is checked before "Stright" and "Flush", so a straight flush
    // is never named as either.
    if (has(text, "Stright Flush")) return "Straight Flush, " + rankName(first) + " high";
    if (has(text, "Stright")) return "Straight, " + rankName(first) + " high";
    if (has(text, "Four of a Kind")) return "Four of a Kind, " + plural(first);
    if (has(text, "Full House")) return "Full House, " + plural(first) + " over " + plural(second);
    if (has(text, "Flush")) return "Flush, " + rankName(first) + " high";
    if (has(text, "Three of kind")) return "Three of a Kind, " + plural(first);
    if (has(text, "Two Pair")) return "Two Pair, " + plural(first) + " and " + plural(second);
    if (has(text, "One Pair")) return "Pair of " + plural(first);
    // A high card needs the trimmed text to equal "Cards" exactly, while the other words may sit
    // anywhere in the text.
    if (text == "Cards") return "High Card, " + rankName(first);
    return text;
}

} // namespace vantor
