/*
 * Checks the entry built for one player's seven cards by reading it back the way a client program
 * does. EntryReader splits a dash-separated field, finds the entry whose owner code matches the
 * hole cards, takes the pattern and hand name from fixed offsets, and picks five of the seven
 * cards by rank and suit. roundTrip chains builder, split, lookup and selection, then checks that
 * the picks are five distinct cards whose evaluate5 value equals the seven-card value. Hand keeps
 * board and hole apart, and sevenCards always lists the board first, which decides which of two
 * same-rank cards the reader takes.
 */
#include "server/eval/EvaluationEntry.h"
#include "server/eval/Card.h"
#include "server/eval/HandEvaluator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace vantor::server;

namespace {

// The player program's reading of the evaluations field, position by position (positions from 1 in the
// comments, 0-based in the code): splitting the field at "-", finding an entry by the owner's hole cards,
// and choosing the five cards of the hand out of the seven. Used here as the judge of our entries.
class EntryReader
{
public:
    // Splitting at each dash keeps an empty entry between two adjacent dashes.
    static std::vector<std::string> split(const std::string& field)
    {
        std::vector<std::string> entries;
        std::string current;
        for (const char c : field) {
            if (c == '-') {
                entries.push_back(current);
                current.clear();
            } else {
                current += c;
            }
        }
        return entries; // characters after the last "-" are dropped
    }

    // Result of a lookup: body is the entry without its last 14 characters, pattern the ranks
    // joined by backslashes, and handText the name the selection rules search. A lookup that finds
    // nothing leaves all of them empty.
    struct Lookup
    {
        bool found = false;
        std::string body;
        std::string pattern;
        std::string handText;
    };

    static Lookup lookup(const std::vector<std::string>& entries, const std::string& holeCards)
    {
        Lookup result;
        for (const std::string& entry : entries) {
            // The first 4 of the last 14 characters.
            if (entry.size() < 14 || entry.substr(entry.size() - 14, 4) != holeCards) continue;
            result.found = true;
            // The last 14 characters are the 4-character owner and the 10-character board, so the
            // body runs from the key to the end of the hand name.
            result.body = entry.substr(0, entry.size() - 14);
            const std::string& body = result.body;
            // Straights are recognised by their name, and their pattern is derived from the top
            // rank rather than read from the entry; in "K: High Stright" the K sits three
            // characters before the name.
            const auto straight = body.find("High Stright");
            if (straight != std::string::npos) {
                // The top rank is three characters before the name; the text runs from there.
                if (straight < 3) return result;
                const char top = body[straight - 3];
                result.handText = body.substr(straight - 3);
                result.pattern = straightPattern(top);
            } else {
                // Skipping the 8-digit key leaves the pattern followed by the name, and the
                // pattern ends one character after its last backslash. For the body
                // 069345289\K:Full House, r is 9\K:Full House, its last backslash is at index 1,
                // and the pattern is 9\K.
                const std::string r = body.size() > 8 ? body.substr(8) : std::string();
                const auto lastInR = r.rfind('\\');
                // With no backslash at all, the pattern is a single rank.
                result.pattern = lastInR == std::string::npos ? r.substr(0, 1) : r.substr(0, lastInR + 2);
                const auto lastInBody = body.rfind('\\');
                if (lastInBody != std::string::npos && lastInBody + 3 <= body.size()) {
                    // The name starts three past the last backslash, skipping the final rank and
                    // the colon: in 069345289\K:Full House, index 9 plus 3 gives Full House.
                    result.handText = body.substr(lastInBody + 3);
                }
            }
            return result;
        }
        return result;
    }

