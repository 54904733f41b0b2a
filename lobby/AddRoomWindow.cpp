/*
 * Builds and runs the add-a-room window. The constructor lays out the labels, text boxes and Enter
 * button in the window model; load fills them from the lobby nickname and the invite file and
 * shows the window; the model reports clicks and edits back through click and changed. Enter trims
 * the address and runs the gate check over the lobby connection with the five-character code. On
 * success it stores the room host, hands it to registration and hides both the lobby and this
 * window. A failed check disables Enter and shows the error label until the code text is edited;
 * the changes made in load and the handlers end with touch().
 */
#include "lobby/AddRoomWindow.h"

#include "lobby/GateCheck.h"
#include "lobby/StartupDialog.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "table/link/RoomHost.h"

namespace vantor {

AddRoomWindow::AddRoomWindow(const ProgramFolder& folder, HttpConnection& lobbyConnection,
                             AddRoomHandover& handover)
    : m_folder(folder), m_connection(lobbyConnection), m_handover(handover),
      m_model("Form7", "ADD A ROOM", {0, 0, 6300, 4890})
{
    // The window receives its own model's events, so click and changed arrive here.
    m_model.events = this;
    m_model.centred = true;
    m_model.topmost = true;

    auto& heading =
        m_model.add("HeadingLabel", ControlKind::Label, {240, 180, 5820, 420}, "Get Member Access Keys");
    heading.fontPoints = 13;
    heading.bold = true;
    m_model.add("NicknameLabel", ControlKind::Label, {240, 810, 2280, 300}, "Your NickName");
    m_model.add(NicknameText, ControlKind::TextBox, {2550, 750, 3510, 360}, "Poker Player");
    m_model.add("IpLabel", ControlKind::Label, {240, 1290, 2280, 300}, "Club Room IP");
    m_model.add(IpText, ControlKind::TextBox, {2550, 1230, 3510, 360});
    m_model.add("CodeLabel", ControlKind::Label, {240, 1770, 2280, 300}, "5 Digit Room Code");
    // Typing is capped at five characters, the exact length enterClicked requires.
    m_model.add(CodeText, ControlKind::TextBox, {2550, 1710, 1350, 360}).maxLength = 5;
    auto& example = m_model.add(ExampleLabel, ControlKind::Label, {240, 2250, 5820, 270},
                                std::string("Example:  Riverside Card Club   ") +
                                    StartupDialog::ExampleAddress + "   Code 32054");
    example.foreColor = 0x606060;
    m_model.add(HintLabel, ControlKind::Label, {240, 2640, 5820, 1260},
                "Input the two numbers provided by the room host. A check is made to validate the numbers. "
                "Your player program can have an unlimited  number of room keys. Even to the same room / all "
                "keys have their own bank / join more tables to play multi screen");
    auto& error = m_model.add(ErrorLabel, ControlKind::Label, {240, 4110, 3600, 330}, "Invalid Room");
    error.visible = false;
    error.foreColor = 0xC00000;
    error.bold = true;
    m_model.add(EnterButton, ControlKind::Button, {4680, 4050, 1380, 450}, "Enter");
}

void AddRoomWindow::load(const std::string& lobbyNickname)
{
    // Each open resets what the last Enter may have left: a disabled button and a visible error.
    m_model.centred = true;
    m_model.topmost = true;
    m_model[EnterButton].enabled = true;
    m_model[ErrorLabel].visible = false;
    m_model[NicknameText].text = lobbyNickname;
    // A missing invite file leaves the address and code empty for the player to type.
    const std::string invited = textfile::readFirstLine(m_folder.resolve(StartupDialog::InviteFile));
    // The address and the code are both split out of the same first line of the invite file.
    m_model[IpText].text = roomhost::address(invited);
    m_model[CodeText].text = roomhost::code(invited);
    m_model.visible = true;
    m_model.touch();
}

void AddRoomWindow::click(const std::string& control)
{
    if (control == EnterButton) enterClicked();
}

void AddRoomWindow::changed(const std::string& control)
{
    // Only edits to the code clear the error, so after a failed check, changing just the address
    // leaves Enter disabled.
    if (control != CodeText) return;
    m_model[ErrorLabel].visible = false;
    m_model[EnterButton].enabled = true;
    m_model.touch();
}

void AddRoomWindow::enterClicked()
{
    // While Enter is disabled after a failed check, clicks are ignored and the same code is not
    // checked again.
    if (!m_model[EnterButton].enabled) return;
    const std::string code = m_model[CodeText].text;
    // A code that is not exactly five characters long does nothing and shows no error.
    if (code.size() != 5) return;
    // The trimmed address is used for the check and to build the room host.
    const std::string address = trimSpaces(m_model[IpText].text);
    if (!gatecheck::check(m_connection, address, code)) {
        m_model[EnterButton].enabled = false;
        m_model[ErrorLabel].text = "Invalid Room";
        m_model[ErrorLabel].visible = true;
        m_model.touch();
        return;
    }
    m_model[ErrorLabel].visible = false;
    // Set only after a passing check, so roomHost() returns the last accepted host.
    m_roomHost = roomhost::make(address, code);
    // Registration gets origin 2, the room host just made and the current nickname text; the lobby
    // is hidden only after that.
    m_handover.enableLeaveRoom();
    m_handover.showRegistration(m_roomHost, m_model[NicknameText].text, RegistrationOrigin);
    m_handover.hideLobby();
    m_model.visible = false;
    m_model.touch();
}

} // namespace vantor
