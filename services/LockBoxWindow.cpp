/*
 * Runs the lock box window: a registration form, and a drawer frame with deposit, withdrawal and
 * balance panels that is shown once the drawer counts as registered. open fills both from the
 * lobby's values and shows the frame only when the caller's verified flag holds and this program
 * holds the drawer's key. Register checks the form, gets or makes the drawer key and sends the
 * registration with it over the lobby connection. When the maker takes it, Register shows the
 * frame and writes the marker file. Withdraw checks the order against the drawer balance text and
 * sends it with the key; close hands the window back once per opening.
 */
#include "services/LockBoxWindow.h"

#include "platform/Text.h"
#include "platform/TextFile.h"
#include "protocol/MailAddress.h"
#include "protocol/MailValues.h"
#include "protocol/MakerPages.h"
#include "services/DrawerKeys.h"
#include "services/MakerAnswer.h"

#include <array>
#include <ctime>

namespace vantor {

namespace {

constexpr int Width = 9480;
constexpr int Height = 7260;
constexpr int FrameHeight = 6480;

// One box of the registration form; typed boxes are enabled for input, the others are disabled and
// only show text.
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
// Indexes into Boxes of the boxes that open fills with the lobby's nickname, box number and PIN.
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

constexpr int FirstNameBox = 0;
constexpr int MiddleNameBox = 1;
constexpr int LastNameBox = 2;
constexpr int BirthDateBox = 10;
constexpr int EmailBox = 15;

// Turns a clock time into the local calendar date; tm_year counts from 1900 and tm_mon from 0,
// hence the two corrections.
mailvalue::Date dateOf(std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

} // namespace

// Reads the whole-dollar part of a balance label: leading spaces and dollar signs are skipped,
// commas are passed over and the first other character ends the number. " $1,234.56" gives the
// value 1234; a label with no digit after the prefix gives nothing.
std::optional<std::int64_t> LockBoxWindow::wholeDollars(std::string_view balanceLabel)
{
    std::string digits;
    std::size_t i = 0;
    while (i < balanceLabel.size() && (balanceLabel[i] == ' ' || balanceLabel[i] == '$'))
        ++i;
    // At most 15 digits are kept, so the value stays below 10^15 and the sum below cannot overflow
    // 64 bits.
    for (; i < balanceLabel.size() && digits.size() < 15; ++i) {
        const char c = balanceLabel[i];
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c != ',')
            break;
    }
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

std::string LockBoxWindow::box(int index)
{
    return WindowModel::indexed("RegBox", index);
}

LockBoxWindow::LockBoxWindow(const ProgramFolder& folder, HttpConnection& lobbyConnection,
                             const MakerLink& maker, LockBoxHandOver& handOver, const Clock& clock,
                             SecretSource& secrets)
    : m_folder(folder), m_connection(lobbyConnection), m_maker(maker), m_handOver(handOver), m_clock(clock),
      m_secrets(secrets), m_model(Name, RegistrationCaption, {0, 0, Width, Height})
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
    addLabel(
        m_model, "RegIntro", RegistrationPanel, {240, 570, 9000, 480},
        "Members of the Pellion poker league register once. Fill in the white boxes and press Register; the "
        "league confirms by mail. Date of birth: MM/DD/YYYY; the middle name only if you have one.");
    // Two columns of eight: box 10, the date of birth, is column 1 and row 2, so its top is 1200 +
    // 2 * 540 = 2280, its label's left 4860 and its box's left 6720.
    for (int i = 0; i < BoxCount; ++i) {
        const int column = i / 8;
        const int row = i % 8;
        const int top = 1200 + row * 540;
        addLabel(m_model, WindowModel::indexed("RegLabel", i), RegistrationPanel,
                 {240 + column * 4620, top + 45, 1800, 300}, Boxes[i].label);
        Control& entry =
            m_model.add(box(i), ControlKind::TextBox, {2100 + column * 4620, top, 2520, 360}, Boxes[i].text);
        entry.parent = RegistrationPanel;
        // Only boxes marked typed take input; the others show the fixed text given here or the
        // values filled in by open.
        entry.enabled = Boxes[i].typed;
        // No more than the mail service takes: names of NameCharacters, a date, one address.
        entry.maxLength = i == BirthDateBox ? 10
                          : i == EmailBox   ? 254
                                            : static_cast<int>(mailvalue::NameCharacters);
    }
    m_model[box(BirthDateBox)].toolTip = "MM/DD/YYYY";
    Control& message = addLabel(m_model, RegisterMessage, RegistrationPanel, {240, 5520, 6780, 900}, "");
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