    // The chosen card codes, in order; "??" for a card that the rules could not find.
    static std::vector<std::string> selectCards(const Lookup& entry, const std::string& sevenCards)
    {
        std::vector<std::string> chosen;
        const std::string& pattern = entry.pattern;
        const std::string& text = entry.handText;
        // Categories are recognised by substrings of the name, so a straight flush name matches
        // both High Stright and Flush; the straightFlush flag keeps it from being handled twice.
        const auto has = [&](const char* name) { return text.find(name) != std::string::npos; };
        const auto take = [&](std::size_t position) {
            // sevenCards is a 14-character run of codes, so a found position gives the
            // two-character code that starts there.
            chosen.push_back(position == std::string::npos ? "??" : sevenCards.substr(position, 2));
        };
        // find returns the first occurrence, so the earliest card of a rank is taken; board cards
        // come first in the run, so they are chosen over hole cards.
        const auto firstOfRank = [&](char rank) { take(sevenCards.find(rank)); };
        const auto nOfRank = [&](char rank, int n) {
            std::size_t from = 0;
            for (int i = 0; i < n; ++i) {
                const auto found = sevenCards.find(rank, from);
                take(found);
                if (found == std::string::npos) return;
                from = found + 1;
            }
        };
        // Each rank character of the pattern from 1-based position `from` on, backslashes skipped.
        const auto eachRankFrom = [&](std::size_t from, auto&& action) {
            // The from position is 1-based, so eachRankFrom(3) on 7\A\9\4 starts at the A,
            // skipping the paired rank and its backslash.
            for (std::size_t i = from - 1; i < pattern.size(); ++i) {
                if (pattern[i] != '\\') action(pattern[i]);
            }
        };
        const auto suitedCards = [&] {
            // The suit letter is eight characters from the end of the body: a flush name ends in
            // the letter, a space and "suited", so Flush H suited yields H.
            const char suit = entry.body.size() >= 8 ? entry.body[entry.body.size() - 8] : '?';
            // Each pattern rank is joined with that suit and looked up as a whole code.
            eachRankFrom(1, [&](char rank) { take(sevenCards.find(std::string{rank, suit})); });
        };
        const auto at = [&](std::size_t position) {
            // Positions are 1-based, as in the comments; a position past the pattern's end gives
            // ?, which no card matches.
            return position <= pattern.size() ? pattern[position - 1] : '?';
        };

        const bool straightFlush = has("High Stright") && has("Flush");
        if (straightFlush) suitedCards();
        if (has("Four of a Kind")) {
            // Quads take four of the first rank, then the kicker from position 3; for 9\K with
            // three kings beside four nines, only the first king, KH, is taken.
            nOfRank(at(1), 4);
            eachRankFrom(3, firstOfRank);
        }
        if (has("Full House")) {
            // A full house takes three of the first rank and two of the rank at position 3, so
            // with two trips K\7 takes KH KD KS and then only 7C 7D.
            nOfRank(at(1), 3);
            nOfRank(at(3), 2);
        }
        if (has("Flush") && !straightFlush) suitedCards();
        if (has("High Stright") && !straightFlush) eachRankFrom(1, firstOfRank);
        if (has("Three of kind")) {
            nOfRank(at(1), 3);
            eachRankFrom(3, firstOfRank);
        }
        if (has("Two Pair")) {
            // Two pair takes both pairs, then the kicker from position 5; with three pairs, Q\8\3
            // takes QH QD 8S 8C and then the first three, 3D.
            nOfRank(at(1), 2);
            nOfRank(at(3), 2);
            eachRankFrom(5, firstOfRank);
        }
        if (has("One Pair")) {
            nOfRank(at(1), 2);
            eachRankFrom(3, firstOfRank);
        }
        // A high-card hand takes the first card of each of the five ranks.
        if (has("Cards")) eachRankFrom(1, firstOfRank);
        return chosen;
    }

private:
    // Top rank to pattern: five ranks down from the top, the five's straight ending in the ace.
    static std::string straightPattern(char top)
    {
        // In the wheel the ace follows the 2, so it cannot be built by stepping down the order.
        if (top == '5') return "5\\4\\3\\2\\A";
        const std::string order = "AKQJT98765432";
        const auto at = order.find(top);
        // Ranks below 6 other than 5, and characters that are not ranks, cannot top a straight, so
        // only the character itself comes back.
        if (at == std::string::npos || at > order.find('6')) return std::string{top};
        std::string pattern{order[at]};
        // Four more ranks follow the top in descending order, so K gives K\Q\J\T\9.
        for (std::size_t i = at + 1; i < at + 5; ++i)
            pattern += std::string{'\\', order[i]};
        return pattern;
    }
};

struct Hand
{
    std::array<Card, 5> board{};
    std::array<Card, 2> hole{};

