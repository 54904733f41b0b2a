#pragma once

#include "server/cli/ServeOptions.h"

#include <iosfwd>

namespace vantor::server {

// Runs the room server until SIGTERM or SIGINT: opens the store in the data folder (refusing a
// folder that another server uses), returns stacks left by a killed run, serves HTTP (and FTP
// when asked), runs the table timer every 100 ms and the admin commands left in the store.
int serveRooms(const ServeOptions& options, std::ostream& out, std::ostream& err);

} // namespace vantor::server
