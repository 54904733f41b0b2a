#pragma once

#include "table/link/TableRecord.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// Field 247 holds the server's hand evaluations: entries each ended by "-" (text after the last
// "-" is not an entry; two "-" in a row give an empty entry). An entry, positions from 1 and L
// its length: characters 1-8 a ranking key, from 9 the rank pattern (ranks separated by "\"),
// one separator, the hand text; the last 14 characters are the owner's two hole cards (L-13 to
// L-10) and a 10-character trailer. The body is the entry without those 14 characters. A
// straight carries no pattern: its body holds "High Stright" with the top rank three characters
// before it. For a flush the first of the body's last 8 characters is the flush suit.

// `EvaluationList`: the entries of field 247 in order; `EvaluationCount` is its size.
std::vector<std::string> splitEvaluations(std::string_view field247);

// The rank pattern of a straight by its top rank ("A" -> "A\K\Q\J\T", "5" -> "5\4\3\2\A"); any
// other character gives itself.
std::string straightPattern(char topRank);

// One player's evaluation as read from the entry whose owner cards match.
struct HandEvaluation
{
    std::string EvaluationBody;
    std::string HandPattern;
    std::string handText;

    // The suit letter of a flush: the first of the body's last 8 characters (0 when shorter).
    char flushSuit() const;
};

// Finds the first entry whose owner hole cards equal `holeCards` (4 characters); nothing when
// no entry matches.
std::optional<HandEvaluation> lookupEvaluation(const std::vector<std::string>& EvaluationList,
                                               std::string_view holeCards);

// `SevenCards`: flop (field 8), turn (9), river (10), then the given hole cards, as one run of
// codes, so board cards come before hole cards in every search.
std::string sevenCards(const TableRecord& record, std::string_view holeCards);

// The five cards of a hand in the order of the hand, picked out of `SevenCards` by the rules
// for the hand text: a straight flush or flush takes each pattern rank in the flush suit; four
// of a kind, full house, three of a kind, two pair and one pair take their groups rank by rank
// (each further card of a rank searched after the previous one), then the first card of each
// kicker rank; a straight and a high card take the first card of each pattern rank. Empty when
// a card the rules ask for is not in the seven cards, or when the text and pattern ask for more
// than five cards: the hand then shows no cards at all.
std::vector<std::string> selectHandCards(const HandEvaluation& evaluation, std::string_view SevenCards);

// Receives the chosen card codes one at a time, in order.
using CardSink = std::function<void(const std::string& code)>;

// Hands each card of selectHandCards to the sink; returns how many it handed over.
int selectHandCards(const HandEvaluation& evaluation, std::string_view SevenCards, const CardSink& sink);

} // namespace vantor
