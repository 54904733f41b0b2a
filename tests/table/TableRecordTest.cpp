/*
 * Checks how seats turn around the own seat on nine display positions, and that ownSeat accepts
 * only the exact texts 1 to 9.
 */
#include "table/link/TableRecord.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(DisplayPosition, TurnsTheTableAroundTheOwnSeat)
{
    EXPECT_EQ(displayPositionOfSeat(7, 7), 4);
    EXPECT_EQ(displayPositionOfSeat(3, 7), 0);
    // Position is (seat - own + 4) mod 9: (2 - 7 + 4) = -1, which wraps to 8. The own seat always
    // lands on 4.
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
    // Anything else gives 0, including " 3" with a leading space.
    for (const char* text : {"", "0", "10", "x", " 3"}) {
        record.set(field::OwnSeat, text);
        EXPECT_EQ(record.ownSeat(), 0) << text;
    }
    record.set(field::OwnSeat, "9");
    EXPECT_EQ(record.ownSeat(), 9);
}

} // namespace
} // namespace vantor
