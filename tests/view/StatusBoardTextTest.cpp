/*
 * Checks the fixed-width text of the status board and the helpers it is built from.
 * boardtext::rowText takes a row number, a seated count and a GameDescription, and either returns
 * the whole row or std::nullopt when a value is too wide for its column. The header test checks
 * that each column name starts where its value starts in the row. Separate tests cover how
 * GameDescription::read reuses parts from an earlier read, how buy-in ranges are split, and how
 * the ID label, the clock label and numbers are turned into text.
 */
#include "view/StatusBoardText.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// Makes a fresh GameDescription for each call, so every row case starts with no parts left over;
// the GameDescriptionParts test shows that a second read into the same object keeps the higher
// parts from the first.
GameDescription described(const std::string& description)
{
    GameDescription game;
    game.read(description);
    return game;
}

// One parameter row: text holds the exact expected row, or std::nullopt when rowText must refuse
// to build it.
struct RowCase
{
    int row;
    std::string seated;
    std::string description;
    std::optional<std::string> text;
};

class RowTextTest : public ::testing::TestWithParam<RowCase>
{
};

TEST_P(RowTextTest, BuildsTheFixedWidthRow)
{
    const RowCase& c = GetParam();
    // Compares optional with optional, so a case that expects nullopt fails if any row text is
    // built.
    EXPECT_EQ(boardtext::rowText(c.row, c.seated, described(c.description)), c.text);
}

// The widths follow from the worked example. The row number starts after three blanks in an 8-wide
// field, which puts the kind letter at index 11. Then come Kind 7, Seated 9, Buy-In 12, Min / Max
// 11 and Blinds 9, followed by Ante. For a blinds style, Blinds shows half the amount over the
// amount, so 4 gives 2/4. An amount of 100000 would need 50000/100000, which is wider than 9. The
// empty description leaves 9 + 12 + 11 blanks and then the Blinds column's 0.
INSTANTIATE_TEST_SUITE_P(Rows, RowTextTest,
                         ::testing::Values(
                             // The worked example: three blanks, 1, seven blanks, C, six blanks, 3, eight
                             // blanks, 100/500, five blanks, 2/4, eight blanks, 2/4, six blanks, 0.
                             RowCase{1, "3", "Game:Cash-Buy:100/500-Lim:2/4-Amt:4-Style:blinds",
                                     "   1" + std::string(7, ' ') + "C" + std::string(6, ' ') + "3" +
                                         std::string(8, ' ') + "100/500" + std::string(5, ' ') + "2/4" +
                                         std::string(8, ' ') + "2/4" + std::string(6, ' ') + "0"},
                             // Capital-B blinds style: half of 5 is 2.5.
                             RowCase{2, "0", "Game:Cash-Buy:100/500-Lim:2/4-Amt:5-Style:Blinds",
                                     "   2       C      0        100/500     2/4        2.5/5    0"},
                             // Any other style: Blinds column 0, Ante column part 4.
                             RowCase{3, "9", "Game:Practice-Buy:10/10-Lim:NL-Amt:1-Style:ante",
                                     "   3       P      9        10/10       NL         0        1"},
                             // Unlabelled parts with blanks around them read the same way.
                             RowCase{11, "4", " Cash - 20/200 - 2/4 - 6 - blinds ",
                                     "   11      C      4        20/200      2/4        3/6      0"},
                             // Nine characters fill the Seated column exactly; ten cannot be built.
                             RowCase{4, "123456789", "Cash-1/2-3-4-blinds",
                                     "   4       C      123456789"
                                     "1/2         3          2/4      0"},
                             RowCase{4, "1234567890", "Cash-1/2-3-4-blinds", std::nullopt},
                             RowCase{5, "1", "Cash-1000000/20000000-3-4-blinds", std::nullopt},
                             RowCase{6, "1", "Cash-1/2-NoLimitHoldem-4-blinds", std::nullopt},
                             RowCase{7, "1", "Cash-1/2-3-100000-blinds", std::nullopt},
                             // Empty overview fields: empty columns, kind P.
                             RowCase{12, "", "",
                                     "   12      P      " + std::string(9 + 12 + 11, ' ') + "0" +
                                         std::string(8, ' ')}));

// One- and two-digit row numbers share the 8-wide field, so everything from index 11 on is
// identical for rows 1 and 10.
TEST(RowTextColumns, RowTenAndRowOnePutTheKindLetterInColumnTwelve)
{
    const GameDescription game = described("Cash-100/500-2/4-4-blinds");
    const auto one = boardtext::rowText(1, "3", game);
    const auto ten = boardtext::rowText(10, "3", game);
    ASSERT_TRUE(one && ten);
    EXPECT_EQ(one->find('C'), 11u);
    EXPECT_EQ(ten->find('C'), 11u);
    EXPECT_EQ(one->substr(11), ten->substr(11));
}

TEST(RowTextColumns, TheHeaderNamesStartWhereTheirValuesStart)
{
    const std::string row = *boardtext::rowText(1, "3", described("Cash-100/500-2/4-4-blinds"));
    const std::string header = boardtext::headerText();
    // Each value of the row starts under its column's name.
    const std::pair<const char*, const char*> columns[] = {{"C / P", "C"},        {"Seated", "3"},
                                                           {"Buy-In", "100/500"}, {"Min / Max", "2/4"},
                                                           {"Blinds", "2/4 "},    {"Ante", "0"}};
    // Each search starts one past the previous column name's position. Without this, the 0 inside
    // 100/500 would be found before the Ante column's 0.
    std::size_t from = 0;
    for (const auto& [name, value] : columns) {
        const std::size_t at = header.find(name);
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_EQ(row.find(value, from), at) << name;
        from = at + 1;
    }
    // rfind with position 0 can only match at the very start, so this is a prefix check.
    EXPECT_EQ(header.rfind("Table", 0), 0u);
    EXPECT_LE(header.size(), 66u);
}

