#pragma once

#include "server/HoldemTable.h"
#include "server/RoomService.h"

namespace vantor::server {

// The games the room runs at its tables, on the given table clocks.
TableGameFactory tableGameFactory(TableTiming timing = {});

} // namespace vantor::server
