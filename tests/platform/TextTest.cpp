#include "platform/Text.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(LeadingNumber, ReadsTheNumericPrefix)
{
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
    EXPECT_EQ(percentDecode("100%"), "100%");
    EXPECT_EQ(percentDecode("%4"), "%4");
}

TEST(Utf8Prefix, CutsBetweenCharacters)
{
    struct Row
    {
        std::string text;
        std::size_t count;
        std::size_t bytes;
    };
    const Row rows[] = {
        {"abc", 2, 2},
        {"abc", 9, 3},
        {"", 3, 0},
        {"\xC3\xA9t\xC3\xA9", 1, 2}, // "été": é is two bytes
        {"\xC3\xA9t\xC3\xA9", 3, 5},
        {"\xE2\x82\xAC\xE2\x82\xAC", 1, 3}, // "€€"
        {"\xF0\x9F\x82\xA1x", 1, 4},        // a four-byte card symbol
        {"\x80\x80"
         "a",
         2, 2},         // stray continuation bytes count one each
        {"\xC3", 1, 1}, // a lead byte cut off at the end
    };
    for (const auto& row : rows)
        EXPECT_EQ(utf8PrefixLength(row.text, row.count), row.bytes) << row.text;
}

} // namespace
} // namespace vantor
