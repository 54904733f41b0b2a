#pragma once

#include "maker/MakerServeOptions.h"

#include <iosfwd>

namespace vantor::maker {

// "VantorMaker serve": loads the settings of the data folder, takes its lock, opens the outbox,
// starts the mail sender (when a relay is set), the HTTP server and, with a certificate, the
// HTTPS front; prints "VantorMaker listening on ADDR:PORT" once it listens and serves until
// SIGTERM or SIGINT. Logs go to err. Returns the exit code.
int serveMaker(const MakerServeOptions& options, std::ostream& out, std::ostream& err);

} // namespace vantor::maker
