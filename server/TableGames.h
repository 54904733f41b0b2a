#pragma once

#include "server/RoomService.h"

namespace vantor {

// The games the room runs at its tables.
TableGameFactory tableGameFactory();

} // namespace vantor
