#pragma once

#include "platform/HttpConnection.h"
#include "platform/WindowModel.h"
#include "services/ServiceSettings.h"

#include <functional>
#include <string>

namespace vantor {

// Invite a friend: the invite panel at the top of the table window (the friend's e-mail address,
// the player's own name, the friend's name and a send button, with two close labels) and its
// result panel (the result, "Send Another", "Done" and two close labels). The controls live in
// the table window's model; the table window hands their clicks to click().
//
// Send disables the send button and asks the maker's mail service (on the lobby connection) to
// mail the invitation, naming the room directory of the current room host; every value is
// percent-encoded. The result panel then shows the service's confirmation, or why it refused in
// words the player can act on (MakerAnswer.h: a limit for today, a name it does not take, ...),
// or "Mail Server Error - Try Later" when no answer came. What the service would refuse is not
// sent: an address that is not exactly one e-mail address, names that break its rule (the boxes
// take no more characters than it does), a program without an access id; the result says what to
// do. The send button stays disabled until a result button or a result close label is used. "Send Another"
// empties the friend's address and name (the own name stays); "Done" hides both panels.
class InviteFriend
{
public:
    static constexpr const char* Panel = "InvitePanel";
    // The invite panel's place on the table window.
    static constexpr Twips PanelPlace{4260, -30, 6420, 2610};
    static constexpr const char* FriendEmail = "InviteFriendEmail";
    static constexpr const char* OwnName = "InviteOwnName";
    static constexpr const char* FriendName = "InviteFriendName";
    static constexpr const char* SendButton = "InviteSend";
    static constexpr const char* ResultPanel = "InviteResultPanel";
    static constexpr const char* ResultLabel = "InviteResult";
    static constexpr const char* SendAnother = "InviteAnother";
    static constexpr const char* Done = "InviteDone";
    static constexpr const char* MailServerError = "Mail Server Error - Try Later";
    static constexpr const char* AddressWanted = "Please enter your friend's e-mail address (one address)";
    // The invite panel's close labels: "InviteClose(0)" hides it, "InviteClose(1)" also empties
    // the friend's address and name. The result panel's: "InviteResultClose(0)" and "(1)".
    static std::string closeLabel(int index);
    static std::string resultCloseLabel(int index);

    // Adds the panels (hidden) to the table window's model at the top of the table.
    static void addControls(WindowModel& form);

    InviteFriend(WindowModel& form, HttpConnection& lobbyConnection, const MakerLink& maker,
                 std::function<std::string()> roomHost);

    // Shows the invite panel (the menu's and toolbar's "Invite a friend").
    void show();
    bool visible() const;
    // Handles a click on one of the panels' controls; false for any other control.
    bool click(const std::string& control);

private:
    void send();
    void showResult(const std::string& text);
    void resetResult();

    WindowModel& m_form;
    HttpConnection& m_connection;
    const MakerLink& m_maker;
    std::function<std::string()> m_roomHost;
};

} // namespace vantor
