/*
 * Checks the roomcode helpers. isValid takes codes of five or six digits. following adds an
 * offset, moving to six digits after 99999 and giving nullopt past 999999 or for a non-code.
 * splitPath separates a /QFX003-code prefix, matched without regard to case, from the page behind
 * it.
 */
#include "server/room/RoomCode.h"

#include <gtest/gtest.h>

namespace vantor::server {
namespace {

TEST(RoomCode, ValidCodesAndFollowingRooms)
{
    EXPECT_TRUE(roomcode::isValid("00113"));
    EXPECT_TRUE(roomcode::isValid("100000"));
    EXPECT_FALSE(roomcode::isValid("0113"));
    EXPECT_FALSE(roomcode::isValid("1234567"));
    EXPECT_FALSE(roomcode::isValid("12a45"));
    EXPECT_FALSE(roomcode::isValid(""));

    // 00412 plus 2 keeps its zero padding as 00414. 99999 plus 1 moves to the six-digit 100000.
    EXPECT_EQ(roomcode::following("00412", 2), "00414");
    EXPECT_EQ(roomcode::following("99999", 1), "100000");
    EXPECT_EQ(roomcode::following("00113", 0), "00113");
    EXPECT_EQ(roomcode::following("999999", 1), std::nullopt);
    EXPECT_EQ(roomcode::following("abcde", 1), std::nullopt);
}

TEST(RoomCode, SplitsRoomPaths)
{
    struct Row
    {
        const char* path;
        bool valid;
        const char* code;
        const char* page;
    };
    // A bare room prefix gives page "/". A path without the prefix gives an empty code and the
    // whole path as the page. A prefix followed by non-digits, or by no code at all, is invalid.
    const Row rows[] = {
        {"/QFX003-00113/gameplay/UplayerDN.asp", true, "00113", "/gameplay/UplayerDN.asp"},
        {"/qfx003-00113/secure/GateCheck.html", true, "00113", "/secure/GateCheck.html"},
        {"/QFX003-100000/secure/GateCheck.html", true, "100000", "/secure/GateCheck.html"},
        {"/QFX003-00113", true, "00113", "/"},
        {"/VNlobby/", true, "", "/VNlobby/"},
        {"/QFX003-1x113/gameplay/a.asp", false, "", ""},
        {"/QFX003-/a", false, "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        const auto split = roomcode::splitPath(row.path);
        ASSERT_EQ(split.has_value(), row.valid);
        if (!split) continue;
        EXPECT_EQ(split->code, row.code);
        EXPECT_EQ(split->page, row.page);
    }
}

} // namespace
} // namespace vantor::server