    // The three panels share one place in the frame; showPanel and the Hide buttons keep at most
    // one of them visible.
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
    addLabel(
        m_model, "WithdrawHelp", WithdrawPanel, {180, 120, 8640, 600},
        "Enter the Zelle number (telephone or e-mail) to pay to and the amount in whole dollars, then press "
        "Withdraw.");
    addLabel(m_model, "ZelleToLabel", WithdrawPanel, {180, 840, 2100, 300}, "Zelle To");
    m_model.add(ZelleTo, ControlKind::TextBox, {2400, 780, 4200, 390}).parent = WithdrawPanel;
    m_model[ZelleTo].maxLength = 254;
    addLabel(m_model, "AmountLabel", WithdrawPanel, {180, 1380, 2100, 300}, "Amount ($)");
    m_model.add(Amount, ControlKind::TextBox, {2400, 1320, 2100, 390}).parent = WithdrawPanel;
    m_model[Amount].maxLength = 10;
    m_model[Amount].toolTip = "Whole dollars, at most your drawer balance";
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
    // The marker counts only when the file's first line equals VerifiedLine exactly; any other
    // first line leaves the drawer unregistered.
    return textfile::readFirstLine(folder.resolve(MarkerFile)) == VerifiedLine;
}

void LockBoxWindow::open(const LockBoxValues& values, const Twips& lobby, bool verified)
{
    m_model.place.left = lobby.left + LeftOfLobby;
    m_model.place.top = lobby.top + BelowLobby;
    m_model.topmost = true;
    // Each opening starts with all three drawer panels hidden.
    for (const char* panel : {DepositPanel, WithdrawPanel, BalancePanel})
        m_model[panel].visible = false;

    const std::string box = sidetext::boxNumber(values.lobbyHost);
    const std::string pin = sidetext::drawerPin(values.idLabel);
    m_drawer = {box, values.nickname, sidetext::shownPlayerId(values.idLabel), {}};
    // A drawer this program holds no key for is registered (again) from here first: the league
    // pays out only to orders that carry it.
    const bool keyHeld = drawerkeys::read(m_folder, m_drawer.boxNumber, m_drawer.playerId).has_value();
    // Both are needed: a verified flag for a drawer whose key file is missing or damaged still
    // shows the registration form.
    verified = verified && keyHeld;
    m_model.caption = verified ? VerifiedCaption : RegistrationCaption;
    m_model[DepositFrame].visible = verified;
    m_balance = values.balanceLabel;
    m_model[DrawerBalance].text = "Drawer Balance : " + m_balance;
    m_model[BalanceLarge].text = "Drawer Balance : " + m_balance;
    // The deposit memo is the nickname, box number and PIN, each separated by two spaces.
    m_model[DepositCopy].text = values.nickname + "  " + box + "  " + pin;
    m_model[EmailCopy].text = m_maker.leagueEmail;
    m_model[ZelleTo].text.clear();
    m_model[Amount].text.clear();
    m_model[DrawerId].text = sidetext::drawerId(values.nickname, box, pin);
    m_model[WithdrawMessage].text.clear();
    // NoKeyText appears only when the marker file reads as registered yet the drawer frame stays
    // hidden, as when no key is held; otherwise the message starts empty.
    m_model[RegisterMessage].text = !verified && LockBoxWindow::verified(m_folder) ? NoKeyText : "";
    m_model[RegisterMessage].foreColor = 0xC00000;
    m_model[this->box(NicknameBox)].text = values.nickname;
    m_model[this->box(BoxNumberBox)].text = box;
    m_model[this->box(PinBox)].text = pin;
    // m_open records that this opening has not been handed back yet; close reads and clears it.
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
        // close touches the model itself, so the shared touch below is skipped.
        close();
        return;
    } else {
        // Clicks on any other control change nothing and are not followed by a touch.
        return;
    }
    m_model.touch();
}

bool LockBoxWindow::closeRequested()
{
    close();
    return true;
}

// Shows the named panel and hides the other two; a name that is none of the three hides all of
// them.
void LockBoxWindow::showPanel(const char* panel)
{
    for (const char* each : {DepositPanel, WithdrawPanel, BalancePanel})
        m_model[each].visible = each == panel;
}

void LockBoxWindow::registerClicked()
{
    // problem holds the first check that fails; the key is got or made only when every check
    // passes.
    std::string problem = registrationProblem();
    makerrequest::DrawerValues drawer = m_drawer;
    if (problem.empty()) {
        // An existing key is reused, so a retry after a refused registration sends the same key; a
        // new key is written before the request, so it is kept even when the maker refuses.
        const auto key = drawerkeys::readOrMake(m_folder, drawer.boxNumber, drawer.playerId, m_secrets);
        if (key)
            drawer.key = *key;
        else
            problem = KeyNotWritten;
    }
    // Any problem stops here with nothing sent and the typed values kept; the touch at the end of
    // click shows the message.
    if (!problem.empty()) {
        m_model[RegisterMessage].text = problem;
        return;
    }
    // Joins first, middle and last name with single spaces, skipping empty parts: "Ann", "" and
    // "Lee" give "Ann Lee".
    std::string fullName = trimSpaces(m_model[box(FirstNameBox)].text);
    for (int part : {MiddleNameBox, LastNameBox}) {
        const std::string name = trimSpaces(m_model[box(part)].text);
        if (!name.empty()) fullName += " " + name;
    }
    // registrationProblem returned empty only when this date could be read, so birth holds a value
    // here.
    const auto birth = mailvalue::readDate(trimSpaces(m_model[box(BirthDateBox)].text));
    const HttpResult result = m_connection.get(makerrequest::lockBoxRegistrationUrl(
        m_maker, drawer, fullName, mailvalue::isoDate(*birth), trimSpaces(m_model[box(EmailBox)].text)));
    const MakerAnswer answer = readMakerAnswer(result);
    if (!answer.taken) {
        // Not taken: the drawer stays locked and the form keeps what was typed for another try.
        m_model[RegisterMessage].text = std::string(RegisterFailed) + answer.text;
        return;
    }
    // Taken: the drawer frame shows at once, and the marker lets later openings show it too while
    // the key is held.
    m_model[RegisterMessage].text.clear();
    m_model[DepositFrame].visible = true;
    m_model.caption = VerifiedCaption;
    textfile::writeLines(m_folder.resolve(MarkerFile), {VerifiedLine});
}

