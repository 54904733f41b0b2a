#pragma once

#include "platform/Environment.h"
#include "table/tick/TableContext.h"

#include <chrono>
#include <string>

namespace vantor {

class BetClock;

// The time bank: a click at any second of the player's turn takes 10 seconds off the bet clock
// (so the turn lasts 10 seconds longer), at most twice per renewal period; it tells the room with
// "1" in field 3 on channel 5, so that the room waits as much longer. The button is enabled
// during the turn while a use is left, and the label beside it always says what is left
// ("Time bank: 20 s"), so a press is never ignored without a sign.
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
    static constexpr int UsesPerPeriod = 2;
    static constexpr int SecondsPerUse = 10;

    void click(BetClock& clock);
    void renew();
    // Whether a use is left in this renewal period.
    bool available() const { return TimeBankUses < UsesPerPeriod; }
    // "Time bank: " + the seconds left + " s", shown in the label beside the button.
    void showLeft();

    // The local time text of a moment, "H:MM:SS" (hour 0-23 without a leading zero).
    static std::string localTimeText(std::chrono::system_clock::time_point when);
    // Whether a time text renews the bank: its third and fourth characters do not read at least 10.
    static bool renewsAt(const std::string& timeText);

private:
    TableContext& m_context;
    const Clock* m_clock;
};

} // namespace vantor
