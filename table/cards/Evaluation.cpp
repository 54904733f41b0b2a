/*
 * Turns field 247 into the cards of one player's hand. splitEvaluations cuts the entries;
 * lookupEvaluation finds the entry owned by the hole cards and splits its body into a rank pattern
 * and a hand text; sevenCards builds the board-first run of codes. selectHandCards then picks the
 * named cards out of that run through Picker, which keeps each card found and flags any card it
 * could not find. One miss, or more than five cards, empties the result.
 */
#include "table/cards/Evaluation.h"

#include <array>
#include <utility>

namespace vantor {

namespace {
constexpr std::size_t kTrailerLength = 14; // owner's hole cards (4) and the trailer (10)
constexpr std::size_t kKeyLength = 8;
constexpr std::string_view kStraight = "High Stright";

bool contains(std::string_view text, std::string_view word)
{
    return text.find(word) != std::string_view::npos;
}

std::string from(std::string_view text, std::size_t start)
{
    return start < text.size() ? std::string(text.substr(start)) : std::string();
}

// Collects the chosen cards; remembers when a card the rules ask for is missing.
class Picker
{
public:
    // The view has to outlive the Picker; each card found is copied out as a two-character string.
    explicit Picker(std::string_view seven) : m_seven(seven) {}

    // The first card of rank r.
    void first(char rank) { take(m_seven.find(rank)); }
    // n cards of rank r, each searched from the character after the previous one.
    void several(char rank, int count)
    {
        std::size_t from = 0;
        for (int i = 0; i < count; ++i) {
            // Searching from one past the last find makes repeated cards of a rank distinct: in
            // "9C9D" the second 9 is found at position 2.
            const std::size_t found = m_seven.find(rank, from);
            take(found);
            // A miss stops the run, so the flag is set once and no further cards of that rank are
            // searched.
            if (found == std::string_view::npos) return;
            from = found + 1;
        }
    }
    // The first occurrence of an exact code.
    void exact(char rank, char suit)
    {
        const char code[2] = {rank, suit};
        take(m_seven.find(std::string_view(code, 2)));
    }

    bool complete() const { return !m_missing; }
    std::vector<std::string> take() { return std::move(m_cards); }

private:
    void take(std::size_t position)
    {
        // A rank found as the last character has no suit after it, so it counts as missing.
        if (position == std::string_view::npos || position + 2 > m_seven.size()) {
            m_missing = true;
            return;
        }
        m_cards.emplace_back(m_seven.substr(position, 2));
    }

