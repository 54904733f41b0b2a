#include "table/betting/TimeBank.h"

#include "BetClockRig.h"
#include "protocol/PushChannels.h"
#include "support/PushUrl.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using namespace handctl;
using test::BetClockRig;

TEST(TimeBankTest, TakesTenSecondsAtAnySecondAtMostTwiceAndShowsWhatIsLeft)
{
    BetClockRig rig;
    rig.window.click(TimeBankButton); // not the player's turn: nothing
    EXPECT_EQ(rig.hand().timeBank().TimeBankUses, 0);
    rig.turn("25");
    EXPECT_TRUE(rig.c(TimeBankButton).enabled);
    EXPECT_EQ(rig.c(TimeBankLeft).text, "Time bank: 20 s");
    rig.seconds(3);
    rig.window.click(TimeBankButton); // early in the turn: taken, and the room is told
    EXPECT_EQ(rig.hand().clock().BetClockSeconds, -7);
    ASSERT_EQ(rig.push.urls().size(), 1u);
    EXPECT_EQ(test::pushedChannel(rig.push.urls()[0]), channel::TimeBank);
    EXPECT_EQ(test::pushedValue(rig.push.urls()[0]), "1");
    EXPECT_EQ(rig.c(Countdown).text, "27");
    EXPECT_EQ(rig.c(TimeBankLeft).text, "Time bank: 10 s");
    EXPECT_TRUE(rig.c(TimeBankButton).enabled);
    rig.seconds(20); // second 13: seven seconds left on the countdown
    EXPECT_EQ(rig.c(Countdown).text, "7");
    rig.window.click(TimeBankButton);
    EXPECT_EQ(rig.hand().clock().BetClockSeconds, 3);
    EXPECT_EQ(rig.c(TimeBankLeft).text, "Time bank: 0 s");
    EXPECT_FALSE(rig.c(TimeBankButton).enabled);
    rig.window.click(TimeBankButton); // a third use does nothing
    EXPECT_EQ(rig.hand().clock().BetClockSeconds, 3);
    EXPECT_EQ(rig.hand().timeBank().TimeBankUses, 2);
    EXPECT_EQ(rig.push.urls().size(), 2u);
    rig.seconds(19);
    EXPECT_EQ(rig.push.urls().size(), 2u);
    rig.seconds(1); // the time-out: 23 seconds and the two uses after the turn began
    ASSERT_EQ(rig.push.urls().size(), 3u);
    EXPECT_EQ(test::pushedChannel(rig.push.urls()[2]), channel::Action);
}

// The clock keeps to the seconds the room leaves: a time bank the room took lengthens the turn, one
// it did not take leaves the clock where the room's limit puts it.
TEST(TimeBankTest, TheClockGrowsOnlyWithWhatTheRoomGrants)
{
    for (const bool granted : {true, false}) {
        SCOPED_TRACE(granted);
        BetClockRig rig;
        rig.record().set(field::TurnSecondsLeft, "26"); // the clock's 23 seconds and the margin
        rig.turn("25");
        if (!granted) rig.push.setFallback("");
        rig.seconds(5);
        rig.window.click(TimeBankButton);
        ASSERT_EQ(rig.hand().timeBank().TimeBankUses, 1);
        rig.seconds(1);
        EXPECT_EQ(rig.hand().clock().BetClockSeconds, granted ? -4 : 6);
        EXPECT_EQ(rig.c(Countdown).text, granted ? "24" : "14");
    }
}

TEST(TimeBankTest, Renewal)
{
    struct Case
    {
        const char* text;
        bool renews;
    } const texts[] = {{"9:05:33", true},  {"9:09:59", true}, {"9:10:00", false}, {"9:59:59", false},
                       {"12:30:00", true}, {"0:00:00", true}, {"", true},         {"9:5", true}};
    for (const auto& t : texts)
        EXPECT_EQ(TimeBank::renewsAt(t.text), t.renews) << t.text;

    struct Turn
    {
        int hour, minute;
        int usesAfter;
    } const turns[] = {{9, 5, 0}, {9, 15, 2}, {13, 45, 0}, {0, 9, 0}};
    for (const auto& t : turns) {
        BetClockRig rig;
        rig.clock.at(t.hour, t.minute);
        EXPECT_EQ(TimeBank::localTimeText(rig.clock.now()).substr(0, std::to_string(t.hour).size() + 1),
                  std::to_string(t.hour) + ":");
        rig.hand().timeBank().TimeBankUses = 2;
        rig.turn("0");
        EXPECT_EQ(rig.hand().timeBank().TimeBankUses, t.usesAfter) << t.hour << ":" << t.minute;
    }
}

} // namespace
} // namespace vantor
