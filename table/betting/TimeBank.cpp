#include "table/betting/TimeBank.h"

#include "platform/Text.h"
#include "protocol/FieldValues.h"
#include "protocol/PushChannels.h"
#include "table/betting/BetClock.h"
#include "table/betting/BettingControls.h"

#include <cstdio>
#include <ctime>

namespace vantor {

namespace {
const SystemClock systemClock;
}

TimeBank::TimeBank(TableContext& context) : m_context(context), m_clock(&systemClock) {}

void TimeBank::click(BetClock& clock)
{
    if (!clock.running() || !available()) return;
    clock.BetClockSeconds -= SecondsPerUse;
    ++TimeBankUses;
    // The room waits as much longer for this turn when it takes the time bank; until it does, the
    // clock keeps to the room's own limit.
    m_context.record.set(field::TimeBank, std::string(flag::Set));
    if (m_context.link.DataPush(channel::TimeBank)) clock.extendRoom(SecondsPerUse);
    WindowModel& form = m_context.form;
    form[handctl::TimeBankButton].enabled = available();
    // The countdown shows the longer turn at once.
    form[handctl::Countdown].text = std::to_string(20 - clock.BetClockSeconds);
    showLeft();
}

void TimeBank::renew()
{
    if (renewsAt(localTimeText(m_clock->now()))) TimeBankUses = 0;
    showLeft();
}

void TimeBank::showLeft()
{
    WindowModel& form = m_context.form;
    if (!form.has(handctl::TimeBankLeft)) return;
    form[handctl::TimeBankLeft].text =
        "Time bank: " + std::to_string((UsesPerPeriod - TimeBankUses) * SecondsPerUse) + " s";
    form.touch();
}

std::string TimeBank::localTimeText(std::chrono::system_clock::time_point when)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

bool TimeBank::renewsAt(const std::string& timeText)
{
    return timeText.size() < 4 || leadingInt(timeText.substr(2, 2)) < 10;
}

} // namespace vantor
