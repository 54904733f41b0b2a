/*
 * Drives the eval command through string streams: each input line of seven card codes should come
 * back as one output line holding the hand's value, a space, its evaluation entry and a closing
 * dash. A bad line gets an error line in its place, plus a count on the error stream. runEval
 * captures the exit code, the split output lines and the error text. expectedLine builds the good
 * line from the evaluator and the entry builder, so most tests check the command's framing rather
 * than fixed numbers.
 */
#include "server/eval/EvalCommand.h"
#include "server/eval/Card.h"
#include "server/eval/EvaluationEntry.h"
#include "server/eval/HandEvaluator.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

using namespace vantor::server;

namespace {

struct EvalRun
{
    int exitCode;
    std::vector<std::string> lines;
    std::string err;
};

EvalRun runEval(const std::string& input)
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    // A braced list is evaluated left to right, so err.str() is read only after runEvalCommand has
    // returned and written to it.
    EvalRun run{runEvalCommand(in, out, err), {}, err.str()};
    std::istringstream written(out.str());
    // getline drops each newline, so lines holds no line breaks; a last line without one still
    // counts.
    for (std::string line; std::getline(written, line);)
        run.lines.push_back(line);
    return run;
}

// The line the command should print for a good hand, from the evaluator and the entry builder.
std::string expectedLine(const std::array<const char*, 7>& codes)
{
    // The first five codes become the board and the last two the hole cards, the split the command
    // is expected to make.
    std::array<Card, 7> cards{};
    for (std::size_t i = 0; i < 7; ++i)
        cards[i] = parseCard(codes[i]).value();
    // The value is printed without padding, while the entry after it starts with the same value
    // zero-padded to eight digits, as in 6934528 and 06934528 below.
    return std::to_string(evaluate7(cards.data())) + " " + evaluationEntry(cards.data(), cards.data() + 5) +
           "-";
}

} // namespace

TEST(EvalCommandTest, PrintsValueAndEntryOfAHand)
{
    const EvalRun run = runEval("KH 9S 2C 9D 4H 9H KD\n");
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 1u);
    // The line reads as value, space, key 06934528, pattern 9\K, colon and name, owner 9HKD, then
    // the five board cards and the closing dash.
    EXPECT_EQ(run.lines[0], "6934528 06934528"
                            "9\\K:Full House"
                            "9HKD"
                            "KH9S2C9D4H-");
    EXPECT_EQ(run.err, "");
}

TEST(EvalCommandTest, AcceptsAnyBlanksAndWindowsLineEnds)
{
    const std::string expected = expectedLine({"AS", "KS", "QS", "JS", "2D", "TS", "3C"});
    // Tabs, doubled and edge blanks, a trailing carriage return and a missing final newline must
    // all give the same single line.
    for (const std::string line : {"AS KS QS JS 2D TS 3C", "  AS\tKS  QS JS 2D TS 3C  ",
                                   "AS KS QS JS 2D TS 3C\r", "AS KS QS JS 2D TS 3C"}) {
        const EvalRun run = runEval(line); // the last line may lack its line break
        EXPECT_EQ(run.exitCode, 0) << line;
        EXPECT_EQ(run.lines, std::vector<std::string>{expected}) << line;
    }
}

TEST(EvalCommandTest, ReportsEachBadLineInPlaceAndGoesOn)
{
    struct Row
    {
        std::string line;
        std::string error;
    };
    const std::vector<Row> rows = {
        {"KH 9S 2C 9D 4H 9H", "error: line 2: expected 7 card codes, found 6"},
        {"KH 9S 2C 9D 4H 9H KD QD", "error: line 2: expected 7 card codes, found 8"},
        {"", "error: line 2: expected 7 card codes, found 0"},
        {"KH 9S 2C 9D 4H 9H kd", "error: line 2: unknown card code \"kd\""},
        {"KH 9S 1C 9D 4H 9H KD", "error: line 2: unknown card code \"1C\""},
        {"KH 9S 2C 9D 4H 9H 00", "error: line 2: unknown card code \"00\""},
        {"KH 9S 2C 9D 4H 9H KD-", "error: line 2: unknown card code \"KD-\""},
        {"KH 9S 2C 9D 4H 9H 0123456789ABCDEFGHIJ",
         "error: line 2: unknown card code \"0123456789ABCDEF...\""},
        {"KH 9S 2C 9D 4H 9H KH", "error: line 2: card KH appears twice"},
        {"KH,9S,2C,9D,4H,9H,KD", "error: line 2: expected 7 card codes, found 1"},
    };
    const std::string good1 = "2C 3D 4H 5S 6C KD JH";
    const std::string good2 = "AC AD 7H 6S 5C 3D 2H";
    for (const auto& row : rows) {
        const EvalRun run = runEval(good1 + "\n" + row.line + "\n" + good2 + "\n");
        EXPECT_EQ(run.exitCode, 1) << row.line;
        ASSERT_EQ(run.lines.size(), 3u) << row.line;
        EXPECT_EQ(run.lines[0], expectedLine({"2C", "3D", "4H", "5S", "6C", "KD", "JH"}));
        EXPECT_EQ(run.lines[1], row.error);
        EXPECT_EQ(run.lines[2], expectedLine({"AC", "AD", "7H", "6S", "5C", "3D", "2H"}));
        // The summary goes only to the error stream, while each error message stays on standard
        // output in the bad line's place.
        EXPECT_EQ(run.err, "eval: 1 of 3 lines were not hands\n") << row.line;
    }
}

TEST(EvalCommandTest, NumbersOrderTheHands)
{
    // The expected order is wheel, then six-high straight, then steel wheel; the last two rows
    // differ only in suits and must score the same.
    const EvalRun run = runEval("AC 2D 3H 4S 5C KD JH\n"   // wheel
                                "2C 3D 4H 5S 6C KD JH\n"   // six-high straight
                                "2S 3S 4S 5S AS KD JH\n"   // steel wheel
                                "2H 3H 4H 5H AH KC JD\n"); // the same, other suits
    ASSERT_EQ(run.lines.size(), 4u);
    std::vector<unsigned long> numbers;
    // stoul stops at the space, so only the leading value is read from each line.
    for (const auto& line : run.lines)
        numbers.push_back(std::stoul(line));
    EXPECT_LT(numbers[0], numbers[1]);
    EXPECT_LT(numbers[1], numbers[2]);
    EXPECT_EQ(numbers[2], numbers[3]);
}

TEST(EvalCommandTest, EmptyInputIsNoError)
{
    const EvalRun run = runEval("");
    EXPECT_EQ(run.exitCode, 0);
    // No input gives no output and a zero exit code.
    EXPECT_TRUE(run.lines.empty());
}
