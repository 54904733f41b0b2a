#pragma once

#include "platform/Environment.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowModel.h"

#include <functional>
#include <string>

namespace vantor {

// What the personal settings window needs from the lobby.
class PersonalSettingsHandOver
{
public:
    virtual ~PersonalSettingsHandOver() = default;
    // The lobby's in-memory login password: the stored line of "VantorLOC.pass" that its login
    // check compares typed passwords with (PasswordFile::matches).
    virtual std::string loginPassword() const = 0;
    virtual void setLoginPassword(const std::string& storedLine) = 0;
    // Opens the avatar selector.
    virtual void showAvatarSelector() = 0;
};

// The "Personal Settings" window `Form13`: buttons to change the password, choose an avatar and
// close (which only hides the window). The password panel, placed at the window's top-left
// corner, shows whether a password is stored (a mask; the file holds only a hash), takes a new
// password twice and saves it: differing boxes show "PASSWORD DID NOT MATCH - PLEASE RE-ENTER ";
// equal boxes (two empty boxes too) replace "VantorLOC.pass" and the lobby's in-memory login
// password at once, so the lobby accepts the new password immediately. When the file cannot be
// written nothing changes and the player is told so.
//
// The box "Show my cards face up" (`FaceUpBox`, off by default) keeps the player's choice in the
// program's settings file; a click stores it and tells the listener at once. When the file
// cannot be written the box goes back to what is stored and the player is told so.
class PersonalSettingsWindow final : public WindowEvents
{
public:
    static constexpr const char* FaceUpBox = "FaceUpBox";

    PersonalSettingsWindow(const ProgramFolder& folder, MessageBoxes& messages,
                           PersonalSettingsHandOver& handOver);
    PersonalSettingsWindow(const PersonalSettingsWindow&) = delete;
    PersonalSettingsWindow& operator=(const PersonalSettingsWindow&) = delete;

    WindowModel& model() { return m_model; }
    const WindowModel& model() const { return m_model; }

    // Shows the window; the first time it is loaded (current password box filled, panels placed).
    void show();

    void click(const std::string& control) override;

    // The face-up choice as stored, and who hears of each change.
    bool cardsFaceUp() const { return m_model[FaceUpBox].value != 0; }
    void onFaceUpChanged(std::function<void(bool)> listener) { m_faceUpChanged = std::move(listener); }

private:
    void load();
    void save();
    void storeFaceUp();

    const ProgramFolder& m_folder;
    MessageBoxes& m_messages;
    PersonalSettingsHandOver& m_handOver;
    WindowModel m_model;
    bool m_loaded = false;
    std::function<void(bool)> m_faceUpChanged;
};

} // namespace vantor
