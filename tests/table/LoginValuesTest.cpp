/*
 * Checks LoginValues::fromKey on the host: KeyHost keeps it as given, LobbyHost is trimmed, and
 * RoomIp keeps what precedes its last thirteen characters, so 27 characters leave 14 and the
 * untrimmed 25 leave 12.
 */
#include "table/link/LoginValues.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(LoginValuesTest, LobbyHostIsTrimmedAndRoomIpIsTheAddress)
{
    const LoginValues login = LoginValues::fromKey("1", "a", "b", " 192.168.1.20/QFX003-32054 ");
    EXPECT_EQ(login.KeyHost, " 192.168.1.20/QFX003-32054 ");
    EXPECT_EQ(login.LobbyHost, "192.168.1.20/QFX003-32054");
    EXPECT_EQ(login.RoomIp, " 192.168.1.20/"); // everything before the last thirteen characters
    EXPECT_EQ(LoginValues::fromKey("1", "a", "b", "192.168.1.20/QFX003-32054").RoomIp, "192.168.1.20");
}

} // namespace
} // namespace vantor
