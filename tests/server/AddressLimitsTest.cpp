#include "server/http/ClientAddress.h"
#include "server/http/ConnectionTable.h"
#include "server/http/LoginThrottle.h"
#include "server/http/RateLimiter.h"

#include <gtest/gtest.h>

namespace vantor::server {
namespace {

using namespace std::chrono_literals;
using Clock = RateLimiter::LimitClock;

TEST(ClientAddress, KeysCountIpv4HostsAndIpv6Networks)
{
    const std::pair<const char*, const char*> rows[] = {
        {"127.0.0.1", "127.0.0.1"},
        {"0.0.0.0", "0.0.0.0"},
        {"255.255.255.255", "255.255.255.255"},
        {"1.2.3.256", "1.2.3.256"},   // no address: kept as it is
        {"1.2.3", "1.2.3"},           // too few numbers
        {"1.2.3.4.5", "1.2.3.4.5"},   // too many
        {"1.2.3.4 ", "1.2.3.4 "},     // a trailing blank
        {"1.2.3.1234", "1.2.3.1234"}, // a number of four digits
        {"01.2.3.4", "01.2.3.4"},     // a leading zero is no dotted address
        {"::ffff:10.1.2.3", "10.1.2.3"},
        {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
        {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
        {"::1", "::/64"},
        {"", ""},
        {"not an address", "not an address"},
    };
    for (const auto& [address, key] : rows) {
        SCOPED_TRACE(address);
        EXPECT_EQ(clientAddressKey(address), key);
    }
    EXPECT_EQ(clientAddressKey(std::string(500, 'x')).size(), 64u);
}

TEST(ClientAddress, OnlyTrustedProxiesNameTheClient)
{
    struct Row
    {
        const char* peer;
        const char* forwarded;
        const char* realIp;
        const char* client;
    };
    const Row rows[] = {
        {"10.0.0.5", "203.0.113.7", "", "10.0.0.5"},              // not a proxy: its header is ignored
        {"127.0.0.1", "203.0.113.7", "", "203.0.113.7"},          // a trusted proxy
        {"127.0.0.1", "1.1.1.1, 203.0.113.7", "", "203.0.113.7"}, // the entry the proxy added
        {"127.0.0.1", "", "198.51.100.2", "198.51.100.2"},        // X-Real-IP when nothing else
        {"127.0.0.1", "evil\r\nX: y", "", "127.0.0.1"},           // no address: the proxy's own
        {"::1", "2001:db8::9", "", "2001:db8::9"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.peer + std::string(" ") + row.forwarded);
        EXPECT_EQ(forwardedClientAddress(row.peer, "127.0.0.1, ::1", row.forwarded, row.realIp), row.client);
    }
    EXPECT_FALSE(isListedAddress("", ","));
    EXPECT_TRUE(isListedAddress("::1", "127.0.0.1, ::1"));
}

TEST(RateLimiter, SpendsTheBurstThenOneTokenPerInterval)
{
    RateLimiter limiter(3, 10s);
    const Clock::time_point start{};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(limiter.take("a", start), Clock::duration::zero()) << i;
    EXPECT_EQ(limiter.take("a", start), Clock::duration(10s));
    EXPECT_EQ(retryAfterSeconds(limiter.take("a", start + 4s)), 6);
    EXPECT_EQ(limiter.take("b", start), Clock::duration::zero()); // another address has its own
    EXPECT_EQ(limiter.take("a", start + 10s), Clock::duration::zero());
    EXPECT_GT(limiter.take("a", start + 10s), Clock::duration::zero());
    // The bucket never holds more than the burst, however long the key rested.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(limiter.take("a", start + 1000s), Clock::duration::zero());
    EXPECT_GT(limiter.take("a", start + 1000s), Clock::duration::zero());
    EXPECT_EQ(limiter.take("c", start, 4), Clock::duration(10s)); // more than the burst waits
}

TEST(RateLimiter, KeepsBoundedKeysAndLimitsNewcomersTogetherWhenFull)
{
    RateLimiter limiter(2, 60s, 100);
    const Clock::time_point start{};
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(limiter.take("k" + std::to_string(i), start), Clock::duration::zero());
    EXPECT_EQ(limiter.keys(), 100u);
    // No bucket is full again: newcomers share one overflow bucket of two.
    EXPECT_EQ(limiter.take("new1", start), Clock::duration::zero());
    EXPECT_EQ(limiter.take("new2", start), Clock::duration::zero());
    EXPECT_GT(limiter.take("new3", start), Clock::duration::zero());
    EXPECT_EQ(limiter.keys(), 100u);
    // A minute later the old buckets are full and make room.
    EXPECT_EQ(limiter.take("new4", start + 60s), Clock::duration::zero());
    EXPECT_LE(limiter.keys(), 100u);
}

TEST(LoginThrottle, RefusesAnAddressPastItsFailuresAndSumsUpOnceAnInterval)
{
    LoginThrottle throttle("FTP", 5, 1s, 60s);
    const Clock::time_point start{};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(throttle.allows("10.0.0.9", start));
        throttle.failed("10.0.0.9", start);
    }
    EXPECT_FALSE(throttle.allows("10.0.0.9", start));
    EXPECT_TRUE(throttle.allows("10.0.0.8", start));
    EXPECT_EQ(retryAfterSeconds(throttle.wait("10.0.0.9", start)), 1);
    EXPECT_TRUE(throttle.allows("10.0.0.9", start + 1s));
    for (int i = 0; i < 999; ++i)
        EXPECT_FALSE(throttle.allows("10.0.0.9", start + 500ms));
    throttle.failed("10.0.0.8", start + 3s);

    EXPECT_FALSE(throttle.summary(start + 59s)); // not before the interval is over
    const auto line = throttle.summary(start + 60s);
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, "FTP logins in the last 60 s: 6 failed from 2 addresses, 1000 refused while throttled; "
                     "most from 10.0.0.9 (5)");
    EXPECT_FALSE(throttle.summary(start + 61s));  // one line an interval
    EXPECT_FALSE(throttle.summary(start + 200s)); // a quiet interval says nothing
    throttle.failed("10.0.0.7", start + 300s);
    EXPECT_FALSE(throttle.summary(start + 301s));
    EXPECT_TRUE(throttle.summary(start + 360s));
}

TEST(ConnectionTable, RefusesPastTheAddressShareAndEvictsTheBusiestWhenFull)
{
    ConnectionTable table(5, 3);
    std::vector<ConnectionTable::Id> attacker;
    for (int i = 0; i < 3; ++i) {
        const auto admission = table.admit("10.0.0.66");
        ASSERT_TRUE(admission.accepted);
        EXPECT_FALSE(admission.evicted);
        attacker.push_back(admission.id);
    }
    EXPECT_FALSE(table.admit("10.0.0.66").accepted);      // its share is used
    EXPECT_TRUE(table.admit("10.0.0.66", true).accepted); // a trusted proxy has no share
    const auto player = table.admit("10.0.0.1");
    ASSERT_TRUE(player.accepted);
    EXPECT_EQ(table.size(), 5u);

    // Full: a newcomer is taken and the oldest connection of the busiest address goes.
    const auto newcomer = table.admit("10.0.0.2");
    ASSERT_TRUE(newcomer.accepted);
    ASSERT_TRUE(newcomer.evicted);
    EXPECT_EQ(*newcomer.evicted, attacker[0]);
    EXPECT_EQ(table.size(), 5u);
    EXPECT_EQ(table.countOf("10.0.0.66"), 3u);
    table.release(attacker[0]); // the evicted one closes later: nothing changes
    EXPECT_EQ(table.size(), 5u);
    table.release(player.id);
    EXPECT_EQ(table.size(), 4u);
    EXPECT_EQ(table.countOf("10.0.0.1"), 0u);
    EXPECT_TRUE(table.admit("10.0.0.1").accepted);
}

} // namespace
} // namespace vantor::server
