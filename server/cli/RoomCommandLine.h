#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vantor::server {

// "VantorRoom serve ...", "VantorRoom admin --data DIR <command> ...", "VantorRoom admin
// --shard-map FILE <command> ...", "VantorRoom front-config ...", "VantorRoom eval" and "--help".
// Returns the program's exit code.
int runRoomCommand(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err);

// The usage text of --help.
std::string roomUsage();

} // namespace vantor::server
