/*
 * Tests parsing of the server's hand evaluation field and choosing the five cards that make the
 * named hand. splitEvaluations cuts the field into entries. lookupEvaluation finds the entry whose
 * owner hole cards match and parses its body into a pattern and hand text. selectHandCards then
 * uses that result with the seven cards from sevenCards and emits card codes through a callback.
 */
#include "table/cards/Evaluation.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// An entry as the server writes it: body, the owner's hole cards and a 10-character trailer.
std::string entry(const std::string& body, const std::string& owner)
{
    // The lookup tests rely on this layout: the owner's four card characters come immediately
    // before the 10-character trailer.
    return body + owner + "0912345678";
}

struct SplitCase
{
    const char* field;
    std::vector<std::string> entries;
};

class SplitTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitTest, EntriesEndAtEachDash)
{
    EXPECT_EQ(splitEvaluations(GetParam().field), GetParam().entries);
}

// Each '-' closes an entry: text after the last dash is dropped, and two dashes in a row give an
// empty entry.
INSTANTIATE_TEST_SUITE_P(Rows, SplitTest,
                         ::testing::Values(SplitCase{"first-second-", {"first", "second"}},
                                           SplitCase{"first-second", {"first"}}, // no "-": dropped
                                           SplitCase{"no dash at all", {}}, SplitCase{"", {}},
                                           SplitCase{"a--b-", {"a", "", "b"}}, SplitCase{"-", {""}}));

struct StraightCase
{
    char top;
    const char* pattern;
};

class StraightTableTest : public ::testing::TestWithParam<StraightCase>
{
};

TEST_P(StraightTableTest, TopRankGivesPattern)
{
    EXPECT_EQ(straightPattern(GetParam().top), GetParam().pattern);
}

// Ranks descend from the top rank, separated by backslashes; a '5' top wraps round to the ace,
// while '4' or a non-rank character comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Rows, StraightTableTest,
    ::testing::Values(StraightCase{'A', "A\\K\\Q\\J\\T"}, StraightCase{'K', "K\\Q\\J\\T\\9"},
                      StraightCase{'Q', "Q\\J\\T\\9\\8"}, StraightCase{'J', "J\\T\\9\\8\\7"},
                      StraightCase{'T', "T\\9\\8\\7\\6"}, StraightCase{'9', "9\\8\\7\\6\\5"},
                      StraightCase{'8', "8\\7\\6\\5\\4"}, StraightCase{'7', "7\\6\\5\\4\\3"},
                      StraightCase{'6', "6\\5\\4\\3\\2"}, StraightCase{'5', "5\\4\\3\\2\\A"},
                      StraightCase{'4', "4"}, StraightCase{'x', "x"}));

TEST(EvaluationLookup, FindsTheEntryOfTheGivenHoleCards)
{
    // The two entries name different owners, so each lookup below must choose by owner rather than
    // by position.
    const auto list = splitEvaluations(entry("KEY00001K\\7\\A Two Pair", "KS7D") + "-" +
                                       entry("KEY000029\\K Full House", "9HKD") + "-");
    const auto found = lookupEvaluation(list, "9HKD");
    ASSERT_TRUE(found);
    // The body is the entry without owner and trailer. The pattern is the text between the
    // 8-character key and the first space, and the hand text is the rest.
    EXPECT_EQ(found->EvaluationBody, "KEY000029\\K Full House");
    EXPECT_EQ(found->HandPattern, "9\\K");
    EXPECT_EQ(found->handText, "Full House");

    const auto twoPair = lookupEvaluation(list, "KS7D");
    ASSERT_TRUE(twoPair);
    EXPECT_EQ(twoPair->HandPattern, "K\\7\\A");
    EXPECT_EQ(twoPair->handText, "Two Pair");

    EXPECT_FALSE(lookupEvaluation(list, "AHAD"));
    // A three-character query is not found, even though it is a prefix of a stored owner.
    EXPECT_FALSE(lookupEvaluation(list, "9HK"));
}

TEST(EvaluationLookup, EqualOwnerCardsUseTheFirstEntry)
{
    // Both entries name QHJD; the returned pattern Q\J identifies the first.
    const auto list = std::vector<std::string>{entry("KEY00001Q\\J One Pair", "QHJD"),
                                               entry("KEY00002A\\K One Pair", "QHJD")};
    const auto found = lookupEvaluation(list, "QHJD");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->HandPattern, "Q\\J");
}

TEST(EvaluationLookup, EntriesTooShortToNameAnOwnerAreSkipped)
{
    // The empty entry and the bare four-character "9HKD" hold no trailer and are passed over, so
    // the full entry after them is still found.
    const auto list = std::vector<std::string>{"", "9HKD", entry("KEY000029\\K Full House", "9HKD")};
    const auto found = lookupEvaluation(list, "9HKD");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->handText, "Full House");
}

TEST(EvaluationLookup, StraightTakesItsPatternFromTheTopRank)
{
    // A text starting with a rank and a colon is a straight: its pattern comes from
    // straightPattern of that rank, the hand text keeps the whole text after the key, and
    // flushSuit gives 'D' for this "Flush D Suited" text.
    const auto found = lookupEvaluation({entry("KEY00005Q: High Stright Flush D Suited", "QDJD")}, "QDJD");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->HandPattern, "Q\\J\\T\\9\\8");
    EXPECT_EQ(found->handText, "Q: High Stright Flush D Suited");
    EXPECT_EQ(found->flushSuit(), 'D');
}

