#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vantor::server {

// "VantorRoom admin --data DIR COMMAND ..." (the arguments include "admin"): runs the command on
// the data folder's store when no server runs there; otherwise leaves it in the store for the
// running server, which runs it on its own tables, and prints its answer (waiting up to 15 s).
// "VantorRoom admin --shard-map FILE ..." first finds the data folder in a shard map
// (ShardAdminCommand.h). Returns the command's exit code (2 for a wrong command line, 1 when it
// fails).
int runAdminCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// Runs an admin command (without "admin" and the folder option) on a data folder, as above.
int runAdminOnFolder(const std::string& folder, const std::vector<std::string>& command, std::ostream& out,
                     std::ostream& err);

} // namespace vantor::server
