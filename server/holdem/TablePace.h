#pragma once

#include "server/holdem/TableTiming.h"

#include <optional>
#include <string>

namespace vantor::server {

// The named paces of the table clocks for "VantorRoom serve --pace NAME":
//   "real" - the room's own pace (TableTiming's defaults): 4 s from a new hand to the deal, 2 s
//            before each board card, 15 s of showdown, 3 s to the next hand, bots acting after
//            1.5 to 4 s, and a 35 s action limit, which leaves the player program its pull, its
//            deal animation and its 23-second bet clock, so the program always answers first.
//   "fast" - for tests and demonstrations: every pause a fraction of a second (the showdown
//            1.5 s), bots after 0.2 to 0.4 s, a pull every second and a 32 s action limit (the
//            same allowance with the shorter pull).
// Any other name gives nothing.
std::optional<TableTiming> paceTiming(const std::string& name);

} // namespace vantor::server
