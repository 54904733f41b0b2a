#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vantor::server {

// "VantorRoom front-config --shard-map FILE [--listen [ADDRESS:]PORT]" (the arguments include
// "front-config"): prints the nginx configuration of the front that routes each room to the room server
// owning it (NginxFront.h); listens on port 80 unless told. Returns the exit code (2 for a wrong command
// line, 1 when the map cannot be read).
int runFrontConfigCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace vantor::server
