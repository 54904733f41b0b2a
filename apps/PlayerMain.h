#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace vantor {

class PlayerProgram;
class WindowRenderer;

// The player program with its real parts: the Qt application, the transfer connections on
// libcurl, the message boxes, sounds, the desktop's browser and the program control, the windows
// rendered by the Qt layer. Runs the program on its folder until it ends and returns the exit code.
//
// started runs once the first window is loaded, before the event loop: a value it returns ends the
// program at once with that code (the screenshot walk draws the windows there and returns), none
// lets the event loop run (a test program schedules its input there). The program ends when no
// window is left to show, or when one of its windows ends it.
using PlayerStarted = std::function<std::optional<int>(PlayerProgram&, WindowRenderer&)>;
int runPlayerProgram(int argc, char** argv, const std::filesystem::path& folder,
                     const PlayerStarted& started);

} // namespace vantor
