#pragma once

#include <chrono>

namespace vantor::server {

using TimePoint = std::chrono::steady_clock::time_point;

// The table's own clock settings. The player program gives a player 23 seconds to act and does
// not pull while its bet clock runs, so the server's own limit is longer.
struct TableTiming
{
    std::chrono::milliseconds actionLimit{30000};   // then the player is checked or folded for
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