struct SelectCase
{
    const char* name;
    const char* board; // flop, turn and river run together
    const char* hole;
    const char* body;
    std::vector<std::string> cards;
};

class SelectTest : public ::testing::TestWithParam<SelectCase>
{
};

TEST_P(SelectTest, ChoosesTheFiveCardsInHandOrder)
{
    const SelectCase& c = GetParam();
    TableRecord record;
    // The board string is split into a 6-character flop, then a 2-character turn and a 2-character
    // river.
    const std::string board = c.board;
    record.set(field::Flop, board.substr(0, 6));
    record.set(field::Turn, board.substr(6, 2));
    record.set(field::River, board.substr(8, 2));
    const auto found = lookupEvaluation({entry(c.body, c.hole)}, c.hole);
    ASSERT_TRUE(found);
    std::vector<std::string> sunk;
    // The callback receives each chosen card code in hand order, and the return value is their
    // count.
    const int count = selectHandCards(*found, sevenCards(record, c.hole),
                                      [&](const std::string& code) { sunk.push_back(code); });
    EXPECT_EQ(sunk, c.cards);
    EXPECT_EQ(count, static_cast<int>(c.cards.size()));
}

// Cards come out rank by rank in pattern order, and within a rank in the order of the seven cards,
// board first. For KH9S2C9D4H with 9HKD that gives 9S, 9D, 9H, then KH and KD. Every failing case
// emits nothing and returns 0.
INSTANTIATE_TEST_SUITE_P(
    Hands, SelectTest,
    ::testing::Values(
        SelectCase{
            "FullHouse", "KH9S2C9D4H", "9HKD", "KEY000019\\K Full House", {"9S", "9D", "9H", "KH", "KD"}},
        // the wheel takes the first ace of the seven cards: the board's, not the hole card's
        SelectCase{"Wheel", "AC2D3HKS4C", "AH5D", "KEY000025: High Stright", {"5D", "4C", "3H", "2D", "AC"}},
        SelectCase{"StraightFlushOnce",
                   "9S8S7S9D6S",
                   "5S9H",
                   "KEY000039: High Stright Flush S Suited",
                   {"9S", "8S", "7S", "6S", "5S"}},
        SelectCase{"BoardNineBeforeHoleNine",
                   "9C8D7H2S5H",
                   "6D9S",
                   "KEY000049: High Stright",
                   {"9C", "8D", "7H", "6D", "5H"}},
        SelectCase{
            "TwoPair", "KH7CAD2S3C", "KS7D", "KEY00005K\\7\\A Two Pair", {"KH", "KS", "7C", "7D", "AD"}},
        SelectCase{"Flush",
                   "AH2H9HKCQS",
                   "5H7H",
                   "KEY00006A\\9\\7\\5\\2 Flush H Suited",
                   {"AH", "9H", "7H", "5H", "2H"}},
        SelectCase{"FourOfAKind",
                   "8C8D8HKS2C",
                   "8SAD",
                   "KEY000078\\A Four of a Kind",
                   {"8C", "8D", "8H", "8S", "AD"}},
        SelectCase{"ThreeOfKind",
                   "QCQD5H9S2C",
                   "QSAH",
                   "KEY00008Q\\A\\9 Three of kind",
                   {"QC", "QD", "QS", "AH", "9S"}},
        SelectCase{
            "OnePair", "JC4D5H9S2C", "JHAH", "KEY00009J\\A\\9\\5 One Pair", {"JC", "JH", "AH", "9S", "5H"}},
        SelectCase{"HighCard",
                   "ACKD9H7S2C",
                   "5D3H",
                   "KEY00010A\\K\\9\\7\\5 High Cards",
                   {"AC", "KD", "9H", "7S", "5D"}},
        // a rank the seven cards do not hold: no cards rather than a partial or stale hand
        SelectCase{"MissingRank", "ACKD9H7S2C", "5D3H", "KEY00011A\\Q\\9\\7\\5 High Cards", {}},
        SelectCase{"MissingFlushCard", "AH2H9HKCQS", "5H7D", "KEY00012A\\9\\7\\5\\2 Flush H Suited", {}},
        SelectCase{"UnknownHandName", "AH2H9HKCQS", "5H7D", "KEY00013A\\9 Nothing", {}},
        // more than five cards would be drawn over the next player's card places
        SelectCase{"SixPatternRanks", "ACKD9H7S2C", "5D3H", "KEY00014A\\K\\9\\7\\5\\3 High Cards", {}},
        SelectCase{"TwoHandNames", "JC4D5H9S2C", "JHAH", "KEY00015J\\A\\9\\5 One Pair High Cards", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SelectHandCards, SevenCardsPutTheBoardBeforeTheHoleCards)
{
    TableRecord record;
    record.set(field::Flop, "KH9S2C");
    record.set(field::Turn, "9D");
    record.set(field::River, "4H");
    // The board comes first, then the hole cards, giving 14 characters for seven two-character
    // codes.
    EXPECT_EQ(sevenCards(record, "9HKD"), "KH9S2C9D4H9HKD");
}

} // namespace
} // namespace vantor
