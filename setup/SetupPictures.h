#pragma once

#include <string>

namespace vantor::pictures {

// The marks beside the installer's progress steps: a check mark for a step done, a cross for a
// step that failed.
inline std::string stepDone()
{
    return "setup/check";
}
inline std::string stepFailed()
{
    return "setup/cross";
}

} // namespace vantor::pictures
