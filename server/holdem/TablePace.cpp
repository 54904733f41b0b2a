/*
 * Maps a pace name to table clock settings; only "real" and "fast" are known, and any other name
 * yields nothing.
 */
#include "server/holdem/TablePace.h"

namespace vantor::server {

std::optional<TableTiming> paceTiming(const std::string& name)
{
    using std::chrono::milliseconds;
    if (name == "real") return TableTiming{};
    if (name != "fast") return std::nullopt;
    // Starts from the defaults, so the time bank, pull limit and seat ack limit stay as in the
    // real pace.
    TableTiming timing;
    timing.actionLimit = milliseconds(32000);
    timing.newHandPause = milliseconds(400);
    timing.streetPause = milliseconds(200);
    timing.showdownPause = milliseconds(1500);
    timing.clearPause = milliseconds(400);
    timing.botDelayMin = milliseconds(200);
    timing.botDelayMax = milliseconds(400);
    timing.pullIntervalSeconds = 1;
    return timing;
}

} // namespace vantor::server
