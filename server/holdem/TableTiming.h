#pragma once

#include <chrono>

namespace vantor::server {

using TimePoint = std::chrono::steady_clock::time_point;

// The table's own clock settings. The player program learns of a turn at its next pull, starts
// its 23-second bet clock once the hole cards are drawn (the deal takes up to 5 seconds) and sends
// the check or fold of its time-out itself, so the action limit leaves all of that and a margin:
// the room acts for a player only when his program is gone or silent.
struct TableTiming
{
    std::chrono::milliseconds actionLimit{35000};   // then the player is checked or folded for
    std::chrono::milliseconds timeBank{10000};      // added to the action limit by a time bank push
    std::chrono::milliseconds pullLimit{90000};     // no pull for this long: logout and stand up
    std::chrono::milliseconds seatAckLimit{15000};  // no seated ack: ask for the table position again
    std::chrono::milliseconds newHandPause{4000};   // from the new hand command to the deal
    std::chrono::milliseconds streetPause{2000};    // after a betting round, before the next card
    std::chrono::milliseconds showdownPause{15000}; // showdown to the clear command
    std::chrono::milliseconds clearPause{3000};     // clear command to the next new hand
    std::chrono::milliseconds botDelayMin{1500};    // a bot acts after a delay in this range
    std::chrono::milliseconds botDelayMax{4000};
    int pullIntervalSeconds = 2; // sent in field::PullInterval
};

} // namespace vantor::server
