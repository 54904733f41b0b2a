/*
 * The first window: it shows the licence and takes the private game address, a five-character room
 * code and a nickname. The gate checks the address and code, and the result is saved to the
 * invitation file before registration is opened. load skips the window and goes straight to the
 * lobby when key files exist and the first line of the invitation file equals that of the
 * registered file. Enter is enabled only for a five-character code with the accept box ticked;
 * changed and acceptClicked apply this rule again on each change, and a failed check disables
 * Enter until the code is edited.
 */
#include "lobby/StartupDialog.h"

#include "lobby/GateCheck.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "table/link/RoomHost.h"

namespace vantor {

namespace {

// Shown in a disabled multi-line text box, so the player can scroll it but not edit it.
const char* const LicenceAgreement =
    "VANTOR POKER - END USER LICENCE AGREEMENT\r\n"
    "\r\n"
    "Please read this agreement before you use the program. By ticking the box below you accept it.\r\n"
    "\r\n"
    "1. Licence. You may install and use Vantor Poker on computers that you own or control, to play "
    "in rooms to which a room host has invited you. You may not sell, rent or lend the program.\r\n"
    "\r\n"
    "2. Private rooms. Every room is run by its room host on the host's own server. The room host, "
    "not the maker of this program, decides who may play, sets the rules of the room and is "
    "responsible for the games, the balances and any prizes in that room.\r\n"
    "\r\n"
    "3. Legal age and local law. You confirm that you are of legal age where you live and that "
    "taking part in the room is lawful there. Do not use the program where it is not.\r\n"
    "\r\n"
    "4. Fair play. You agree not to use software that reads, changes or automates the game, not to "
    "share cards or information with other players at your table, and not to use more than one "
    "account at the same table.\r\n"
    "\r\n"
    "5. Your account. Your room keys and your login password are stored on this computer. Keep "
    "them private; anyone who can use this computer with your password can play in your name.\r\n"
    "\r\n"
    "6. Updates. The program checks for new versions when it starts and may install them.\r\n"
    "\r\n"
    "7. No warranty. The program is provided as it is, without any warranty. The maker is not "
    "liable for lost games, lost balances, interrupted connections or any other loss arising from "
    "its use, as far as the law allows.\r\n"
    "\r\n"
    "8. Ending the licence. The licence ends when you break this agreement or remove the program.\r\n";

} // namespace

StartupDialog::StartupDialog(const ProgramFolder& folder, HttpConnection& connection, MessageBoxes& messages,
                             ProgramControl& program, StartupHandover& handover)
    : m_folder(folder), m_connection(connection), m_messages(messages), m_program(program),
      m_handover(handover), m_model("Dialog", "Vantor Poker", {0, 0, 7500, 7140})
{
    m_model.events = this;
    m_model.centred = true;
    m_model.fixedSize = true;

    auto& band = m_model.add("HeaderShape", ControlKind::Shape, {0, 0, 7500, 840});
    band.backColor = 0x0B5D3B;
    band.foreColor = 0x0B5D3B;
    auto& title = m_model.add("TitleLabel", ControlKind::Label, {240, 120, 7020, 390}, "Vantor Poker");
    title.foreColor = 0xFFFFFF;
    title.fontPoints = 15;
    title.bold = true;
    auto& subtitle =
        m_model.add("SubtitleLabel", ControlKind::Label, {240, 510, 7020, 270}, "Private room invitation");
    subtitle.foreColor = 0xD8F0E0;

    m_model.add("AgreementLabel", ControlKind::Label, {240, 990, 7020, 270}, "End user licence agreement");
    auto& agreement =
        m_model.add(AgreementText, ControlKind::TextBox, {240, 1290, 7020, 2250}, LicenceAgreement);
    agreement.multiLine = true;
    agreement.enabled = false; // read-only: a disabled multi-line box still scrolls
    m_model.add(AcceptCheck, ControlKind::CheckBox, {240, 3630, 7020, 330},
                "I have read and accept the licence agreement");

    m_model.add("IpLabel", ControlKind::Label, {240, 4230, 2760, 300}, "Enter the private game IP# :");
    m_model.add(IpText, ControlKind::TextBox, {3000, 4170, 4260, 360});
    auto& hint = m_model.add(HintLabel, ControlKind::Label, {3000, 4560, 4260, 270},
                             std::string(ExampleAddress) + "  Ask you're host");
    hint.foreColor = 0x606060;
    m_model.add("CodeLabel", ControlKind::Label, {240, 5010, 2760, 300}, "Room code :");
    // The limit of 5 matches enterRuleMet, which needs exactly five characters.
    m_model.add(CodeText, ControlKind::TextBox, {3000, 4950, 1350, 360}).maxLength = 5;
    m_model.add("NicknameLabel", ControlKind::Label, {240, 5490, 2760, 300}, "Nickname :");
    m_model.add(NicknameText, ControlKind::TextBox, {3000, 5430, 2700, 360}).maxLength = 14;

    auto& error = m_model.add(ErrorLabel, ControlKind::Label, {240, 6120, 4200, 330}, "Invalid Room");
    error.visible = false;
    error.foreColor = 0xC00000;
    error.bold = true;
    // Enter starts disabled until the code and the accept box meet the rule.
    m_model.add(EnterButton, ControlKind::Button, {4380, 6450, 1380, 450}, "Enter").enabled = false;
    m_model.add(ExitButton, ControlKind::Button, {5880, 6450, 1380, 450}, "Exit");
}

bool StartupDialog::load()
{
    m_model.centred = true;
    // The saved invitation fills the address and code boxes, so a returning player sees the last
    // room.
    m_roomHost = textfile::readFirstLine(m_folder.resolve(InviteFile));
    m_model[IpText].text = roomhost::address(m_roomHost);
    m_model[CodeText].text = roomhost::code(m_roomHost);

    bool skip = false;
    // Skipping needs at least one key file. Without one, the dialog is always shown, even when the
    // two files match.
    if (!m_folder.list("*.keys").empty()) {
        const std::string invited = textfile::readFirstLine(m_folder.resolve(InviteFile));
        const std::string registered = textfile::readFirstLine(m_folder.resolve(RegisteredFile));
        skip = invited == registered;
    }
    if (skip) {
        m_model.visible = false;
        m_model.touch();
        m_handover.showLobby();
        m_handover.loadUpdateWindow();
        // False tells the caller the dialog was not shown; the lobby and update window have
        // already been asked for.
        return false;
    }
    m_model.visible = true;
    m_model.touch();
    return true;
}

bool StartupDialog::enterRuleMet() const
{
    // Example: "1234" with the box ticked fails, and "12345" with the box unticked also fails.
    return m_model[CodeText].text.size() == 5 && m_model[AcceptCheck].value == 1;
}

void StartupDialog::click(const std::string& control)
{
    // Only these three controls react. Other names are ignored and do not touch the model.
    if (control == AcceptCheck)
        acceptClicked();
    else if (control == EnterButton)
        enterClicked();
    else if (control == ExitButton)
        m_program.quit();
}

void StartupDialog::changed(const std::string& control)
{
    // Only edits to the code box matter here; the accept box is handled through click.
    if (control != CodeText) return;
    // Typing the code re-evaluates the rule of Enter, and a new code clears a failed check.
    m_model[EnterButton].enabled = enterRuleMet();
    m_model[ErrorLabel].visible = false;
    m_model.touch();
}

void StartupDialog::acceptClicked()
{
    // Ticking enables Enter for a full code; unticking leaves Enter as it is.
    if (enterRuleMet()) m_model[EnterButton].enabled = true;
    m_model.touch();
}

void StartupDialog::enterClicked()
{
    // A click that arrives while Enter is disabled does nothing.
    if (!m_model[EnterButton].enabled) return;
    const std::string code = m_model[CodeText].text;
    if (code.size() < 5) {
        // A partial code never reaches the server.
        m_model[CodeText].text.clear();
        m_model[EnterButton].enabled = false;
        m_model.touch();
        return;
    }
    // Spaces around the typed address are removed before the gate check and before the host is
    // built.
    const std::string address = trimSpaces(m_model[IpText].text);
    // On a refused check the error label says "Bad Number". Editing the code hides it again and
    // checks the rule anew.
    if (!gatecheck::check(m_connection, address, code)) {
        m_model[EnterButton].enabled = false;
        m_model[ErrorLabel].text = "Bad Number";
        m_model[ErrorLabel].visible = true;
        m_model.touch();
        return;
    }
    // The host joins address and code; load and registration later read it back as the first line
    // of the invitation file.
    const std::string host = roomhost::make(address, code);
    if (!textfile::writeLines(m_folder.resolve(InviteFile), {host})) {
        // Registration reads the invitation from this file, so it must not start without it.
        m_messages.message("The room invitation could not be saved in the program folder.", "Vantor Poker");
        return;
    }
    // The dialog keeps the new host and closes only after the file is written; a failed write
    // leaves it open with Enter still enabled.
    m_roomHost = host;
    m_model.visible = false;
    m_model.touch();
    // Origin 0 tells registration that the start-up window opened it.
    m_handover.showRegistration(host, m_model[NicknameText].text, 0);
}

} // namespace vantor
