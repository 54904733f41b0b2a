#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vantor {

// Starts a program that lives on by itself: in a session of its own, not a child of this process
// (nothing to reap, and it outlives this program), with standard input, output and error and no
// other descriptor of this process. A name without "/" is looked up on PATH. True once the program
// runs; false when it could not be started (not found, not executable, no process left).
//
// Descriptors are closed because a started program that inherited them would hold them open as
// long as it runs: the sockets of the web engine's helper processes (which end only when every end
// is closed), listening sockets, files being written.
bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments);

} // namespace vantor
