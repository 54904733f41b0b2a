#pragma once

#include "platform/Environment.h"

namespace vantor {

// Starts programs detached (platform/DetachedStart.h: with none of this program's descriptors
// beyond the standard three, so a program started on the way out, such as the update applier,
// does not keep the web engine's helper processes alive) and ends this one.
//
// quit() leaves the Qt event loop once the current event has been handled (also when asked
// before the loop runs) without asking the windows first: the program's windows answer a close
// request themselves (some refuse, such as the start-up window without a close box), and a window
// that refuses must not keep the program from ending when the player chose to end it.
class QtProgramControl final : public ProgramControl
{
public:
    bool start(const std::filesystem::path& program, const std::vector<std::string>& arguments) override;
    void quit() override;
};

} // namespace vantor
