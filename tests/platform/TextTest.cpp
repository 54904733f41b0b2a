/*
 * Checks the text helpers: leadingInt and leadingValue read a number at the start of a string and
 * give 0 when there is none; percentEncode escapes everything but unreserved characters, and
 * percentDecode reverses it while leaving malformed escapes literal; plainNumber accepts only bare
 * digits within [low, high]; escapeHtml replaces the five characters that open markup or close an
 * attribute.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(LeadingNumber, ReadsTheNumericPrefix)
{
    // A leading blank and a minus sign are accepted, reading stops at the first non-digit (the '.'
    // of "2.5"), and values beyond 32 bits survive, as with 99999999999.
    const std::pair<const char*, std::int64_t> rows[] = {
        {"", 0},    {"abc", 0}, {"12abc", 12}, {" 7", 7},
        {"-3", -3}, {"2.5", 2}, {"0012", 12},  {"99999999999", 99999999999},
    };
    for (const auto& [text, value] : rows)
        EXPECT_EQ(leadingInt(text), value) << text;
    EXPECT_DOUBLE_EQ(leadingValue("2.5/5"), 2.5);
    EXPECT_DOUBLE_EQ(leadingValue("x"), 0.0);
}

TEST(PercentEncoding, EncodesEverythingButUnreservedCharacters)
{
    EXPECT_EQ(percentEncode("Ann & Bob #1 = 100%"), "Ann%20%26%20Bob%20%231%20%3D%20100%25");
    EXPECT_EQ(percentEncode("a-b.c_d~e"), "a-b.c_d~e");
    EXPECT_EQ(percentDecode(percentEncode("x : hi & bye #2 +")), "x : hi & bye #2 +");
    // "100%" and "%4" lack two characters after the %, so they stay as written.
    EXPECT_EQ(percentDecode("100%"), "100%");
    EXPECT_EQ(percentDecode("%4"), "%4");
}

TEST(PlainNumber, TakesOnlyPlainDigitsWithinTheirLimits)
{
    const struct
    {
        std::string text;
        int low;
        int high;
        std::optional<int> value;
    } rows[] = {
        {"8080", 1, 65535, 8080},
        {"1", 1, 65535, 1},
        {"65535", 1, 65535, 65535},
        {"0", 1, 65535, {}},
        {"65536", 1, 65535, {}},
        {"", 0, 10, {}},
        {"-3", -5, 10, {}},
        {"12abc", 0, 100, {}},
        {" 7", 0, 10, {}},
        {"0007", 0, 10, 7},
        {"1234567890", 0, 2000000000, {}},
        {"999999999", 0, 999999999, 999999999},
    };
    // Sign, blanks and trailing text all refuse; leading zeros are accepted ("0007" is 7); the ten
    // digits of 1234567890 refuse although that value is below high, while the nine digits of
    // 999999999 pass.
    for (const auto& row : rows)
        EXPECT_EQ(plainNumber(row.text, row.low, row.high), row.value) << row.text;
}

TEST(HtmlEscaping, ReplacesEveryCharacterThatCouldOpenMarkupOrCloseAnAttribute)
{
    const struct
    {
        std::string text;
        std::string escaped;
    } rows[] = {
        {"", ""},
        {"plain text 123", "plain text 123"},
        {"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&#39;"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"&amp;", "&amp;amp;"},
        {"K\xc3\xb6ln", "K\xc3\xb6ln"},
    };
    // An existing entity is escaped again ("&amp;" becomes "&amp;amp;"), and UTF-8 bytes above
    // 0x7F pass through unchanged.
    for (const auto& row : rows)
        EXPECT_EQ(escapeHtml(row.text), row.escaped) << row.text;
}

} // namespace
} // namespace vantor
