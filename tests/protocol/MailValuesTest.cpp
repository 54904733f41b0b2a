/*
 * Checks the mailvalue validators that vet form values before use. They cover character counting
 * over UTF-8, person names, box and room numbers, player ids, keys and nicknames, payment
 * recipients, whole-dollar amounts, and calendar dates with ages. Tables pair an input with the
 * expected result, and an empty optional or false marks input that must be refused.
 */
#include "protocol/MailValues.h"

#include <gtest/gtest.h>

namespace vantor::mailvalue {
namespace {

TEST(MailValues, CharactersAreCountedNotBytes)
{
    // characterCount returns no count for any control character or malformed UTF-8 sequence, so a
    // returned count doubles as a validity check.
    const std::pair<std::string, std::optional<std::size_t>> cases[] = {
        {"", 0},
        {"Anna", 4},
        {"Zo\xc3\xab", 3},              // ë: two bytes, one character
        {"\xe2\x82\xac", 1},            // euro sign
        {"\xf0\x9f\x83\x8f", 1},        // four-byte character
        {"A\r\nB", std::nullopt},       // control characters
        {"\xc2\x85", std::nullopt},     // C1 control (NEL)
        {"\xc3", std::nullopt},         // cut character
        {"\xc0\xaf", std::nullopt},     // overlong "/"
        {"\xed\xa0\x80", std::nullopt}, // surrogate
        {"\xff", std::nullopt},
    };
    for (const auto& [text, count] : cases)
        EXPECT_EQ(characterCount(text), count) << text;
}

TEST(MailValues, PersonNamesHoldNoLinks)
{
    // A name is refused when it holds a dot, @, <, a colon, a line break, a slash-like or dot-like
    // look-alike, or an invisible direction or zero-width character. Forty characters is the
    // longest accepted.
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"Anna", true},
        {"Zo\xc3\xab M\xc3\xbcller", true},
        {"J. R. O'Neill-Smith, Jr.", true},
        {"Player 2", true},
        {"\xe5\xb1\xb1\xe7\x94\xb0", true}, // Japanese letters
        {std::string(40, 'n'), true},
        {std::string(41, 'n'), false},
        {"evil.example", false},
        {"verify at http://evil.example/login", false},
        {"www example", true}, // no dot, no link
        {"a@b", false},
        {"Anna <b>", false},
        {"x:y", false},
        {"Anna\r\nBcc: x@example.com", false},
        {"evil\xef\xbc\x8e"
         "example",
         false}, // fullwidth full stop
        {"evil\xe3\x80\x82"
         "example",
         false}, // ideographic full stop
        {"a\xef\xbc\x8f"
         "b",
         false}, // fullwidth solidus
        {"Anna\xe2\x80\xae"
         "moc",
         false},                     // right-to-left override
        {"Anna\xe2\x80\x8b", false}, // zero-width space
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(isPersonName(text), valid) << text;
}

TEST(MailValues, DrawerValues)
{
    // Only the first value of each pair passes. A box number needs five digits after the dash and
    // 003 rather than 004 in front, with no letters, and a room directory takes no path after it.
    // A player id allows no trailing blanks or lower case, a key is exactly 64 characters with no
    // upper-case F, and a nickname runs from 1 to 20 characters.
    EXPECT_TRUE(isBoxNumber("003-00113"));
    EXPECT_FALSE(isBoxNumber("003-0011"));
    EXPECT_FALSE(isBoxNumber("004-00113"));
    EXPECT_FALSE(isBoxNumber("003-0011x"));
    EXPECT_TRUE(isRoomDirectory("QFX003-00113"));
    EXPECT_FALSE(isRoomDirectory("QFX003-00113/x"));
    EXPECT_TRUE(isPlayerId("K7QX2M"));
    EXPECT_TRUE(isPlayerId("123456"));
    EXPECT_FALSE(isPlayerId("123456  "));
    EXPECT_FALSE(isPlayerId("k7qx2m"));
    EXPECT_TRUE(isDrawerKey(std::string(64, 'f')));
    EXPECT_FALSE(isDrawerKey(std::string(64, 'F')));
    EXPECT_FALSE(isDrawerKey(std::string(65, 'f')));
    EXPECT_TRUE(isNickname("Anna"));
    EXPECT_FALSE(isNickname(""));
    EXPECT_FALSE(isNickname(std::string(21, 'n')));
}

TEST(MailValues, ZelleToIsATelephoneNumberOrOneAddress)
{
    // A telephone number may carry blanks, dashes, dots, brackets and one leading plus. Ten digits
    // pass while seven or sixteen fail, and the other accepted form is a single address, never a
    // list.
    const std::pair<std::string, bool> cases[] = {
        {"5551234567", true},
        {"555-123-4567", true},
        {"+1 (555) 123.4567", true},
        {"anna@bank.example", true},
        {"555-1234", false}, // seven digits
        {"555-1234-abc", false},
        {"1+5551234567", false},      // "+" only in front
        {"+1234567890123456", false}, // sixteen digits
        {"anna@bank.example, b@x.example", false},
        {"", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(isZelleTo(text), valid) << text;
}

TEST(MailValues, AmountsAreWholeDollars)
{
    // An amount is a plain decimal from 1 to 1000000000, with no leading zero, sign, blank,
    // separator or fraction. A number too large for the type is refused too.
    const std::pair<std::string, std::optional<std::int64_t>> cases[] = {
        {"1", 1},
        {"250", 250},
        {"1000000000", 1000000000},
        {"1000000001", std::nullopt},
        {"0", std::nullopt},
        {"0250", std::nullopt},
        {"12.50", std::nullopt},
        {"1,000", std::nullopt},
        {"-5", std::nullopt},
        {" 5", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& [text, amount] : cases)
        EXPECT_EQ(wholeAmount(text), amount) << text;
}

TEST(MailValues, DatesAreRealCalendarDates)
{
    // Two forms are read. One is month/day/year with one- or two-digit month and day and a
    // four-digit year; the other is year-month-day with two-digit month and day. The day must
    // exist in its month, and 12/31/1899 is refused.
    const std::pair<std::string, std::optional<Date>> cases[] = {
        {"04/12/1990", Date{1990, 4, 12}}, {"4/2/1990", Date{1990, 4, 2}}, {"1990-04-12", Date{1990, 4, 12}},
        {"02/29/1992", Date{1992, 2, 29}}, {"02/29/1900", std::nullopt}, // 1900 was no leap year
        {"02/29/2000", Date{2000, 2, 29}}, {"02/30/1990", std::nullopt},   {"13/01/1990", std::nullopt},
        {"00/10/1990", std::nullopt},      {"12/31/1899", std::nullopt},   {"1990-4-12", std::nullopt},
        {"04/12/90", std::nullopt},        {"04-12-1990", std::nullopt},   {"", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const auto& [text, date] : cases)
        EXPECT_EQ(readDate(text), date) << text;
    // readIsoDate takes only the year-month-day form, and isoDate writes a date back with month
    // and day padded to two digits.
    EXPECT_FALSE(readIsoDate("04/12/1990"));
    EXPECT_EQ(isoDate({1990, 4, 2}), "1990-04-02");
}

TEST(MailValues, AgeCountsWholeYearsToTheBirthday)
{
    const Date today{2024, 6, 15};
    // Age is the year difference, less one until this year's birthday is reached. A birth date
    // after today gives a negative age.
    EXPECT_EQ(ageOn({2003, 6, 15}, today), 21);
    EXPECT_EQ(ageOn({2003, 6, 16}, today), 20);
    EXPECT_EQ(ageOn({2003, 7, 1}, today), 20);
    EXPECT_EQ(ageOn({1990, 1, 1}, today), 34);
    EXPECT_LT(ageOn({2024, 6, 16}, today), 0);
}

} // namespace
} // namespace vantor::mailvalue
