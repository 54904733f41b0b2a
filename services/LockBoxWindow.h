#pragma once

#include "platform/HttpConnection.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowModel.h"
#include "services/ServiceSettings.h"

#include <string>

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
// Registration"): sixteen boxes of which the first, second, third, eleventh and sixteenth are
// typed in; Register sends the first, third and eleventh joined by "-" and the sixteenth (an
// empty one as "-") to the league by the mail service, then shows the lock box panel, sets the
// caption "In the Lobby Lock Box Access Via Zelle" and writes "Verified" as the only line of
// "AgeVerify.txt". A registration the mail service did not take says so and changes nothing, so
// it can be sent again (the marker would otherwise hide the form for good while the league never
// heard of the player).
//
// The lock box panel (the deposit frame) opens three panels: the deposit texts to copy into a
// Zelle transfer (nickname, box number and drawer PIN with two blanks between; the league's
// address), the withdrawal order (Zelle-to number, amount and the read-only drawer id, an empty
// one sent as "-"), and the balance in large type. A withdrawal the mail service took reads
// "Withdraw Order Request received    Please allow one hour for processing" and empties the
// Zelle-to and amount boxes; one it did not take says so and keeps them for another try. Every
// request value is percent-encoded. Close (the button or the window's close box) calls the
// lobby back and clears the lock-box-open flag.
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
    static constexpr const char* WithdrawFailed = "Withdraw Order NOT sent - Mail Server Error - Try Later";
    static constexpr const char* RegisterFailed = "Registration NOT sent - Mail Server Error - Try Later";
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
                  LockBoxHandOver& handOver);

    WindowModel& model() { return m_model; }
    const WindowModel& model() const { return m_model; }
    bool isOpen() const { return m_open; }

    // True when "AgeVerify.txt" starts with the line "Verified".
    static bool verified(const ProgramFolder& folder);

    // Loads the window: verified shows the lock box panel under the verified caption, else the
    // registration form; lobby is the lobby's place.
    void open(const LockBoxValues& values, const Twips& lobby, bool verified);

    void click(const std::string& control) override;
    bool closeRequested() override;

private:
    void registerClicked();
    void withdrawClicked();
    void showPanel(const char* panel);
    void close();

    const ProgramFolder& m_folder;
    HttpConnection& m_connection;
    const MakerLink& m_maker;
    LockBoxHandOver& m_handOver;
    WindowModel m_model;
    std::string m_balance;
    bool m_open = false;
};

} // namespace vantor
