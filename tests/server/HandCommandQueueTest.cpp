/*
 * Tests a queue of hand commands: field() shows the oldest waiting command as text, or "0" when
 * nothing waits, and acknowledge() removes it. The tests also expect adding command 1 to drop what
 * is left of the previous hand, and the queue never to hold more than seven commands.
 */
#include "server/holdem/HandCommandQueue.h"

#include <gtest/gtest.h>

namespace vantor::server {
namespace {

// Reads and acknowledges until field() reports "0", so it returns every waiting command in order
// and leaves the queue empty.
std::vector<std::string> drain(HandCommandQueue& queue)
{
    std::vector<std::string> seen;
    for (std::string command = queue.field(); command != "0"; command = queue.field()) {
        seen.push_back(command);
        queue.acknowledge();
    }
    return seen;
}

TEST(HandCommandQueueTest, ShowsTheOldestCommandUntilAcknowledged)
{
    HandCommandQueue queue;
    EXPECT_EQ(queue.field(), "0");
    queue.acknowledge(); // an acknowledgement with nothing waiting changes nothing
    for (int command : {1, 15, 90})
        queue.add(command);
    EXPECT_EQ(queue.field(), "1");
    EXPECT_EQ(queue.field(), "1");
    queue.acknowledge();
    queue.add(91);
    EXPECT_EQ(drain(queue), (std::vector<std::string>{"15", "90", "91"}));
}

TEST(HandCommandQueueTest, NewHandDropsWhatIsLeftOfThePreviousHand)
{
    HandCommandQueue queue;
    for (int command : {1, 15, 90, 91, 92, 5, 99})
        queue.add(command);
    // Removes the 1, leaving 15 through 99; the next add(1) is expected to drop those six.
    queue.acknowledge();
    queue.add(1);
    queue.add(15);
    EXPECT_EQ(drain(queue), (std::vector<std::string>{"1", "15"}));
}

TEST(HandCommandQueueTest, NeverHoldsMoreThanOneHandOfSteps)
{
    HandCommandQueue queue;
    for (int i = 0; i < 20; ++i)
        queue.add(90 + i % 3);
    // The adds cycle 90, 91, 92 twenty times, yet only seven may stay.
    EXPECT_EQ(queue.size(), 7u);
}

} // namespace
} // namespace vantor::server
