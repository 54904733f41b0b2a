#pragma once

#include "platform/Environment.h"
#include "table/tick/TableContext.h"

#include <chrono>
#include <string>

namespace vantor {

class BetClock;

// The time bank: a click takes 10 seconds off a bet clock that has run at least 10 seconds, at
// most twice per renewal period, and disables the button until the clock reaches 10 again.
// Renewal at each turn set-up: the local time written as hours:minutes:seconds with a one-digit
// hour where the hour has one digit ("9:05:33"); when its third and fourth characters do not form a
// number of at least 10, the uses start again at 0. So with a one-digit hour the bank renews in the
// first ten minutes of the hour, with a two-digit hour at every turn.
class TimeBank
{
public:
    explicit TimeBank(TableContext& context);

    int TimeBankUses = 0;

    // The clock the renewal reads; it must outlive this object.
    void setClock(const Clock& clock) { m_clock = &clock; }
    void click(BetClock& clock);
    void renew();

    // The local time text of a moment, "H:MM:SS" (hour 0-23 without a leading zero).
    static std::string localTimeText(std::chrono::system_clock::time_point when);
    // Whether a time text renews the bank: its third and fourth characters do not read at least 10.
    static bool renewsAt(const std::string& timeText);

private:
    TableContext& m_context;
    const Clock* m_clock;
};

} // namespace vantor