    // Board codes come first, then hole codes, which is the order the reader searches in when it
    // takes the first card of a rank.
    std::string sevenCards() const
    {
        std::string run;
        for (const Card card : board)
            run += cardCode(card);
        for (const Card card : hole)
            run += cardCode(card);
        return run;
    }
    std::string holeCards() const { return cardCode(hole[0]) + cardCode(hole[1]); }
    HandValue value() const
    {
        const std::array<Card, 7> seven = {board[0], board[1], board[2], board[3],
                                           board[4], hole[0],  hole[1]};
        return evaluate7(seven.data());
    }
};

Hand handOf(const std::string& codes)
{
    std::istringstream words(codes);
    Hand hand;
    std::string code;
    for (int i = 0; i < 7; ++i) {
        words >> code;
        // A code that does not parse is recorded as a test failure, but the hand is still filled
        // in so the later checks can run.
        const Card card = parseCard(code).value_or(0);
        EXPECT_TRUE(parseCard(code).has_value()) << code;
        if (i < 5)
            hand.board[static_cast<std::size_t>(i)] = card;
        else
            hand.hole[static_cast<std::size_t>(i - 5)] = card;
    }
    return hand;
}

Hand randomHand(std::mt19937_64& random)
{
    std::array<Card, 52> deck{};
    // Cards are numbered 0 to 51, so this deck holds each card once.
    for (int i = 0; i < 52; ++i)
        deck[static_cast<std::size_t>(i)] = static_cast<Card>(i);
    for (std::size_t i = 0; i < 7; ++i) {
        // Swapping slot i with a uniform pick from i to 51 deals seven distinct cards uniformly
        // without shuffling the rest of the deck.
        std::uniform_int_distribution<std::size_t> pick(i, 51);
        std::swap(deck[i], deck[pick(random)]);
    }
    return {{deck[0], deck[1], deck[2], deck[3], deck[4]}, {deck[5], deck[6]}};
}

// Reads the hand's entry back as the player program does and checks that the chosen cards are five
// distinct cards of the seven that make exactly the evaluated hand. Returns the chosen codes.
std::vector<std::string> roundTrip(const Hand& hand)
{
    const std::string entry = evaluationEntry(hand.board.data(), hand.hole.data());
    // A dash inside an entry would split it in two for the reader.
    EXPECT_EQ(entry.find('-'), std::string::npos) << entry;
    // The appended dash is needed because split drops whatever follows the last dash.
    const auto entries = EntryReader::split(entry + "-");
    const auto lookup = EntryReader::lookup(entries, hand.holeCards());
    EXPECT_TRUE(lookup.found) << entry;
    const auto chosen = EntryReader::selectCards(lookup, hand.sevenCards());

    const std::string seven = hand.sevenCards();
    std::array<Card, 5> five{};
    bool wellFormed = chosen.size() == 5;
    for (std::size_t i = 0; wellFormed && i < 5; ++i) {
        const auto card = parseCard(chosen[i]);
        const auto place = seven.find(chosen[i]);
        // An even position means the code lines up with a whole card of the run rather than
        // straddling two, and a count of one means no card is picked twice.
        wellFormed = card.has_value() && place != std::string::npos && place % 2 == 0 &&
                     std::count(chosen.begin(), chosen.end(), chosen[i]) == 1;
        five[i] = card.value_or(0);
    }
    EXPECT_TRUE(wellFormed) << entry << " chose " << testing::PrintToString(chosen);
    if (wellFormed) {
        // Equal values mean the picks form the best hand itself, not merely some hand of the same
        // category.
        EXPECT_EQ(evaluate5(five.data()), hand.value()) << entry;
    }
    return chosen;
}

} // namespace

TEST(EvaluationEntryTest, LaysOutKeyPatternTextOwnerAndTrailer)
{
    // Full house, nines full of kings: value 6 << 20 | 9 << 16 | 13 << 12 = 6934528.
    const Hand hand = handOf("KH 9S 2C 9D 4H 9H KD");
    const std::string entry = evaluationEntry(hand.board.data(), hand.hole.data());
    EXPECT_EQ(entry, "06934528"
                     "9\\K"
                     ":"
                     "Full House"
                     "9HKD"
                     "KH9S2C9D4H");
    // The eight-digit key reads back as the evaluator's value.
    EXPECT_EQ(std::stoul(entry.substr(0, 8)), hand.value());

    const auto lookup = EntryReader::lookup(EntryReader::split(entry + "-"), "9HKD");
    EXPECT_EQ(lookup.pattern, "9\\K");
    EXPECT_EQ(lookup.handText, "Full House");
    EXPECT_EQ(EntryReader::selectCards(lookup, hand.sevenCards()),
              (std::vector<std::string>{"9S", "9D", "9H", "KH", "KD"}));
}

