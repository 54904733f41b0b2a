/*
 * Builds and drives the change-password dialog. The constructor lays out labels, a read-only old
 * box, two masked new boxes, a hidden mismatch label and two buttons on the window model, and
 * registers itself for the model's events. load resets the boxes and shows a mask in the old box
 * only when the password file has a stored line. click routes Save and Cancel. save writes the
 * file only when both boxes agree, and close clears whatever was typed.
 */
#include "lobby/ChangePasswordWindow.h"

#include "lobby/AccountMessages.h"
#include "lobby/PasswordFile.h"

namespace vantor {

ChangePasswordWindow::ChangePasswordWindow(const ProgramFolder& folder, MessageBoxes& messages)
    : m_folder(folder), m_messages(messages), m_model("Form4", "Change Login Password", {0, 0, 5400, 4560})
{
    m_model.events = this;
    m_model.add("OldCaption", ControlKind::Label, {480, 240, 4440, 300}, "OLD PASSWORD");
    // Disabled because the box only displays the mask; the stored line itself is never put in it.
    m_model.add("OldPasswordText", ControlKind::TextBox, {480, 600, 4440, 360}).enabled = false; // read-only
    m_model.add("NewCaption", ControlKind::Label, {480, 1140, 4440, 300}, "NEW PASSWORD");
    m_model.add("NewPasswordText", ControlKind::TextBox, {480, 1500, 4440, 360}).password = true;
    m_model.add("ConfirmCaption", ControlKind::Label, {480, 2040, 4440, 300}, "CONFIRM NEW PASSWORD");
    m_model.add("ConfirmPasswordText", ControlKind::TextBox, {480, 2400, 4440, 360}).password = true;
    Control& mismatch = m_model.add("MismatchLabel", ControlKind::Label, {480, 2880, 4440, 300},
                                    std::string(accountmessages::PasswordMismatch));
    mismatch.visible = false;
    mismatch.foreColor = 0xC00000;
    m_model.add("SaveButton", ControlKind::Button, {480, 3480, 2040, 480}, "SAVE CHANGES");
    m_model.add("CancelButton", ControlKind::Button, {2880, 3480, 2040, 480}, "CANCEL");
}

void ChangePasswordWindow::load()
{
    // A new PasswordFile is read on each load, so a password saved since the last opening is
    // reflected in the mask.
    const bool stored = !PasswordFile(m_folder).storedLine().empty();
    m_model["OldPasswordText"].text =
        stored ? std::string(accountmessages::StoredPasswordMask) : std::string();
    m_model["NewPasswordText"].text.clear();
    m_model["ConfirmPasswordText"].text.clear();
    m_model["MismatchLabel"].visible = false;
    m_model.centred = true;
    m_model.visible = true;
    m_model.touch();
}

void ChangePasswordWindow::click(const std::string& control)
{
    if (control == "SaveButton")
        save();
    else if (control == "CancelButton")
        close();
    else
        return;
    // Both Save and Cancel can change visibility or text, so the view is marked for redraw after
    // either.
    m_model.touch();
}

void ChangePasswordWindow::save()
{
    const std::string& fresh = m_model["NewPasswordText"].text;
    // Only equality is tested, so two empty boxes pass and an empty password is written.
    if (fresh != m_model["ConfirmPasswordText"].text) {
        // On a mismatch the typed text stays in both boxes and the window stays open so the player
        // can correct them.
        m_model["MismatchLabel"].visible = true;
        return;
    }
    // An empty result from write is taken as failure; the window then stays open with the entries
    // kept, so Save can be tried again.
    if (PasswordFile(m_folder).write(fresh).empty()) {
        m_messages.message(std::string(accountmessages::NoWriteAccessText),
                           std::string(accountmessages::NoWriteAccessTitle));
        return;
    }
    close();
}

void ChangePasswordWindow::close()
{
    // Typed passwords are not kept in memory after the window is gone.
    m_model["NewPasswordText"].text.clear();
    // Clearing the boxes before hiding means a later load, or a Cancel, never shows earlier input.
    m_model["ConfirmPasswordText"].text.clear();
    m_model.visible = false;
}

} // namespace vantor
