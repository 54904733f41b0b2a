#include "table/link/RecordParser.h"
#include "protocol/ReplyText.h"
#include "table/link/RoomHost.h"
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
                      ParseCase{"no bar at all", {}}));

TEST(StoreFields, FieldsBeyondTheReplyKeepTheirValues)
{
    TableRecord record;
    record.set(5, "old");
    EXPECT_EQ(storeFields("1|2|", record, 3), 5);
    EXPECT_EQ(record[3], "1");
    EXPECT_EQ(record[4], "2");
    EXPECT_EQ(record[5], "old");
}

TEST(StoreFields, FieldsPastTheCapacityAreDropped)
{
    TableRecord record;
    std::string reply;
    for (int i = 0; i < TableRecord::Capacity + 10; ++i)
        reply += std::to_string(i) + "|";
    storeFields(reply, record, 0);
    EXPECT_EQ(record[TableRecord::Capacity - 1], std::to_string(TableRecord::Capacity - 1));
    EXPECT_EQ(record[TableRecord::Capacity], "");
}

TEST(SplitFields, ListsItems)
{
    EXPECT_EQ(reply::splitFields(" Ann |Bob\r\n|tail"), (std::vector<std::string>{"Ann", "Bob"}));
}

TEST(DisplayPosition, TurnsTheTableAroundTheOwnSeat)
{
    EXPECT_EQ(displayPositionOfSeat(7, 7), 4);
    EXPECT_EQ(displayPositionOfSeat(3, 7), 0);
    EXPECT_EQ(displayPositionOfSeat(2, 7), 8);
    // seat index = seat number - 1
    EXPECT_EQ(seatIndexAtPosition(4, 1), 0);
    EXPECT_EQ(seatIndexAtPosition(0, 1), 5);
    EXPECT_EQ(seatIndexAtPosition(8, 1), 4);
    EXPECT_EQ(seatIndexAtPosition(0, 9), 4);
    for (int own = 1; own <= 9; ++own)
        for (int seat = 1; seat <= 9; ++seat)
            EXPECT_EQ(seatIndexAtPosition(displayPositionOfSeat(seat, own), own), seat - 1);
}

TEST(TableRecordTest, OwnSeatAcceptsOnlyOneToNine)
{
    TableRecord record;
    for (const char* text : {"", "0", "10", "x", " 3"}) {
        record.set(field::OwnSeat, text);
        EXPECT_EQ(record.ownSeat(), 0) << text;
    }
    record.set(field::OwnSeat, "9");
    EXPECT_EQ(record.ownSeat(), 9);
}

struct FollowingCase
{
    const char* host;
    int offset;
    const char* expected;
};

TEST(RoomHostTest, FollowingRooms)
{
    const FollowingCase cases[] = {
        {"10.0.0.1/QFX003-00412", 0, "10.0.0.1/QFX003-00412"},
        {"10.0.0.1/QFX003-00412", 2, "10.0.0.1/QFX003-00414"},
        {"10.0.0.1/QFX003-99999", 1, "10.0.0.1/QFX003-100000"},
        {"127.0.0.1:18080/QFX003-00113", 3, "127.0.0.1:18080/QFX003-00116"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roomhost::following(c.host, c.offset), c.expected) << c.host;
}

TEST(RoomHostTest, Parts)
{
    const std::string host = "127.0.0.1:18080/QFX003-00113";
    EXPECT_EQ(roomhost::code(host), "00113");
    EXPECT_EQ(roomhost::address(host), "127.0.0.1:18080");
    EXPECT_EQ(roomhost::directory(host), "QFX003-00113");
    EXPECT_EQ(roomhost::make("1.2.3.4", "32054"), "1.2.3.4/QFX003-32054");
}

} // namespace
} // namespace vantor
