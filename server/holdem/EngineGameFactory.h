#pragma once

#include "server/holdem/TableGame.h"
#include "server/holdem/TableTiming.h"

namespace vantor::server {

// Makes an EngineTableGame for every game description that parseGameDescription reads, dealt
// from libsodium's random source and run on the given table clocks.
TableGameFactory engineGameFactory(TableTiming timing = {});

} // namespace vantor::server
