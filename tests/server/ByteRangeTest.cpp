/*
 * Checks chooseByteRange, which reads an HTTP Range header against a file size and picks the whole
 * file, a single part, or an unsatisfiable answer. It also checks contentRange, which writes the
 * Content-Range value for that choice. A parameterised suite runs one RangeRow per case, each
 * giving the header, the size and the expected answer, first byte and length.
 */
#include "server/http/ByteRange.h"

#include <gtest/gtest.h>

namespace vantor::server {
namespace {

struct RangeRow
{
    const char* header;
    std::uint64_t size;
    RangeAnswer answer;
    std::uint64_t first;
    std::uint64_t length;
};

class ByteRangeRows : public ::testing::TestWithParam<RangeRow>
{
};

TEST_P(ByteRangeRows, ChoosesThePartToSend)
{
    const RangeRow& row = GetParam();
    const RangeChoice choice = chooseByteRange(row.header, row.size);
    EXPECT_EQ(choice.answer, row.answer) << row.header;
    EXPECT_EQ(choice.first, row.first) << row.header;
    EXPECT_EQ(choice.length, row.length) << row.header;
}

// Open ranges are cut to the file: 90-1000 on 100 bytes sends 10, and the suffix -1000 sends all
// 100 bytes, still as a part. The unit is matched regardless of case, and spaces around the whole
// value and the numbers are allowed, but a space around the equals sign makes the header
// unreadable, so the whole file is sent. A start at or past the size, a zero suffix or an empty
// file is unsatisfiable, with first and length both 0.
INSTANTIATE_TEST_SUITE_P(Rows, ByteRangeRows,
                         ::testing::Values(RangeRow{"", 100, RangeAnswer::Whole, 0, 100},
                                           RangeRow{"bytes=0-", 100, RangeAnswer::Part, 0, 100},
                                           RangeRow{"bytes=40-", 100, RangeAnswer::Part, 40, 60},
                                           RangeRow{"bytes=40-49", 100, RangeAnswer::Part, 40, 10},
                                           RangeRow{"bytes=99-99", 100, RangeAnswer::Part, 99, 1},
                                           RangeRow{"bytes=90-1000", 100, RangeAnswer::Part, 90, 10},
                                           RangeRow{"bytes=-10", 100, RangeAnswer::Part, 90, 10},
                                           RangeRow{"bytes=-1000", 100, RangeAnswer::Part, 0, 100},
                                           RangeRow{" Bytes=5 - 9 ", 100, RangeAnswer::Part, 5, 5},
                                           RangeRow{"bytes = 5-9", 100, RangeAnswer::Whole, 0, 100},
                                           RangeRow{"bytes=100-", 100, RangeAnswer::Unsatisfiable, 0, 0},
                                           RangeRow{"bytes=-0", 100, RangeAnswer::Unsatisfiable, 0, 0},
                                           RangeRow{"bytes=0-", 0, RangeAnswer::Unsatisfiable, 0, 0},
                                           RangeRow{"bytes=-5", 0, RangeAnswer::Unsatisfiable, 0, 0},
                                           // Not one well-formed byte range: the whole file.
                                           RangeRow{"bytes=50-40", 100, RangeAnswer::Whole, 0, 100},
                                           RangeRow{"bytes=0-1,5-6", 100, RangeAnswer::Whole, 0, 100},
                                           RangeRow{"bytes=+5-", 100, RangeAnswer::Whole, 0, 100},
                                           RangeRow{"bytes=5", 100, RangeAnswer::Whole, 0, 100},
                                           RangeRow{"bytes=-", 100, RangeAnswer::Whole, 0, 100},
                                           RangeRow{"bytes=a-b", 100, RangeAnswer::Whole, 0, 100},
                                           RangeRow{"bytes=99999999999999999999-", 100, RangeAnswer::Whole, 0,
                                                    100},
                                           RangeRow{"items=0-5", 100, RangeAnswer::Whole, 0, 100},
                                           RangeRow{"bytes0-5", 100, RangeAnswer::Whole, 0, 100}));

TEST(ByteRange, ContentRangeNamesThePartOrTheSize)
{
    EXPECT_EQ(contentRange(chooseByteRange("bytes=40-49", 100), 100), "bytes 40-49/100");
    // bytes=-1 is the last byte alone, so the start and end shown are both 99; the end is first +
    // length - 1.
    EXPECT_EQ(contentRange(chooseByteRange("bytes=-1", 100), 100), "bytes 99-99/100");
    // For an unsatisfiable choice only the size is named.
    EXPECT_EQ(contentRange(chooseByteRange("bytes=100-", 100), 100), "bytes */100");
}

} // namespace
} // namespace vantor::server