TEST(EvaluationEntryTest, ReaderFindsPatternTextAndCardsForEveryCategory)
{
    struct Row
    {
        std::string seven; // board, then hole cards
        std::string pattern;
        std::string handText;
        std::vector<std::string> chosen;
    };
    // Each row gives the board, then the hole cards, followed by the expected pattern, the name
    // and the five picks in order; the noted rows are layouts where a rule could take the wrong
    // card.
    const std::vector<Row> rows = {
        {"AH 7C 2D 9S 4H KD 3C", "A\\K\\9\\7\\4", "Cards", {"AH", "KD", "9S", "7C", "4H"}},
        {"AH 7C 2D 9S 4H 7D 3C", "7\\A\\9\\4", "One Pair", {"7C", "7D", "AH", "9S", "4H"}},
        {"KH 7C KD 7S AH 2D 3C", "K\\7\\A", "Two Pair", {"KH", "KD", "7C", "7S", "AH"}},
        {"QH QD 8S 8C 3D 3H 2S", "Q\\8\\3", "Two Pair", {"QH", "QD", "8S", "8C", "3D"}}, // three pairs
        {"6C 6D 2H AS QC 6H 3D", "6\\A\\Q", "Three of kind", {"6C", "6D", "6H", "AS", "QC"}},
        {"9S TD JC QH 2D 9H KC", "K\\Q\\J\\T\\9", "K: High Stright", {"KC", "QH", "JC", "TD", "9S"}},
        {"AD 2C 3H 4S KD 5D 5C", "5\\4\\3\\2\\A", "5: High Stright", {"5D", "4S", "3H", "2C", "AD"}},
        {"2H 9H KH 5H 7C AH 3D", "A\\K\\9\\5\\2", "Flush H suited", {"AH", "KH", "9H", "5H", "2H"}},
        {"2S 4S 6S 8S TS AS 3D",
         "A\\T\\8\\6\\4",
         "Flush S suited",
         {"AS", "TS", "8S", "6S", "4S"}},                                               // flush on board
        {"5C 5D 5H KS KC 2D 3H", "5\\K", "Full House", {"5C", "5D", "5H", "KS", "KC"}}, // full house on board
        {"KH KD KS 7C 7D 7H 2S", "K\\7", "Full House", {"KH", "KD", "KS", "7C", "7D"}}, // two trips
        {"JC JD JH JS 2C 4D 9H", "J\\9", "Four of a Kind", {"JC", "JD", "JH", "JS", "9H"}},
        {"9C 9D KH 9H KC KD 9S",
         "9\\K",
         "Four of a Kind",
         {"9C", "9D", "9H", "9S", "KH"}}, // quads, trips kicker
        {"5D 2D 3D 4D 9S AD KC",
         "5\\4\\3\\2\\A",
         "5: High Stright Flush D suited",
         {"5D", "4D", "3D", "2D", "AD"}}, // steel wheel
        {"9C TC JC QC KC AC 2H",
         "A\\K\\Q\\J\\T",
         "A: High Stright Flush C suited",
         {"AC", "KC", "QC", "JC", "TC"}}, // straight flush on the board and in the hand
    };
    for (const auto& row : rows) {
        const Hand hand = handOf(row.seven);
        const std::string entry = evaluationEntry(hand.board.data(), hand.hole.data());
        const auto lookup = EntryReader::lookup(EntryReader::split(entry + "-"), hand.holeCards());
        EXPECT_EQ(lookup.pattern, row.pattern) << entry;
        EXPECT_EQ(lookup.handText, row.handText) << entry;
        EXPECT_EQ(roundTrip(hand), row.chosen) << entry;
    }
}

TEST(EvaluationEntryTest, BoardCardsArePreferredToHoleCardsOfTheSameRank)
{
    // The straight needs one nine; the board's nine is chosen, not the hole card's.
    const auto chosen = roundTrip(handOf("5C 6D 7H 8S 9C 9D KH"));
    EXPECT_EQ(chosen, (std::vector<std::string>{"9C", "8S", "7H", "6D", "5C"}));
    // The ace of a wheel is the first ace among the seven.
    EXPECT_EQ(roundTrip(handOf("KD 2C 3H 4S AS AD 5C")),
              (std::vector<std::string>{"5C", "4S", "3H", "2C", "AS"}));
}

