#include "table/betting/TimeBank.h"

#include "BetClockRig.h"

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
    rig.window.click(TimeBankButton); // early in the turn: taken
    EXPECT_EQ(rig.hand().clock().BetClockSeconds, -7);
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
    rig.seconds(19);
    EXPECT_TRUE(rig.push.urls().empty());
    rig.seconds(1); // the time-out: 23 seconds and the two uses after the turn began
    EXPECT_EQ(rig.push.urls().size(), 1u);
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