std::string LockBoxWindow::registrationProblem() const
{
    using namespace mailvalue;
    // Each box is read trimmed of spaces, the same way registerClicked reads the values it sends.
    const auto text = [this](int index) { return trimSpaces(m_model[box(index)].text); };
    if (text(FirstNameBox).empty() || text(LastNameBox).empty()) return NamesWanted;
    for (int part : {FirstNameBox, MiddleNameBox, LastNameBox})
        if (!isPersonName(text(part))) return refusalSentence(makerrefusal::Name);
    const auto birth = readDate(text(BirthDateBox));
    // An unreadable date gives age -1, so the next check refuses it; the age must lie from
    // MinimumAge to 130 on today's local date.
    const int age = birth ? ageOn(*birth, dateOf(m_clock.now())) : -1;
    if (!birth || age < MinimumAge || age > 130) return refusalSentence(makerrefusal::BirthDate);
    if (!isMailAddress(text(EmailBox))) return refusalSentence(makerrefusal::PlayerEmail);
    // The drawer's own values from the lobby are checked too, since the request carries them.
    if (!isBoxNumber(m_drawer.boxNumber) || !isNickname(m_drawer.nickname) || !isPlayerId(m_drawer.playerId))
        return refusalSentence(makerrefusal::Drawer);
    if (m_maker.accessId.empty()) return refusalSentence(makerrefusal::AccessId);
    return {};
}

// Checks run in this order and only the first failure is shown: address, amount, balance, amount
// against balance, key, access id. The comparison is in whole dollars: a balance label "$1,234.56"
// reads as 1234, so an amount of 1235 is refused.
void LockBoxWindow::withdrawClicked()
{
    Control& message = m_model[WithdrawMessage];
    // The message colour is reset on every click; only a taken order sets the other colour below.
    message.foreColor = 0xC00000;
    const std::string zelleTo = trimSpaces(m_model[ZelleTo].text);
    const auto amount = mailvalue::wholeAmount(trimSpaces(m_model[Amount].text));
    const auto balance = wholeDollars(m_balance);
    const auto key = drawerkeys::read(m_folder, m_drawer.boxNumber, m_drawer.playerId);
    std::string problem;
    if (!mailvalue::isZelleTo(zelleTo))
        problem = refusalSentence(makerrefusal::ZelleTo);
    else if (!amount)
        problem = refusalSentence(makerrefusal::Amount);
    else if (!balance)
        problem = BalanceUnknown;
    else if (*amount > *balance)
        problem = "The amount is more than your drawer balance ($" + std::to_string(*balance) + ").";
    else if (!key)
        problem = refusalSentence(makerrefusal::DrawerKey);
    else if (m_maker.accessId.empty())
        problem = refusalSentence(makerrefusal::AccessId);
    if (!problem.empty()) {
        message.text = problem;
        return;
    }
    makerrequest::DrawerValues drawer = m_drawer;
    drawer.key = *key;
    message.text.clear();
    const MakerAnswer answer =
        readMakerAnswer(m_connection.get(makerrequest::withdrawalUrl(m_maker, drawer, zelleTo, *amount)));
    if (!answer.taken) {
        // The order did not reach the league: say why and keep what was typed for another try.
        message.text = std::string(WithdrawFailed) + answer.text;
        return;
    }
    // The order was taken: the boxes are emptied so that a second click does not repeat the same
    // order.
    message.text = WithdrawReceived;
    message.foreColor = 0x0D5C3A;
    m_model[ZelleTo].text.clear();
    m_model[Amount].text.clear();
}

void LockBoxWindow::close()
{
    // Handing over only when the window was open keeps lockBoxClosed to once per opening, even
    // when both the close button and the close box are used.
    const bool wasOpen = m_open;
    m_open = false;
    m_model.visible = false;
    m_model.touch();
    if (wasOpen) m_handOver.lockBoxClosed();
}

} // namespace vantor
