/*
 * Checks the roomhost helpers on hosts of the form address/QFX003-code. following adds an offset
 * to the numeric code, keeping its five-digit width until it grows, so 99999 + 1 gives 100000.
 * code, address and directory split a host into its parts, and make joins an address and a code.
 */
#include "table/link/RoomHost.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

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
