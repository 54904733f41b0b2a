/*
 * Table-driven checks of the header helpers a transfer reads. They split a raw header line into a
 * lower-cased name and a trimmed value, spot the status line, and turn Content-Range, an
 * unsatisfied range and Content-Length into numbers. Each row pairs an input with its expected
 * result, and an empty optional marks input the parser must refuse.
 */
#include "platform/TransferHeaders.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(TransferHeaders, HeaderLinesGiveTheirNameInLowerCaseAndTheirValue)
{
    // Each row gives a raw line as received, still carrying its line end, and the field expected
    // from it, or none when the line names no header.
    const struct
    {
        const char* line;
        std::optional<std::pair<std::string, std::string>> field;
    } rows[] = {
        {"Content-Range: bytes 0-9/10\r\n", std::make_pair("content-range", "bytes 0-9/10")},
        {"ETag:\t\"abc\"  \r\n", std::make_pair("etag", "\"abc\"")},
        {"X-Empty:\r\n", std::make_pair("x-empty", "")},
        {"Host: a:b:c\n", std::make_pair("host", "a:b:c")},
        {"HTTP/1.1 206 Partial Content\r\n", std::nullopt},
        {"\r\n", std::nullopt},
        {"no colon here\r\n", std::nullopt},
        {": no name\r\n", std::nullopt},
    };
    // The Host row shows a line is split at its first colon only, so later colons stay in the
    // value.
    for (const auto& row : rows)
        EXPECT_EQ(headerField(row.line), row.field) << row.line;
    // An HTTP/1.1 and an HTTP/2 status line both count, while an ordinary header line does not.
    EXPECT_TRUE(isStatusLine("HTTP/1.1 200 OK\r\n"));
    EXPECT_TRUE(isStatusLine("HTTP/2 416\r\n"));
    EXPECT_FALSE(isStatusLine("Content-Length: 5\r\n"));
}

TEST(TransferHeaders, ContentRangesOfAPart)
{
    const struct
    {
        const char* value;
        bool valid;
        std::uint64_t first;
        std::uint64_t last;
        // Size is empty when the total length is written as *, as in the third row.
        std::optional<std::uint64_t> size;
    } rows[] = {
        {"bytes 100-199/1000", true, 100, 199, 1000},
        {"bytes 0-0/1", true, 0, 0, 1},
        {" bytes 5-9/* ", true, 5, 9, std::nullopt},
        {"bytes 5-9/9", false, 0, 0, std::nullopt},   // the part ends past the size
        {"bytes 9-5/100", false, 0, 0, std::nullopt}, // ends before it starts
        {"bytes */100", false, 0, 0, std::nullopt},   // an unsatisfiable range names no part
        {"bytes 5-9", false, 0, 0, std::nullopt},
        {"items 5-9/100", false, 0, 0, std::nullopt},
        {"bytes -5-9/100", false, 0, 0, std::nullopt},
        {"bytes 5-9/1x", false, 0, 0, std::nullopt},
        {"", false, 0, 0, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        const auto range = parseContentRange(row.value);
        // ASSERT ends the test at the first validity mismatch, so range is dereferenced below only
        // when it holds a value.
        ASSERT_EQ(range.has_value(), row.valid);
        if (!row.valid) continue;
        EXPECT_EQ(range->first, row.first);
        EXPECT_EQ(range->last, row.last);
        EXPECT_EQ(range->size, row.size);
    }
}

TEST(TransferHeaders, AnUnsatisfiedRangeNamesTheWholeSize)
{
    EXPECT_EQ(parseUnsatisfiedRange("bytes */409600"), 409600u);
    EXPECT_EQ(parseUnsatisfiedRange(" bytes */0\r\n"), 0u);
    EXPECT_FALSE(parseUnsatisfiedRange("bytes 0-9/10").has_value());
    EXPECT_FALSE(parseUnsatisfiedRange("bytes */").has_value());
    EXPECT_FALSE(parseUnsatisfiedRange("bytes */x").has_value());
}

TEST(TransferHeaders, ContentLengthIsAPlainNumber)
{
    // After the outer blanks and the line end are trimmed, the value must be one run of digits, so
    // a sign or an inner blank is refused.
    EXPECT_EQ(parseContentLength("35573088"), 35573088u);
    EXPECT_EQ(parseContentLength(" 0 \r\n"), 0u);
    EXPECT_FALSE(parseContentLength("-1").has_value());
    EXPECT_FALSE(parseContentLength("12 34").has_value());
    EXPECT_FALSE(parseContentLength("").has_value());
}

} // namespace
} // namespace vantor
