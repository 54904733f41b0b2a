/*
 * Checks RoomBlocks, which reads a comma-separated list of room codes or ranges as blocks of four
 * consecutive rooms, each block starting at a listed code. text() gives the blocks sorted, with
 * neighbouring blocks joined into ranges, and parsing text() again must give the same text. Other
 * tests check the error messages, which rooms are owned or start a block, the full room list, and
 * whether two lists overlap in either direction.
 */
#include "server/shard/RoomBlocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor::server {
namespace {

TEST(RoomBlocksTest, ListsReadAsBlocksOfFourFromTheirFirstRoom)
{
    struct Row
    {
        std::string list;
        std::string text; // text() of what was read
        std::vector<std::string> firsts;
    };
    // "00113-00128" is 16 rooms, so four blocks. "99997-100004" is 8 rooms, giving blocks at 99997
    // and 100001.
    const std::vector<Row> rows = {
        {"00113", "00113-00116", {"00113"}},
        {"00113-00128", "00113-00128", {"00113", "00117", "00121", "00125"}},
        {"00201,00113", "00113-00116,00201-00204", {"00113", "00201"}},
        {"00113,00117", "00113-00120", {"00113", "00117"}},    // neighbours join into a range
        {"00000", "00000-00003", {"00000"}},                   // blocks need not follow 00113's pattern
        {"99997-100004", "99997-100004", {"99997", "100001"}}, // past 99999 codes have six digits
        {"999996", "999996-999999", {"999996"}},
    };
    for (const Row& row : rows) {
        std::string error;
        const auto blocks = RoomBlocks::parse(row.list, error);
        ASSERT_TRUE(blocks) << row.list << ": " << error;
        EXPECT_EQ(blocks->text(), row.text) << row.list;
        EXPECT_EQ(blocks->firstCodes(), row.firsts) << row.list;
        std::string again;
        // Parsing text() again must give the same text back.
        EXPECT_EQ(RoomBlocks::parse(blocks->text(), again)->text(), row.text) << row.list;
    }
}

TEST(RoomBlocksTest, WrongListsAreRefusedWithTheReason)
{
    struct Row
    {
        std::string list;
        std::string reason; // a part of the error
    };
    // 00113-00127 is 15 rooms, and the reversed range is refused with the same reason. The block
    // at 00113 already covers 00115. A block at 999997 would need room 1000000.
    const std::vector<Row> rows = {
        {"", "no room blocks"},
        {"0113", "\"0113\" is not a room code"},
        {"000113", "\"000113\" is not a room code"}, // room 00113 is not named so
        {"00113-0012A", "\"0012A\" is not a room code"},
        {"00113,", "\"\" is not a room code"},
        {"00113-00127", "not a whole number of blocks"},
        {"00128-00113", "not a whole number of blocks"},
        {"00113,00115", "room 00115 is in two blocks"},
        {"00113-00120,00117", "room 00117 is in two blocks"},
        {"999997", "goes past room 999999"},
        {"00113 00117", "is not a room code"},
    };
    for (const Row& row : rows) {
        std::string error;
        EXPECT_FALSE(RoomBlocks::parse(row.list, error)) << row.list;
        EXPECT_NE(error.find(row.reason), std::string::npos) << row.list << ": " << error;
    }
}

TEST(RoomBlocksTest, OwnsTheFourRoomsOfEachBlockAndNoOthers)
{
    std::string error;
    const auto blocks = RoomBlocks::parse("00113-00120,00201", error);
    ASSERT_TRUE(blocks) << error;
    struct Row
    {
        std::string code;
        bool owned;
        bool first;
    };
    // Only the five-digit spelling of a code is owned here, so 000113 and 0113 are not owned even
    // though their number is.
    const std::vector<Row> rows = {
        {"00112", false, false}, {"00113", true, true},   {"00116", true, false},   {"00117", true, true},
        {"00120", true, false},  {"00121", false, false}, {"00200", false, false},  {"00201", true, true},
        {"00204", true, false},  {"00205", false, false}, {"000113", false, false}, {"0113", false, false},
        {"", false, false},      {"00ab3", false, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(blocks->owns(row.code), row.owned) << row.code;
        EXPECT_EQ(blocks->isFirstOfBlock(row.code), row.first) << row.code;
    }
    EXPECT_EQ(blocks->roomCodes(),
              (std::vector<std::string>{"00113", "00114", "00115", "00116", "00117", "00118", "00119",
                                        "00120", "00201", "00202", "00203", "00204"}));
}

TEST(RoomBlocksTest, OverlapsWhenAnyRoomIsShared)
{
    std::string error;
    const auto blocks = *RoomBlocks::parse("00113-00120", error);
    // 00109 covers 00109-00112 and misses the list. 00110 covers 00110-00113 and shares 00113.
    // 00120 covers 00120-00123 and shares 00120.
    const std::vector<std::pair<std::string, bool>> rows = {
        {"00105", false}, {"00109", false}, {"00110", true},  {"00113", true},
        {"00119", true},  {"00120", true},  {"00121", false}, {"00101-00112", false},
    };
    for (const auto& [list, overlapping] : rows) {
        const auto other = RoomBlocks::parse(list, error);
        ASSERT_TRUE(other) << list << ": " << error;
        // Each pair is checked both ways, so overlap must be symmetric.
        EXPECT_EQ(blocks.overlaps(*other), overlapping) << list;
        EXPECT_EQ(other->overlaps(blocks), overlapping) << list;
    }
}

} // namespace
} // namespace vantor::server
