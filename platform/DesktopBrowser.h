#pragma once

#include <string>

namespace vantor {

// The desktop's own web browser, started on an address (the player's choice of browser, outside
// the program). False when no browser could be started.
class DesktopBrowser
{
public:
    virtual ~DesktopBrowser() = default;
    virtual bool open(const std::string& address) = 0;
};

} // namespace vantor
