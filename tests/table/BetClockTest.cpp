/*
 * Tests the bet clock ticked once per second through BetClockRig: the countdown text, colours,
 * light, pointer, elapsed bar and turn sounds at chosen seconds, the automatic check or fold
 * pushed once time runs out, and silence when sounds are muted.
 */
#include "table/betting/BetClock.h"

#include "BetClockRig.h"
#include "protocol/PushChannels.h"
#include "support/PushUrl.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using namespace handctl;
using test::BetClockRig;
using test::pushedChannel;
using test::pushedValue;

TEST(BetClockTest, SecondsColoursAndSounds)
{
    // Each step is the state expected after ticking up to that second; the countdown reads 20
    // minus the second, so 16 gives "4" and 21 gives "-1" with the light and box hidden.
    struct Step
    {
        int second;
        const char* countdown;
        bool light;
        unsigned colour;
        unsigned countdownBack;
        bool pointer;
        bool box;
        bool timeBank;
        const char* sound; // the sound of this second, or ""
    } const steps[] = {
        {1, "19", true, Green, Black, true, true, false, "half_bet.wma"},
        {10, "10", true, DarkYellow, DarkYellow, false, true, true, "bet_timer_2.wma"},
        {11, "9", true, Yellow, Yellow, true, true, true, ""},
        {15, "5", true, Red, Red, false, true, true, ""},
        {16, "4", true, DarkRed, DarkRed, true, true, true, ""},
        {21, "-1", false, Red, Red, false, false, true, ""},
    };
    BetClockRig rig;
    rig.turn("0");
    int second = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.second);
        rig.player.played.clear();
        // Only the ticks since the previous step run, so the clock keeps counting across steps.
        rig.seconds(s.second - second);
        second = s.second;
        EXPECT_EQ(rig.hand().clock().BetClockSeconds, s.second);
        EXPECT_EQ(rig.c(Countdown).text, s.countdown);
        EXPECT_EQ(rig.c(ClockLight).visible, s.light);
        EXPECT_EQ(rig.c(ClockLight).backColor, s.colour);
        EXPECT_EQ(rig.c(Countdown).backColor, s.countdownBack);
        EXPECT_EQ(rig.c(TurnPointer).visible, s.pointer);
        EXPECT_EQ(rig.c(CountdownBox).visible, s.box);
        EXPECT_EQ(rig.c(TimeBankButton).enabled, s.timeBank);
        // The elapsed bar stops growing at 19.
        EXPECT_EQ(rig.c(ElapsedBar).value, std::min(s.second, 19));
        EXPECT_EQ(rig.lastSound(), s.sound);
        // Timer3 stays off while the clock runs; it starts only when the turn times out.
        EXPECT_FALSE(rig.window.timers().Timer3.enabled());
    }
    // Nothing is pushed even at second 21, past the end of the countdown.
    EXPECT_TRUE(rig.push.urls().empty());
}

TEST(BetClockTest, TimeOutChecksOrFolds)
{
    // With nothing to call ("0") the timeout checks with "C"; with 25 owed it folds with "F".
    for (const auto& [toCall, sent] : {std::pair{"0", "C"}, std::pair{"25", "F"}}) {
        SCOPED_TRACE(toCall);
        BetClockRig rig;
        rig.turn(toCall);
        // 22 ticks send nothing; the 23rd sends the action.
        rig.seconds(22);
        EXPECT_TRUE(rig.push.urls().empty());
        rig.seconds(1);
        ASSERT_EQ(rig.push.urls().size(), 1u);
        EXPECT_EQ(pushedChannel(rig.push.urls()[0]), channel::Action);
        EXPECT_EQ(pushedValue(rig.push.urls()[0]), sent);
        EXPECT_EQ(rig.hand().clock().BetClockSeconds, 0);
        EXPECT_FALSE(rig.window.timers().BetClockTimer.enabled());
        EXPECT_TRUE(rig.window.timers().Timer3.enabled());
        EXPECT_FALSE(rig.c(ElapsedBar).visible);
        EXPECT_EQ(rig.c(ElapsedBar).value, 0);
        EXPECT_FALSE(rig.c(TimeBankButton).enabled);
        for (int i = 0; i < 6; ++i)
            EXPECT_FALSE(rig.c(at(ActionButtons, i)).visible);
        // After the timeout the clock is stopped, so further ticks send nothing.
        rig.seconds(5); // stopped: nothing more is sent
        EXPECT_EQ(rig.push.urls().size(), 1u);
    }
}

TEST(BetClockTest, SoundsAreMuted)
{
    BetClockRig rig;
    // Muted before the turn, so neither the sound at second 1 nor the one at second 10 plays.
    rig.state().SoundsMuted = 1;
    rig.turn("0");
    rig.seconds(10);
    EXPECT_TRUE(rig.player.played.empty());
}

} // namespace
} // namespace vantor