TEST(EvaluationEntryTest, EveryStraightFlushReadsBackInAnyPlaceOfTheSevenCards)
{
    std::mt19937_64 random(5);
    for (int suit = 0; suit < 4; ++suit) {
        for (int top = 5; top <= 14; ++top) {
            std::array<Card, 7> seven{};
            for (int i = 0; i < 5; ++i) {
                const int rank = top - i == 1 ? 14 : top - i; // the five's straight flush ends in the ace
                seven[static_cast<std::size_t>(i)] = makeCard(rank, suit);
            }
            // Two cards of another suit just above and below the run, so a longer plain straight is close.
            const int other = (suit + 1) % 4;
            // The extra cards lie one rank above the top and one below the bottom, in the next
            // suit. Above an ace-high run the extra card is a deuce, and when the bottom is 2 or
            // the wheel's ace, the card below becomes a king.
            const int bottom = top - 4;
            seven[5] = makeCard(top == 14 ? 2 : top + 1, other);
            seven[6] = makeCard(bottom > 2 ? bottom - 1 : 13, other);
            // Shuffling spreads the run over board and hole in a different layout for each hand,
            // and the fixed seed keeps the layouts the same on every run.
            std::shuffle(seven.begin(), seven.end(), random);
            const Hand hand{{seven[0], seven[1], seven[2], seven[3], seven[4]}, {seven[5], seven[6]}};
            std::array<Card, 7> sorted = seven;
            std::sort(sorted.begin(), sorted.end());
            // After sorting, having no two equal neighbours means the seven cards are distinct.
            ASSERT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << hand.sevenCards();
            EXPECT_EQ(categoryOf(hand.value()), HandCategory::StraightFlush) << hand.sevenCards();
            // Deciding rank 1 of a straight flush is its top card, which is 5 for the wheel.
            EXPECT_EQ(decidingRank(hand.value(), 1), top) << hand.sevenCards();
            roundTrip(hand);
        }
    }
}

TEST(EvaluationEntryTest, FindsEachOwnerInAFieldOfSeveralEntries)
{
    // Only the board is taken from the parsed hand; the last two codes just fill the seven codes
    // handOf reads.
    const std::array<Card, 5> board = handOf("KH 9S 2C 9D 4H AS AC").board;
    const std::vector<std::string> holes = {"ASAC", "9HKD", "7C8C", "QDJD"};
    std::string field;
    for (const auto& hole : holes) {
        const std::array<Card, 2> cards = {*parseCard(hole.substr(0, 2)), *parseCard(hole.substr(2, 2))};
        // Entries for four owners on one board are joined the way a field is, each closed by a
        // dash.
        field += evaluationEntry(board.data(), cards.data()) + "-";
    }
    const auto entries = EntryReader::split(field);
    ASSERT_EQ(entries.size(), holes.size());
    EXPECT_EQ(EntryReader::lookup(entries, "ASAC").handText, "Two Pair");
    // Aces in the hole and the board's nines make two pair, with the king as kicker.
    EXPECT_EQ(EntryReader::lookup(entries, "ASAC").pattern, "A\\9\\K");
    EXPECT_EQ(EntryReader::lookup(entries, "9HKD").pattern, "9\\K");
    EXPECT_EQ(EntryReader::lookup(entries, "7C8C").handText, "One Pair");
    // 7C8C adds nothing to the board's pair of nines, so its hole cards only appear among the
    // kickers.
    EXPECT_EQ(EntryReader::lookup(entries, "7C8C").pattern, "9\\K\\8\\7");
    EXPECT_EQ(EntryReader::lookup(entries, "QDJD").pattern, "9\\K\\Q\\J");
    // An owner with no entry in the field is not found.
    EXPECT_FALSE(EntryReader::lookup(entries, "2D3D").found);
}

TEST(EvaluationEntryTest, RandomHandsReadBackAsTheirEvaluatedHand)
{
    std::mt19937_64 random(2026);
    std::array<int, 9> perCategory{};
    for (int i = 0; i < 100'000; ++i) {
        const Hand hand = randomHand(random);
        // The category value indexes the counts, and perCategory has nine slots.
        ++perCategory[static_cast<std::size_t>(categoryOf(hand.value()))];
        roundTrip(hand);
        // Stops at the first failing hand, so one fault does not produce a hundred thousand
        // reports.
        if (HasFailure()) {
            ADD_FAILURE() << "first failing hand: " << hand.sevenCards();
            break;
        }
    }
    // The sample reaches every category but straight flushes (about 1 in 3,200 hands; see the rows above).
    for (std::size_t category = 0; category < 8; ++category)
        EXPECT_GT(perCategory[category], 0) << category;
}

TEST(EvaluationEntryTest, KeysSortAsTextInTheOrderOfTheHands)
{
    std::mt19937_64 random(99);
    for (int i = 0; i < 20'000; ++i) {
        const Hand a = randomHand(random);
        const Hand b = randomHand(random);
        // The key is the first 8 characters; zero padding to a fixed width is what lets text order
        // match numeric order.
        const std::string keyA = evaluationEntry(a.board.data(), a.hole.data()).substr(0, 8);
        const std::string keyB = evaluationEntry(b.board.data(), b.hole.data()).substr(0, 8);
        ASSERT_EQ(keyA < keyB, a.value() < b.value()) << a.sevenCards() << " " << b.sevenCards();
        ASSERT_EQ(keyA == keyB, a.value() == b.value()) << a.sevenCards() << " " << b.sevenCards();
    }
}
