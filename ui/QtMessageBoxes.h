#pragma once

#include "platform/Environment.h"

namespace vantor {

// Message boxes as modal QMessageBox windows with one OK button, over the active window.
class QtMessageBoxes final : public MessageBoxes
{
public:
    void message(const std::string& text, const std::string& title) override;
};

} // namespace vantor
