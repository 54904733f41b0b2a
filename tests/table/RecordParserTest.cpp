/*
 * Checks storeFields, which splits a reply on '|' into the record from a start index, trims outer
 * spaces, drops every CR and LF, and returns the index after the last field stored. Text after the
 * last bar is never stored, and a reply without a bar stores nothing. Fields past
 * TableRecord::Capacity are dropped, and entries beyond the reply keep their values.
 */
#include "table/link/RecordParser.h"
#include "table/link/TableRecord.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

struct ParseCase
{
    const char* reply;
    std::vector<std::string> fields;
};

class StoreFieldsTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(StoreFieldsTest, StoresTrimmedFieldsFromZero)
{
    TableRecord record;
    // The returned index equals the number of fields, and the slot at that index stays empty.
    const int next = storeFields(GetParam().reply, record, 0);
    ASSERT_EQ(next, static_cast<int>(GetParam().fields.size()));
    for (std::size_t i = 0; i < GetParam().fields.size(); ++i)
        EXPECT_EQ(record[static_cast<int>(i)], GetParam().fields[i]) << i;
    EXPECT_EQ(record[next], "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StoreFieldsTest,
    ::testing::Values(ParseCase{"a|b|c", {"a", "b"}},                         // text after last bar dropped
                      ParseCase{"  x y  |z|", {"x y", "z"}},                  // outer spaces trimmed
                      ParseCase{"ab\r\ncd|e\rf|g\nh|", {"abcd", "ef", "gh"}}, // CR/LF removed
                      ParseCase{"|||", {"", "", ""}}, ParseCase{"\r\n| a\r\n |", {"", "a"}},
                      ParseCase{"no bar at all", {}}, ParseCase{" Ann |Bob\r\n|tail", {"Ann", "Bob"}}));

TEST(StoreFields, FieldsBeyondTheReplyKeepTheirValues)
{
    TableRecord record;
    record.set(5, "old");
    // Two fields from index 3 return 5, leaving field 5's earlier value.
    EXPECT_EQ(storeFields("1|2|", record, 3), 5);
    EXPECT_EQ(record[3], "1");
    EXPECT_EQ(record[4], "2");
    EXPECT_EQ(record[5], "old");
}

TEST(StoreFields, FieldsPastTheCapacityAreDropped)
{
    TableRecord record;
    std::string reply;
    // Capacity + 10 numbered fields; the last slot holds its own number and index Capacity reads
    // as empty.
    for (int i = 0; i < TableRecord::Capacity + 10; ++i)
        reply += std::to_string(i) + "|";
    storeFields(reply, record, 0);
    EXPECT_EQ(record[TableRecord::Capacity - 1], std::to_string(TableRecord::Capacity - 1));
    EXPECT_EQ(record[TableRecord::Capacity], "");
}

} // namespace
} // namespace vantor
