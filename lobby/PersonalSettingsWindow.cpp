/*
 * Builds the personal settings window's controls once, fills the current-password box on the first
 * show, and turns clicks into password saves and face-up choices. A new password goes through
 * PasswordFile, and the hash line it returns becomes the lobby's login password. The face-up box
 * starts from ProgramSettings and is written back on each click; the optional listener hears of
 * the change only after a successful write.
 */
#include "lobby/PersonalSettingsWindow.h"

#include "lobby/AccountMessages.h"
#include "lobby/PasswordFile.h"
#include "lobby/ProgramSettings.h"

namespace vantor {

namespace {

// Shows the mask for any stored line and nothing for an empty one, so neither the hash nor its
// length reaches the box.
std::string shownPassword(const std::string& storedLine)
{
    return storedLine.empty() ? std::string() : std::string(accountmessages::StoredPasswordMask);
}

} // namespace

PersonalSettingsWindow::PersonalSettingsWindow(const ProgramFolder& folder, MessageBoxes& messages,
                                               PersonalSettingsHandOver& handOver)
    : m_folder(folder), m_messages(messages), m_handOver(handOver),
      m_model("Form13", "Personal Settings", {0, 0, 6120, 4320})
{
    m_model.events = this;
    m_model.add("ChangePasswordButton", ControlKind::Button, {1560, 840, 3000, 480}, "Change Password");
    m_model.add("AvatarButton", ControlKind::Button, {1560, 1560, 3000, 480}, "Choose Avatar");
    m_model.add("CloseButton", ControlKind::Button, {1560, 2280, 3000, 480}, "Close");
    // The box starts from the settings file, so cardsFaceUp() reports the stored choice before any
    // click.
    m_model.add(FaceUpBox, ControlKind::CheckBox, {1560, 3000, 3600, 360}, "Show my cards face up").value =
        ProgramSettings::load(folder).showMyCardsFaceUp() ? 1 : 0;

    // The password panel covers the whole window when it opens: filled with the window's colour,
    // so the buttons under it do not show through.
    Control& panel = m_model.add("PasswordPanel", ControlKind::Panel, {1200, 600, 6120, 4320});
    panel.visible = false;
    panel.backColor = m_model.backColor;
    // Adds a control as a child of the password panel and returns a pointer so the caller can set
    // its extra fields.
    const auto inPanel = [&](const std::string& name, ControlKind kind, Twips place,
                             const std::string& text = {}) {
        Control& control = m_model.add(name, kind, place, text);
        control.parent = "PasswordPanel";
        return &control;
    };
    inPanel("CurrentCaption", ControlKind::Label, {240, 360, 2400, 300}, "Current Password");
    Control* current = inPanel("CurrentPasswordText", ControlKind::TextBox, {2760, 300, 2880, 360});
    current->enabled = false; // read-only
    inPanel("NewCaption", ControlKind::Label, {240, 960, 2400, 300}, "New Password");
    inPanel("NewPasswordText", ControlKind::TextBox, {2760, 900, 2880, 360})->password = true;
    inPanel("ConfirmCaption", ControlKind::Label, {240, 1560, 2400, 300}, "Confirm Password");
    inPanel("ConfirmPasswordText", ControlKind::TextBox, {2760, 1500, 2880, 360})->password = true;
    Control* mismatch = inPanel("MismatchLabel", ControlKind::Label, {240, 2160, 5400, 300},
                                std::string(accountmessages::PasswordMismatch));
    mismatch->visible = false;
    mismatch->foreColor = 0xC00000;
    inPanel("SaveButton", ControlKind::Button, {2760, 2880, 1320, 480}, "Save");
    inPanel("PanelCloseButton", ControlKind::Button, {4320, 2880, 1320, 480}, "Close");
}

void PersonalSettingsWindow::show()
{
    // Loading happens on the first show only; after that, save() keeps the current-password box up
    // to date.
    if (!m_loaded) load();
    m_model.visible = true;
    m_model.touch();
}

void PersonalSettingsWindow::load()
{
    m_loaded = true;
    m_model.centred = true;
    m_model["CurrentPasswordText"].text = shownPassword(m_handOver.loginPassword());
    // The panel is built at 1200,600 and moved to the window's top-left corner here, so once shown
    // it covers the window from its corner.
    Twips& place = m_model["PasswordPanel"].place;
    place.left = 0;
    place.top = 0;
}

void PersonalSettingsWindow::click(const std::string& control)
{
    if (control == "ChangePasswordButton") {
        // Opening the panel clears both boxes and the mismatch note, so a previous attempt never
        // carries over.
        m_model["NewPasswordText"].text.clear();
        m_model["ConfirmPasswordText"].text.clear();
        m_model["MismatchLabel"].visible = false;
        m_model["PasswordPanel"].visible = true;
    } else if (control == "SaveButton") {
        save();
    } else if (control == "PanelCloseButton") {
        m_model["PasswordPanel"].visible = false;
    } else if (control == "AvatarButton") {
        m_handOver.showAvatarSelector();
    } else if (control == "CloseButton") {
        m_model.visible = false;
    } else if (control == FaceUpBox) {
        storeFaceUp();
    } else {
        // Unknown controls return here without touching the model, so only handled clicks mark the
        // window for redrawing.
        return;
    }
    m_model.touch();
}

void PersonalSettingsWindow::storeFaceUp()
{
    Control& box = m_model[FaceUpBox];
    const bool faceUp = box.value != 0;
    if (!ProgramSettings::store(m_folder, ProgramSettings::ShowMyCardsFaceUpKey, faceUp ? "1" : "0")) {
        // box.value holds the choice being stored; when the write fails it is inverted back, e.g.
        // a new value of 1 becomes 0 again, matching the file.
        box.value = faceUp ? 0 : 1;
        m_messages.message(std::string(accountmessages::NoWriteAccessText),
                           std::string(accountmessages::NoWriteAccessTitle));
        return;
    }
    if (m_faceUpChanged) m_faceUpChanged(faceUp);
}

void PersonalSettingsWindow::save()
{
    Control& fresh = m_model["NewPasswordText"];
    Control& confirm = m_model["ConfirmPasswordText"];
    // A mismatch leaves both boxes and the panel as they are, so the player can retype.
    if (fresh.text != confirm.text) {
        m_model["MismatchLabel"].visible = true;
        return;
    }
    const std::string line = PasswordFile(m_folder).write(fresh.text);
    // An empty line signals a failed write, and then neither the lobby's password nor the shown
    // mask changes.
    if (line.empty()) {
        m_messages.message(std::string(accountmessages::NoWriteAccessText),
                           std::string(accountmessages::NoWriteAccessTitle));
        return;
    }
    // The lobby's copy is replaced at once, so its next login check compares typed text against
    // this fresh hash.
    m_handOver.setLoginPassword(line);
    m_model["CurrentPasswordText"].text = shownPassword(line);
    fresh.text.clear();
    confirm.text.clear();
    m_model["MismatchLabel"].visible = false;
    m_model["PasswordPanel"].visible = false;
}

} // namespace vantor
