#pragma once

#include "platform/Environment.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowModel.h"

#include <string>

namespace vantor {

// The "Change Login Password" window `Form4`. On load the "OLD PASSWORD" box shows whether
// "VantorLOC.pass" holds a password (a mask; the file holds only a hash). "SAVE CHANGES" with
// equal new and confirmed passwords (two empty boxes too) replaces the file and closes the
// window; differing boxes show "PASSWORD DID NOT MATCH - PLEASE RE-ENTER ". The lobby's
// in-memory password is left alone: the lobby sees the change when it loads the file again.
// When the file cannot be written the player is told so and the window stays. "CANCEL" closes.
class ChangePasswordWindow final : public WindowEvents
{
public:
    ChangePasswordWindow(const ProgramFolder& folder, MessageBoxes& messages);
    ChangePasswordWindow(const ChangePasswordWindow&) = delete;
    ChangePasswordWindow& operator=(const ChangePasswordWindow&) = delete;

    WindowModel& model() { return m_model; }
    const WindowModel& model() const { return m_model; }

    // Loads and shows the window.
    void load();

    void click(const std::string& control) override;

private:
    void save();
    void close();

    const ProgramFolder& m_folder;
    MessageBoxes& m_messages;
    WindowModel m_model;
};

} // namespace vantor
