/*
 * Checks handName, which turns an evaluation's HandPattern and handText into a readable hand name,
 * and winnersTextWithHands, which adds one name line under each winner line of the winners text.
 * Each table row pairs inputs with the exact expected output.
 */
#include "table/cards/HandName.h"
#include "table/showdown/ShowdownSequence.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(HandNameTest, RowByRow)
{
    struct Row
    {
        const char* pattern;
        const char* text;
        const char* name;
    } const rows[] = {
        {"A\\K\\Q\\J\\T", " High Stright", "Straight, Ace high"},
        {"5\\4\\3\\2\\A", "High Stright", "Straight, Five high"},
        {"9\\8\\7\\6\\5", " High Stright Flush H", "Straight Flush, Nine high"},
        {"6\\2", "Four of a Kind", "Four of a Kind, Sixes"},
        {"K\\5", "Full House", "Full House, Kings over Fives"},
        {"Q\\9\\7\\4\\2", "Flush S", "Flush, Queen high"},
        {"T\\A\\3", "Three of kind", "Three of a Kind, Tens"},
        {"K\\7\\A", "Two Pair", "Two Pair, Kings and Sevens"},
        {"9\\A\\J\\4", "One Pair", "Pair of Nines"},
        {"Q\\J\\8\\5\\3", "Cards", "High Card, Queen"},
        {"", "One Pair", "One Pair"},            // no pattern: the room's text
        {"A", "Something New", "Something New"}, // outside the vocabulary: the room's text
        {"", "", ""},
    };
    for (const auto& r : rows) {
        HandEvaluation evaluation;
        evaluation.HandPattern = r.pattern;
        evaluation.handText = r.text;
        EXPECT_EQ(handName(evaluation), r.name) << r.pattern << " " << r.text;
    }
}

TEST(HandNameTest, WinnersTextNamesEachHandUnderItsWinner)
{
    // Two winner lines separated by CRLF; each name is paired with the line at the same position.
    const std::string two = "        40 River Bot          3\r\n        40 Peeker             5";
    struct Row
    {
        std::string text;
        std::vector<std::string> names;
        std::string result;
    } const rows[] = {
        {two,
         {"Straight, Ace high", "Straight, Ace high"},
         "        40 River Bot          3\r\n  Straight, Ace high\r\n        40 Peeker             5"
         "\r\n  Straight, Ace high"},
        {two,
         {"", "Pair of Nines"},
         "        40 River Bot          3\r\n        40 Peeker             5\r\n  Pair of Nines"},
        {two, {}, two},
        {"", {"Flush, Queen high"}, "\r\n  Flush, Queen high"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(winnersTextWithHands(r.text, r.names), r.result);
}

} // namespace
} // namespace vantor
