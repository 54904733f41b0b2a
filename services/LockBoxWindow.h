#pragma once

#include "platform/Environment.h"
#include "platform/HttpConnection.h"
#include "platform/ProgramFolder.h"
#include "platform/SecretSource.h"
#include "platform/WindowModel.h"
#include "services/MakerRequests.h"
#include "services/ServiceSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// What the lock box reads back from the lobby's labels when it opens.
struct LockBoxValues
{
    std::string nickname;     // the player-name label
    std::string lobbyHost;    // the lobby host (room server address + room directory)
    std::string idLabel;      // the id label, "ID :" + six characters + two blanks
    std::string balanceLabel; // the balance label, "$" + balance
};

// Where the lock box reports back: its close button gives the lobby's lock box tab its normal
// picture and clears the lobby's lock-box mark.
class LockBoxHandOver
{
public:
    virtual ~LockBoxHandOver() = default;
    virtual void lockBoxClosed() = 0;
};

// The lock box window `Form11`, opened from the lobby's lock box tab, placed 570 twips below and
// 700 right of the lobby's top-left corner, topmost.
//
// Unverified players see the registration form ("Age verification for Gaming and Lock Box
// Registration"): sixteen boxes of which the first, middle and last name, the date of birth and
// the e-mail address are typed in, beside the nickname, box number and drawer PIN of the lobby.
// Register checks them as the mail service does (names required and without links, a real date
// of birth of someone at least 21 years old, one e-mail address) and says what is wrong, then
// makes the drawer's key (DrawerKeys.h, kept when it exists) and sends the registration to the
// league by the mail service: the nickname, player id and box number, the full name with the
// middle name, the birth date and the e-mail address, each under its own key. Only once the
// service took it does the lock box panel show, with the caption "In the Lobby Lock Box Access
// Via Zelle", and "Verified" is written as the only line of "AgeVerify.txt"; a registration
// the service did not take says why (MakerAnswer.h) and changes nothing. A player marked
// verified whose program holds no key for this drawer sees the form again: withdrawals need it.
//
// The lock box panel (the deposit frame) opens three panels: the deposit texts to copy into a
// Zelle transfer (nickname, box number and drawer PIN with two blanks between; the league's
// address), the withdrawal order (Zelle-to number, amount and the read-only drawer id), and the
// balance in large type. Withdraw takes a telephone number or e-mail address to pay to and a
// whole amount of dollars within the drawer balance, and sends them with the drawer and its key;
// an order the service took reads "Withdraw Order Request received    Please allow one hour for
// processing" and empties the Zelle-to and amount boxes; one it did not take, or one that breaks
// a rule, says why and keeps them. Close (the button or the window's close box) calls the lobby
// back and clears the lock-box-open flag.
class LockBoxWindow final : public WindowEvents
{
public:
    static constexpr const char* Name = "Form11";
    static constexpr const char* VerifiedCaption = "In the Lobby Lock Box Access Via Zelle";
    static constexpr const char* RegistrationCaption =
        "Age verification for Gaming and Lock Box Registration";
    static constexpr const char* MarkerFile = "AgeVerify.txt";
    static constexpr const char* VerifiedLine = "Verified";
    static constexpr const char* WithdrawReceived =
        "Withdraw Order Request received    Please allow one hour for processing";
    // Put before the mail service's reason (MakerAnswer.h) when it did not take an order.
    static constexpr const char* WithdrawFailed = "Withdraw Order NOT sent: ";
    static constexpr const char* RegisterFailed = "Registration NOT sent: ";
    static constexpr const char* NamesWanted = "Please enter your first and last name.";
    static constexpr const char* BalanceUnknown =
        "The drawer balance is not known yet - try again in a moment.";
    static constexpr const char* KeyNotWritten =
        "The lock box key cannot be written into the program folder - check that the folder is writable.";
    static constexpr const char* NoKeyText =
        "This program holds no key for this drawer: register it once more from here to withdraw.";
    static constexpr int BoxCount = 16;
    static constexpr int LeftOfLobby = 700;
    static constexpr int BelowLobby = 570;

    // Control names.
    static constexpr const char* RegistrationPanel = "RegistrationPanel";
    static constexpr const char* RegisterButton = "RegisterButton";
    static constexpr const char* RegisterMessage = "RegisterMessage";
    static constexpr const char* DepositFrame = "DepositFrame";
    static constexpr const char* DrawerBalance = "DrawerBalance";
    static constexpr const char* DepositButton = "DepositButton";
    static constexpr const char* WithdrawButton = "WithdrawButton";
    static constexpr const char* BalanceButton = "BalanceButton";
    static constexpr const char* DepositPanel = "DepositPanel";
    static constexpr const char* DepositCopy = "DepositCopy";
    static constexpr const char* EmailCopy = "EmailCopy";
    static constexpr const char* DepositHide = "DepositHide";
    static constexpr const char* WithdrawPanel = "WithdrawPanel";
    static constexpr const char* ZelleTo = "ZelleTo";
    static constexpr const char* Amount = "Amount";
    static constexpr const char* DrawerId = "DrawerId";
    static constexpr const char* SendWithdraw = "SendWithdraw";
    static constexpr const char* WithdrawMessage = "WithdrawMessage";
    static constexpr const char* WithdrawHide = "WithdrawHide";
    static constexpr const char* BalancePanel = "BalancePanel";
    static constexpr const char* BalanceLarge = "BalanceLarge";
    static constexpr const char* BalanceHide = "BalanceHide";
    static constexpr const char* CloseButton = "CloseButton";
    // The registration boxes "RegBox(0)" to "RegBox(15)" (the first is RegBox(0)).
    static std::string box(int index);

    LockBoxWindow(const ProgramFolder& folder, HttpConnection& lobbyConnection, const MakerLink& maker,
                  LockBoxHandOver& handOver, const Clock& clock, SecretSource& secrets);

    WindowModel& model() { return m_model; }
    const WindowModel& model() const { return m_model; }
    bool isOpen() const { return m_open; }

    // True when "AgeVerify.txt" starts with the line "Verified".
    static bool verified(const ProgramFolder& folder);
    // The whole dollars of the lobby's balance label ("$1,250.75" gives 1250); nothing without a
    // number.
    static std::optional<std::int64_t> wholeDollars(std::string_view balanceLabel);

    // Loads the window: verified shows the lock box panel under the verified caption, else the
    // registration form; lobby is the lobby's place.
    void open(const LockBoxValues& values, const Twips& lobby, bool verified);

    void click(const std::string& control) override;
    bool closeRequested() override;

private:
    void registerClicked();
    // What keeps the typed registration from being sent, in words; empty when nothing does.
    std::string registrationProblem() const;
    void withdrawClicked();
    void showPanel(const char* panel);
    void close();

    const ProgramFolder& m_folder;
    HttpConnection& m_connection;
    const MakerLink& m_maker;
    LockBoxHandOver& m_handOver;
    const Clock& m_clock;
    SecretSource& m_secrets;
    WindowModel m_model;
    makerrequest::DrawerValues m_drawer; // the drawer of the room key in use (no key: it is read when needed)
    std::string m_balance;
    bool m_open = false;
};

} // namespace vantor
