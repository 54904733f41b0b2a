#include "services/LockBoxWindow.h"

#include "platform/TextFile.h"
#include "services/MakerRequests.h"

#include <array>

namespace vantor {

namespace {

constexpr int Width = 9480;
constexpr int Height = 7260;
constexpr int FrameHeight = 6480;

struct RegistrationBox
{
    const char* label;
    bool typed;       // the player types it; the others show fixed texts
    const char* text; // the fixed text (nickname, box and PIN are filled on opening)
};

// The sixteen boxes; the request takes the first, third, eleventh and sixteenth.
constexpr std::array<RegistrationBox, LockBoxWindow::BoxCount> Boxes = {{
    {"First Name", true, ""},
    {"Middle Name", true, ""},
    {"Last Name", true, ""},
    {"Nickname", false, ""},
    {"Box Number", false, ""},
    {"Drawer PIN", false, ""},
    {"League", false, "Pellion Poker League"},
    {"Country", false, "USA"},
    {"Minimum Age", false, "21"},
    {"Drawer", false, "Zelle"},
    {"Date of Birth", true, ""},
    {"Deposits", false, "By Zelle transfer"},
    {"Withdrawals", false, "By mail order"},
    {"Processing", false, "Within one hour"},
    {"Verification", false, "By the league"},
    {"E-mail Address", true, ""},
}};
constexpr int NicknameBox = 3;
constexpr int BoxNumberBox = 4;
constexpr int PinBox = 5;

Control& addLabel(WindowModel& form, const std::string& name, const std::string& parent, Twips place,
                  const std::string& text)
{
    Control& label = form.add(name, ControlKind::Label, place, text);
    label.parent = parent;
    return label;
}

Control& addButton(WindowModel& form, const std::string& name, const std::string& parent, Twips place,
                   const std::string& text)
{
    Control& button = form.add(name, ControlKind::Button, place, text);
    button.parent = parent;
    return button;
}

// A box the player can select and copy from but not change.
Control& addCopyBox(WindowModel& form, const std::string& name, const std::string& parent, Twips place)
{
    Control& box = form.add(name, ControlKind::TextBox, place);
    box.parent = parent;
    box.multiLine = true;
    box.enabled = false;
    box.backColor = 0xFFFFFF;
    return box;
}

// Empty text becomes "-", as the mail service expects a value in every place.
std::string orDash(const std::string& text)
{
    return text.empty() ? std::string("-") : text;
}

} // namespace

std::string LockBoxWindow::box(int index)
{
    return WindowModel::indexed("RegBox", index);
}

LockBoxWindow::LockBoxWindow(const ProgramFolder& folder, HttpConnection& lobbyConnection,
                             const MakerLink& maker, LockBoxHandOver& handOver)
    : m_folder(folder), m_connection(lobbyConnection), m_maker(maker), m_handOver(handOver),
      m_model(Name, RegistrationCaption, {0, 0, Width, Height})
{
    m_model.events = this;
    m_model.centred = false;
    m_model.topmost = true;
    m_model.backColor = 0xF4F1E8;

    // The registration form.
    Control& form = m_model.add(RegistrationPanel, ControlKind::Panel, {0, 0, Width, FrameHeight});
    form.backColor = 0xF4F1E8;
    Control& heading = addLabel(m_model, "RegHeading", RegistrationPanel, {240, 150, 9000, 360},
                                "Age Verification for Gaming and Lock Box Registration");
    heading.fontPoints = 12;
    heading.bold = true;
    heading.foreColor = 0x0D5C3A;
    addLabel(m_model, "RegIntro", RegistrationPanel, {240, 570, 9000, 480},
             "Members of the Pellion poker league register once. Fill in the white boxes and press Register; "
             "the league confirms by mail.");
    for (int i = 0; i < BoxCount; ++i) {
        const int column = i / 8;
        const int row = i % 8;
        const int top = 1200 + row * 540;
        addLabel(m_model, WindowModel::indexed("RegLabel", i), RegistrationPanel,
                 {240 + column * 4620, top + 45, 1800, 300}, Boxes[i].label);
        Control& entry =
            m_model.add(box(i), ControlKind::TextBox, {2100 + column * 4620, top, 2520, 360}, Boxes[i].text);
        entry.parent = RegistrationPanel;
        entry.enabled = Boxes[i].typed;
        entry.maxLength = 60;
    }
    Control& message = addLabel(m_model, RegisterMessage, RegistrationPanel, {240, 5640, 6600, 330}, "");
    message.foreColor = 0xC00000;
    message.bold = true;
    addButton(m_model, RegisterButton, RegistrationPanel, {7200, 5580, 2040, 450}, "Register");

    // The lock box panel over it, with its three panels.
    Control& frame = m_model.add(DepositFrame, ControlKind::Panel, {0, 0, Width, FrameHeight});
    frame.backColor = 0x0D5C3A;
    Control& title =
        addLabel(m_model, "DrawerHeading", DepositFrame, {240, 150, 9000, 420}, "Lock Box Drawer");
    title.fontPoints = 14;
    title.bold = true;
    title.foreColor = 0xFFFFFF;
    Control& balance =
        addLabel(m_model, DrawerBalance, DepositFrame, {240, 660, 9000, 360}, "Drawer Balance : ");
    balance.foreColor = 0xE6D9A8;
    balance.fontPoints = 11;
    addButton(m_model, DepositButton, DepositFrame, {240, 1200, 2880, 480}, "Deposit to Drawer");
    addButton(m_model, WithdrawButton, DepositFrame, {3300, 1200, 2880, 480}, "Withdraw from Drawer");
    addButton(m_model, BalanceButton, DepositFrame, {6360, 1200, 2880, 480}, " Drawer Balance");

    const Twips panelPlace{240, 1860, 9000, 4440};
    Control& deposit = m_model.add(DepositPanel, ControlKind::Panel, panelPlace);
    deposit.parent = DepositFrame;
    deposit.backColor = 0xFFFFFF;
    deposit.visible = false;
    addLabel(m_model, "DepositHelp", DepositPanel, {180, 120, 8640, 1200},
             "To deposit, send a Zelle transfer from your bank to the league's address below and copy the "
             "drawer text into the transfer's memo, exactly as shown. The amount is added to your drawer "
             "once the league has received it.");
    addLabel(m_model, "DepositCopyLabel", DepositPanel, {180, 1440, 3000, 300}, "Zelle memo (drawer text)");
    addCopyBox(m_model, DepositCopy, DepositPanel, {180, 1770, 8640, 420});
    addLabel(m_model, "EmailCopyLabel", DepositPanel, {180, 2340, 3000, 300}, "Send the Zelle transfer to");
    addCopyBox(m_model, EmailCopy, DepositPanel, {180, 2670, 8640, 420});
    addButton(m_model, DepositHide, DepositPanel, {7080, 3810, 1740, 450}, "Hide");

    Control& withdraw = m_model.add(WithdrawPanel, ControlKind::Panel, panelPlace);
    withdraw.parent = DepositFrame;
    withdraw.backColor = 0xFFFFFF;
    withdraw.visible = false;
    addLabel(m_model, "WithdrawHelp", WithdrawPanel, {180, 120, 8640, 600},
             "Enter the Zelle number (phone or e-mail) to pay to and the amount, then press Withdraw.");
    addLabel(m_model, "ZelleToLabel", WithdrawPanel, {180, 840, 2100, 300}, "Zelle To");
    m_model.add(ZelleTo, ControlKind::TextBox, {2400, 780, 4200, 390}).parent = WithdrawPanel;
    m_model[ZelleTo].maxLength = 40;
    addLabel(m_model, "AmountLabel", WithdrawPanel, {180, 1380, 2100, 300}, "Amount");
    m_model.add(Amount, ControlKind::TextBox, {2400, 1320, 2100, 390}).parent = WithdrawPanel;
    m_model[Amount].maxLength = 12;
    addLabel(m_model, "DrawerIdLabel", WithdrawPanel, {180, 1920, 2100, 300}, "Drawer Id");
    addCopyBox(m_model, DrawerId, WithdrawPanel, {2400, 1860, 6420, 420});
    addButton(m_model, SendWithdraw, WithdrawPanel, {2400, 2520, 2100, 480}, "Withdraw");
    Control& withdrawMessage = addLabel(m_model, WithdrawMessage, WithdrawPanel, {180, 3180, 8640, 540}, "");
    withdrawMessage.bold = true;
    addButton(m_model, WithdrawHide, WithdrawPanel, {7080, 3810, 1740, 450}, "Hide");

    Control& balancePanel = m_model.add(BalancePanel, ControlKind::Panel, panelPlace);
    balancePanel.parent = DepositFrame;
    balancePanel.backColor = 0xFFFFFF;
    balancePanel.visible = false;
    Control& large =
        addLabel(m_model, BalanceLarge, BalancePanel, {180, 1200, 8640, 900}, "Drawer Balance : ");
    large.fontPoints = 26;
    large.bold = true;
    large.foreColor = 0x0D5C3A;
    addButton(m_model, BalanceHide, BalancePanel, {7080, 3810, 1740, 450}, "Hide");

    addButton(m_model, CloseButton, "", {7440, 6660, 1800, 450}, "Close");
}

bool LockBoxWindow::verified(const ProgramFolder& folder)
{
    return textfile::readFirstLine(folder.resolve(MarkerFile)) == VerifiedLine;
}

void LockBoxWindow::open(const LockBoxValues& values, const Twips& lobby, bool verified)
{
    m_model.place.left = lobby.left + LeftOfLobby;
    m_model.place.top = lobby.top + BelowLobby;
    m_model.topmost = true;
    m_model.caption = verified ? VerifiedCaption : RegistrationCaption;
    m_model[DepositFrame].visible = verified;
    for (const char* panel : {DepositPanel, WithdrawPanel, BalancePanel})
        m_model[panel].visible = false;

    const std::string box = sidetext::boxNumber(values.lobbyHost);
    const std::string pin = sidetext::drawerPin(values.idLabel);
    m_balance = values.balanceLabel;
    m_model[DrawerBalance].text = "Drawer Balance : " + m_balance;
    m_model[BalanceLarge].text = "Drawer Balance : " + m_balance;
    m_model[DepositCopy].text = values.nickname + "  " + box + "  " + pin;
    m_model[EmailCopy].text = m_maker.leagueEmail;
    m_model[ZelleTo].text.clear();
    m_model[Amount].text.clear();
    m_model[DrawerId].text = sidetext::drawerId(values.nickname, box, pin);
    m_model[WithdrawMessage].text.clear();
    m_model[RegisterMessage].text.clear();
    m_model[this->box(NicknameBox)].text = values.nickname;
    m_model[this->box(BoxNumberBox)].text = box;
    m_model[this->box(PinBox)].text = pin;
    m_open = true;
    m_model.visible = true;
    m_model.touch();
}

void LockBoxWindow::click(const std::string& control)
{
    if (control == RegisterButton) {
        registerClicked();
    } else if (control == SendWithdraw) {
        withdrawClicked();
    } else if (control == DepositButton) {
        showPanel(DepositPanel);
    } else if (control == WithdrawButton) {
        showPanel(WithdrawPanel);
    } else if (control == BalanceButton) {
        showPanel(BalancePanel);
    } else if (control == DepositHide || control == WithdrawHide || control == BalanceHide) {
        const char* panel = control == DepositHide    ? DepositPanel
                            : control == WithdrawHide ? WithdrawPanel
                                                      : BalancePanel;
        m_model[panel].visible = false;
    } else if (control == CloseButton) {
        close();
        return;
    } else {
        return;
    }
    m_model.touch();
}

bool LockBoxWindow::closeRequested()
{
    close();
    return true;
}

void LockBoxWindow::showPanel(const char* panel)
{
    for (const char* each : {DepositPanel, WithdrawPanel, BalancePanel})
        m_model[each].visible = each == panel;
}

void LockBoxWindow::registerClicked()
{
    for (int used : {0, 2, 10, 15})
        m_model[box(used)].text = orDash(m_model[box(used)].text);
    const std::string details =
        m_model[box(0)].text + "-" + m_model[box(2)].text + "-" + m_model[box(10)].text;
    const std::string reply =
        m_connection.getText(makerrequest::lockBoxRegistrationUrl(m_maker, details, m_model[box(15)].text));
    if (reply.empty()) {
        m_model[RegisterMessage].text = RegisterFailed;
        return;
    }
    m_model[RegisterMessage].text.clear();
    m_model[DepositFrame].visible = true;
    m_model.caption = VerifiedCaption;
    textfile::writeLines(m_folder.resolve(MarkerFile), {VerifiedLine});
}

void LockBoxWindow::withdrawClicked()
{
    for (const char* each : {ZelleTo, Amount, DrawerId})
        m_model[each].text = orDash(m_model[each].text);
    m_model[WithdrawMessage].text.clear();
    const std::string reply = m_connection.getText(makerrequest::withdrawalUrl(
        m_maker, m_model[ZelleTo].text, m_model[Amount].text, m_model[DrawerId].text));
    if (reply.empty()) {
        // The order did not reach the league: say so and keep what was typed for another try.
        m_model[WithdrawMessage].text = WithdrawFailed;
        m_model[WithdrawMessage].foreColor = 0xC00000;
        return;
    }
    m_model[WithdrawMessage].text = WithdrawReceived;
    m_model[WithdrawMessage].foreColor = 0x0D5C3A;
    m_model[ZelleTo].text.clear();
    m_model[Amount].text.clear();
}

void LockBoxWindow::close()
{
    const bool wasOpen = m_open;
    m_open = false;
    m_model.visible = false;
    m_model.touch();
    if (wasOpen) m_handOver.lockBoxClosed();
}

} // namespace vantor
