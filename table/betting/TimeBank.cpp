#include "table/betting/TimeBank.h"

#include "platform/Text.h"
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
    if (clock.BetClockSeconds < 10 || TimeBankUses >= 2) return;
    clock.BetClockSeconds -= 10;
    m_context.form[handctl::TimeBankButton].enabled = false;
    ++TimeBankUses;
    m_context.form.touch();
}

void TimeBank::renew()
{
    if (renewsAt(localTimeText(m_clock->now()))) TimeBankUses = 0;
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
