#include "table/betting/TimeBank.h"

#include "BetClockRig.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using namespace handctl;
using test::BetClockRig;

TEST(TimeBankTest, TakesTenSecondsAtMostTwice)
{
    BetClockRig rig;
    rig.turn("25");
    rig.seconds(9);
    rig.window.click(TimeBankButton); // before second 10: nothing
    EXPECT_EQ(rig.hand().clock().BetClockSeconds, 9);
    rig.seconds(1);
    rig.window.click(TimeBankButton); // at second 10: back to 0
    EXPECT_EQ(rig.hand().clock().BetClockSeconds, 0);
    EXPECT_FALSE(rig.c(TimeBankButton).enabled);
    rig.player.played.clear();
    rig.seconds(1); // second 1 again: the turn sound and the green light repeat
    EXPECT_EQ(rig.lastSound(), "half_bet.wma");
    EXPECT_EQ(rig.c(ClockLight).backColor, Green);
    rig.seconds(13); // second 14
    EXPECT_TRUE(rig.c(TimeBankButton).enabled);
    rig.window.click(TimeBankButton);
    EXPECT_EQ(rig.hand().clock().BetClockSeconds, 4);
    rig.seconds(1);
    EXPECT_EQ(rig.c(Countdown).text, "15");
    rig.seconds(5);                   // second 10
    rig.window.click(TimeBankButton); // a third use does nothing
    EXPECT_EQ(rig.hand().clock().BetClockSeconds, 10);
    EXPECT_EQ(rig.hand().timeBank().TimeBankUses, 2);
    rig.seconds(13);
    EXPECT_EQ(rig.push.urls().size(), 1u); // the time-out came 23 seconds after the last use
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