// read splits on '-' into five parts and drops any text up to the first ':' of a part. A
// description with fewer parts overwrites only the leading ones.
TEST(GameDescriptionParts, AShortDescriptionKeepsThePreviousRowsHigherParts)
{
    GameDescription game;
    game.read("Game:Cash-Buy:100/500-Lim:2/4-Amt:4-Style:blinds");
    game.read("Practice-10/20");
    EXPECT_EQ(game.parts, (std::array<std::string, 5>{"Practice", "10/20", "2/4", "4", "blinds"}));
    EXPECT_EQ(game.kind(), 'P');
    // The fifth part is still blinds from the first read, so the game stays a blinds game.
    EXPECT_TRUE(game.blindsGame());
    // Only the exact text "Cash" makes a cash game; a part after ":" keeps its own ":".
    game.read("cash-a:b:c");
    EXPECT_EQ(game.kind(), 'P');
    EXPECT_EQ(game.parts[1], "b:c");
}

struct RangeCase
{
    std::string range;
    std::int64_t minimum;
    std::int64_t maximum;
};

class BuyInRangeTest : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P(BuyInRangeTest, SplitsAtTheFirstSlashAndKeepsWhatIsNoNumber)
{
    // Both outputs start at 7 and 9, so each case shows which side readBuyInRange left untouched.
    // A side that is missing, not a whole number, or beyond 64 bits keeps its old value, as
    // 99999999999999999999/1 keeps the 7. Text with no slash sets only the maximum, as 300 does.
    std::int64_t minimum = 7, maximum = 9;
    boardtext::readBuyInRange(GetParam().range, minimum, maximum);
    EXPECT_EQ(minimum, GetParam().minimum);
    EXPECT_EQ(maximum, GetParam().maximum);
}

INSTANTIATE_TEST_SUITE_P(Ranges, BuyInRangeTest,
                         ::testing::Values(RangeCase{"100/500", 100, 500},
                                           // Above 16 bits: room limits may be large.
                                           RangeCase{"50000/2500000", 50000, 2500000},
                                           RangeCase{"5000000000/9000000000", 5000000000LL, 9000000000LL},
                                           RangeCase{"300", 7, 300}, RangeCase{"x/500", 7, 500},
                                           RangeCase{"100/", 100, 9}, RangeCase{"", 7, 9},
                                           RangeCase{"1.5/2.5", 7, 9},
                                           RangeCase{"99999999999999999999/1", 7, 1}));

TEST(PlayerLabels, IdLineShowsSixCharactersAndTwoBlanks)
{
    // idLine keeps at most the first six characters and always ends in two blanks, so an empty ID
    // gives just the prefix and the blanks.
    EXPECT_EQ(boardtext::idLine("1234567890"), "ID :123456  ");
    EXPECT_EQ(boardtext::idLine("42"), "ID :42  ");
    EXPECT_EQ(boardtext::idLine(""), "ID :  ");
}

TEST(PlayerLabels, ClockLineReadsTheServersDateAndTime)
{
    // A date and time in a recognised form becomes 24-hour HH:MM with the seconds dropped, and AM
    // or PM is converted (9:05 PM gives 21:05, 12:15 AM gives 00:15). Text it cannot read exactly
    // is passed through unchanged before the suffix. Examples are a one-digit minute or second, a
    // two-digit year, PM after an hour above 12, and a date with no time.
    const std::pair<std::string, std::string> cases[] = {{"2026-12-13 21:05:09", "21:05 ZNT"},
                                                         {"2026-12-13 07:30", "07:30 ZNT"},
                                                         {"12/13/2026 9:05:00 PM", "21:05 ZNT"},
                                                         {"12/13/2026 12:15:00 AM", "00:15 ZNT"},
                                                         {"12:40 PM", "12:40 ZNT"},
                                                         {"6:02", "06:02 ZNT"},
                                                         {"soon", "soon ZNT"},
                                                         {"", " ZNT"},
                                                         {"25:10", "25:10 ZNT"},
                                                         {"13:00 PM", "13:00 PM ZNT"},
                                                         {" 2026-1-2T3:04 ", "03:04 ZNT"},
                                                         {"1/2/2026\t7:08am", "07:08 ZNT"},
                                                         {"9:05PM", "21:05 ZNT"},
                                                         {"6:2", "6:2 ZNT"},
                                                         {"7:08:5", "7:08:5 ZNT"},
                                                         {"2026-12-13 21:05 PM", "2026-12-13 21:05 PM ZNT"},
                                                         {"12/13/26 9:05", "12/13/26 9:05 ZNT"},
                                                         {"12/13/2026", "12/13/2026 ZNT"}};
    for (const auto& [clock, line] : cases)
        EXPECT_EQ(boardtext::clockLine(clock), line) << clock;
}

TEST(NumberTexts, ShortestDecimalAndWholeNumbers)
{
    // shortestDecimal writes whole values without a fraction. wholeNumber accepts a leading sign
    // but rejects surrounding blanks and trailing characters.
    EXPECT_EQ(boardtext::shortestDecimal(2), "2");
    EXPECT_EQ(boardtext::shortestDecimal(2.5), "2.5");
    EXPECT_EQ(boardtext::shortestDecimal(0), "0");
    EXPECT_EQ(boardtext::wholeNumber("-5"), -5);
    EXPECT_EQ(boardtext::wholeNumber(" 5"), std::nullopt);
    EXPECT_EQ(boardtext::wholeNumber("5x"), std::nullopt);
}

} // namespace
} // namespace vantor
