#include "protocol/PushChannels.h"
#include "table/TableControls.h"
#include "table/TableFakes.h"
#include "table/betting/BettingControls.h"
#include "table/betting/TimeBank.h"
#include "table/hand/HandFlow.h"

#include <gtest/gtest.h>

#include <ctime>

namespace vantor {
namespace {

using namespace handctl;
using test::pushedChannel;
using test::pushedValue;
using test::WindowRig;

// A clock fixed at a local time of day.
class FixedClock : public Clock
{
public:
    void at(int hour, int minute)
    {
        std::tm local{};
        local.tm_year = 126;
        local.tm_mon = 11;
        local.tm_mday = 13;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_isdst = -1;
        m_now = std::chrono::system_clock::from_time_t(std::mktime(&local));
    }
    std::chrono::system_clock::time_point now() const override { return m_now; }

private:
    std::chrono::system_clock::time_point m_now;
};

struct ClockRig : WindowRig
{
    ClockRig()
    {
        for (const char* name : {"fold.wma", "check.wma", "half_bet.wma", "bet_timer_2.wma"})
            folder.write(std::string("sounds/") + name, "wma");
        record().set(field::OwnSeat, "3");
        form()[controls::at(controls::FirstCards, 4)].visible = true;
        form()[at(StackLabels, 4)].text = "500";
        clock.at(9, 30);
        hand().timeBank().setClock(clock);
    }
    HandFlow& hand() { return window.steps().hand; }
    Control& c(const std::string& name) { return form()[name]; }
    void turn(const char* toCall)
    {
        TransferValues& v = window.values();
        v.MyChips = "500";
        v.MinBet = "10";
        v.MaxBet = "0";
        v.ToCall = toCall;
        hand().betting().BetTheBlind();
        push.clear();
        player.played.clear();
    }
    void seconds(int count)
    {
        for (int i = 0; i < count; ++i)
            window.timers().BetClockTimer.tick();
    }
    std::string lastSound() const
    {
        return player.played.empty() ? "" : player.played.back().filename().string();
    }

    FixedClock clock;
};

TEST(BetClockTest, SecondsColoursAndSounds)
{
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
    ClockRig rig;
    rig.turn("0");
    int second = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.second);
        rig.player.played.clear();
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
        EXPECT_EQ(rig.c(ElapsedBar).value, std::min(s.second, 19));
        EXPECT_EQ(rig.lastSound(), s.sound);
        EXPECT_FALSE(rig.window.timers().Timer3.enabled());
    }
    EXPECT_TRUE(rig.push.urls().empty());
}

TEST(BetClockTest, TimeOutChecksOrFolds)
{
    for (const auto& [toCall, sent] : {std::pair{"0", "C"}, std::pair{"25", "F"}}) {
        SCOPED_TRACE(toCall);
        ClockRig rig;
        rig.turn(toCall);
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
        rig.seconds(5); // stopped: nothing more is sent
        EXPECT_EQ(rig.push.urls().size(), 1u);
    }
}

TEST(BetClockTest, TimeBankTakesTenSecondsAtMostTwice)
{
    ClockRig rig;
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

TEST(BetClockTest, TimeBankRenewal)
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
        ClockRig rig;
        rig.clock.at(t.hour, t.minute);
        EXPECT_EQ(TimeBank::localTimeText(rig.clock.now()).substr(0, std::to_string(t.hour).size() + 1),
                  std::to_string(t.hour) + ":");
        rig.hand().timeBank().TimeBankUses = 2;
        rig.turn("0");
        EXPECT_EQ(rig.hand().timeBank().TimeBankUses, t.usesAfter) << t.hour << ":" << t.minute;
    }
}

TEST(BetClockTest, SoundsAreMuted)
{
    ClockRig rig;
    rig.state().SoundsMuted = 1;
    rig.turn("0");
    rig.seconds(10);
    EXPECT_TRUE(rig.player.played.empty());
}

} // namespace
} // namespace vantor
