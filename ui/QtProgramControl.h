#pragma once

#include "platform/Environment.h"

namespace vantor {

// Starts programs detached (QProcess::startDetached) and ends this one by leaving the Qt event
// loop once the current event has been handled (also when asked before the loop runs).
class QtProgramControl final : public ProgramControl
{
public:
    bool start(const std::filesystem::path& program, const std::vector<std::string>& arguments) override;
    void quit() override;
};

} // namespace vantor
