#pragma once

#include "platform/DesktopBrowser.h"

namespace vantor {

// The desktop's web browser through QDesktopServices.
class QtDesktopBrowser final : public DesktopBrowser
{
public:
    bool open(const std::string& address) override;
};

} // namespace vantor