    std::string_view m_seven;
    std::vector<std::string> m_cards;
    bool m_missing = false;
};

// The rank characters of a pattern from a 1-based position on, backslashes skipped.
std::string ranksFrom(std::string_view pattern, std::size_t position)
{
    std::string ranks;
    // Positions are 1-based, so 3 skips "X\": for "9\K\Q" the result is "KQ".
    for (std::size_t i = position - 1; i < pattern.size(); ++i)
        if (pattern[i] != '\\') ranks += pattern[i];
    return ranks;
}

char rankAt(std::string_view pattern, std::size_t position)
{
    // Past the end gives '\0', which no card code contains, so the search for it misses.
    return position - 1 < pattern.size() ? pattern[position - 1] : '\0';
}
} // namespace

std::vector<std::string> splitEvaluations(std::string_view field247)
{
    std::vector<std::string> entries;
    std::string current;
    for (const char c : field247) {
        if (c == '-') {
            entries.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    return entries;
}

std::string straightPattern(char topRank)
{
    static constexpr std::array<std::pair<char, std::string_view>, 10> kTable{{
        {'A', "A\\K\\Q\\J\\T"},
        {'K', "K\\Q\\J\\T\\9"},
        {'Q', "Q\\J\\T\\9\\8"},
        {'J', "J\\T\\9\\8\\7"},
        {'T', "T\\9\\8\\7\\6"},
        {'9', "9\\8\\7\\6\\5"},
        {'8', "8\\7\\6\\5\\4"},
        {'7', "7\\6\\5\\4\\3"},
        {'6', "6\\5\\4\\3\\2"},
        {'5', "5\\4\\3\\2\\A"},
    }};
    for (const auto& [top, pattern] : kTable)
        if (top == topRank) return std::string(pattern);
    return std::string(1, topRank);
}

char HandEvaluation::flushSuit() const
{
    return EvaluationBody.size() >= 8 ? EvaluationBody[EvaluationBody.size() - 8] : '\0';
}

std::optional<HandEvaluation> lookupEvaluation(const std::vector<std::string>& EvaluationList,
                                               std::string_view holeCards)
{
    for (const std::string& entry : EvaluationList) {
        if (entry.size() < kTrailerLength) continue; // too short to name an owner
        // The owner cards are the 4 characters from L - 14 (0-based): for a 20-character entry,
        // characters 6 to 9.
        const std::string_view owner = std::string_view(entry).substr(entry.size() - kTrailerLength, 4);
        if (owner != holeCards) continue;

        HandEvaluation evaluation;
        evaluation.EvaluationBody = entry.substr(0, entry.size() - kTrailerLength);
        const std::string& body = evaluation.EvaluationBody;
        const std::size_t straight = body.find(kStraight);
        // A straight body carries no pattern to parse, so its pattern is built from the top rank
        // instead.
        if (straight != std::string::npos) {
            // With fewer than three characters before the word, the pattern and text stay empty,
            // and selectHandCards later gives no cards.
            if (straight >= 3) {
                const char top = body[straight - 3];
                evaluation.handText = body.substr(straight - 3);
                evaluation.HandPattern = straightPattern(top);
            }
            return evaluation;
        }
        // Example: ranks "A\K\Q\J\9 Flush" have their last '\' at 7, so the pattern is the first 9
        // characters, "A\K\Q\J\9", ending one rank after that backslash.
        const std::string ranks = from(body, kKeyLength);
        const std::size_t lastInRanks = ranks.rfind('\\');
        evaluation.HandPattern =
            lastInRanks == std::string::npos ? ranks.substr(0, 1) : ranks.substr(0, lastInRanks + 2);
        const std::size_t lastInBody = body.rfind('\\');
        // The separator and the last rank lie between the last backslash and the hand text.
        evaluation.handText = from(body, lastInBody == std::string::npos ? 2 : lastInBody + 3);
        return evaluation;
    }
    return std::nullopt;
}

std::string sevenCards(const TableRecord& record, std::string_view holeCards)
{
    // Board codes come first, so Picker::first prefers a board card over a hole card of the same
    // rank.
    return record[field::Flop] + record[field::Turn] + record[field::River] + std::string(holeCards);
}

std::vector<std::string> selectHandCards(const HandEvaluation& evaluation, std::string_view SevenCards)
{
    const std::string& text = evaluation.handText;
    const std::string& pattern = evaluation.HandPattern;
    // An empty pattern, as left for a straight without a top rank, yields no cards.
    if (pattern.empty()) return {};
    Picker picker(SevenCards);
    const char suit = evaluation.flushSuit();

    // A straight flush text contains both "Flush" and the straight word, so the plain flush and
    // straight checks below leave it out.
    const bool straightFlush = contains(text, kStraight) && contains(text, "Flush");
    if (straightFlush)
        for (const char rank : ranksFrom(pattern, 1))
            picker.exact(rank, suit);
    // The checks are not exclusive: each hand word found adds its cards, and the size check at the
    // end rejects a mix. Four of a Kind with "9\K" takes four 9s, then the first K.
    if (contains(text, "Four of a Kind")) {
        picker.several(pattern[0], 4);
        for (const char rank : ranksFrom(pattern, 3))
            picker.first(rank);
    }
    if (contains(text, "Full House")) {
        // For Full House "K\5", three Ks are taken, then rankAt position 3 gives '5' for two
        // Fives.
        picker.several(pattern[0], 3);
        picker.several(rankAt(pattern, 3), 2);
    }
    if (!straightFlush && contains(text, "Flush"))
        for (const char rank : ranksFrom(pattern, 1))
            picker.exact(rank, suit);
    if (!straightFlush && contains(text, kStraight))
        for (const char rank : ranksFrom(pattern, 1))
            picker.first(rank);
    if (contains(text, "Three of kind")) {
        picker.several(pattern[0], 3);
        for (const char rank : ranksFrom(pattern, 3))
            picker.first(rank);
    }
    if (contains(text, "Two Pair")) {
        // For Two Pair "Q\8\A", two Qs and two 8s are taken, then the first A as the kicker.
        picker.several(pattern[0], 2);
        picker.several(rankAt(pattern, 3), 2);
        for (const char rank : ranksFrom(pattern, 5))
            picker.first(rank);
    }
    if (contains(text, "One Pair")) {
        picker.several(pattern[0], 2);
        for (const char rank : ranksFrom(pattern, 3))
            picker.first(rank);
    }
    // A high card takes the first card of each pattern rank, in pattern order.
    if (contains(text, "Cards"))
        for (const char rank : ranksFrom(pattern, 1))
            picker.first(rank);

    // A hand is five cards: more means the text names several hands or the pattern holds too
    // many ranks, and drawing them would spill into the next player's card places.
    std::vector<std::string> cards = picker.take();
    // complete() is read after take(), which moved only the cards and left the flag as it was.
    return picker.complete() && cards.size() <= 5 ? cards : std::vector<std::string>{};
}

int selectHandCards(const HandEvaluation& evaluation, std::string_view SevenCards, const CardSink& sink)
{
    const std::vector<std::string> cards = selectHandCards(evaluation, SevenCards);
    for (const std::string& card : cards)
        sink(card);
    // The count is 0 when the selection was rejected, and the sink is then never called.
    return static_cast<int>(cards.size());
}

} // namespace vantor
