/*
 * Checks TextScanner, a cursor over a string whose reads consume what they match and advance, or
 * fail and leave both position and output value untouched.
 */
#include "platform/TextScanner.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor {
namespace {

// Each read takes what it asks for or nothing; the position shows what was taken.
TEST(TextScanner, EachReadTakesWhatItAsksForOrNothing)
{
    struct Row
    {
        const char* text;
        std::size_t least, most;
        bool taken;
        std::size_t end;
        int value;
    };
    // digits(least, most, &value) takes at most most digits and fails with fewer than least: "123"
    // with 1 to 2 takes 12 and stops at 2, "202-" with 4 to 4 fails at 0 and leaves value at -1,
    // and "0009" reads as 9.
    const Row rows[] = {
        {"2026-", 4, 4, true, 4, 2026}, {"202-", 4, 4, false, 0, -1}, {"20261", 4, 4, true, 4, 2026},
        {"7:", 1, 2, true, 1, 7},       {"123", 1, 2, true, 2, 12},   {"x1", 1, 2, false, 0, -1},
        {"", 1, 2, false, 0, -1},       {"0009", 1, 9, true, 4, 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        TextScanner scanner(row.text);
        int value = -1;
        EXPECT_EQ(scanner.digits(row.least, row.most, &value), row.taken);
        EXPECT_EQ(scanner.position(), row.end);
        EXPECT_EQ(value, row.value);
    }

    // blanks skips space, tab, CR, LF, VT and FF (six characters, ending at position 6) and fails
    // when none is there.
    TextScanner scanner(" \t\r\n\v\fT:x");
    EXPECT_TRUE(scanner.blanks());
    EXPECT_EQ(scanner.position(), 6u);
    EXPECT_FALSE(scanner.blanks());
    EXPECT_FALSE(scanner.literal(':'));
    EXPECT_TRUE(scanner.oneOf(" T"));
    EXPECT_TRUE(scanner.literal(':'));
    EXPECT_FALSE(scanner.oneOf("AaPp"));
    EXPECT_FALSE(scanner.atEnd());
    // A position past the end is clamped to the length, 9 here, as the final check shows.
    scanner.moveTo(100);
    EXPECT_TRUE(scanner.atEnd());
    EXPECT_FALSE(scanner.literal('x'));
    EXPECT_TRUE(scanner.digits(0, 3)); // no digit is enough when none is asked for
    EXPECT_EQ(scanner.position(), 9u);
}

} // namespace
} // namespace vantor
