/*
 * Builds the invite-a-friend panel and its result panel inside the table window's model and runs
 * their clicks. addControls must run on that model first, since the constructor only keeps
 * references and every later lookup uses the control names it added. click routes each control:
 * the send button goes through send, which checks the typed values, asks the maker's mail service
 * over the lobby connection and shows the outcome through showResult. The result buttons and
 * result close labels go through resetResult, which enables the send button again. The model is
 * touched once at the end of each handled click.
 */
#include "services/InviteFriend.h"

#include "platform/Text.h"
#include "protocol/MailAddress.h"
#include "protocol/MailValues.h"
#include "protocol/MakerPages.h"
#include "services/MakerAnswer.h"
#include "services/MakerRequests.h"

namespace vantor {

namespace {

Control& addChild(WindowModel& form, const std::string& name, ControlKind kind, const std::string& parent,
                  Twips place, const std::string& text = {})
{
    Control& control = form.add(name, kind, place, text);
    control.parent = parent;
    return control;
}

} // namespace

std::string InviteFriend::closeLabel(int index)
{
    return WindowModel::indexed("InviteClose", index);
}

std::string InviteFriend::resultCloseLabel(int index)
{
    return WindowModel::indexed("InviteResultClose", index);
}

void InviteFriend::addControls(WindowModel& form)
{
    Control& panel = form.add(Panel, ControlKind::Panel, PanelPlace);
    panel.visible = false;
    panel.backColor = 0x1D2A22;
    panel.foreColor = 0xC9A227;
    Control& heading = addChild(form, "InviteHeading", ControlKind::Label, Panel, {180, 90, 4800, 330},
                                "Invite a Friend to this Room");
    heading.bold = true;
    heading.fontPoints = 11;
    heading.foreColor = 0xE6D9A8;
    const char* captions[] = {"Friend's E-mail", "Your Name", "Friend's Name"};
    const char* boxes[] = {FriendEmail, OwnName, FriendName};
    // Lays the three rows 480 twips apart, at tops 570, 1050 and 1530, with each caption 45 twips
    // below its box's top.
    for (int i = 0; i < 3; ++i) {
        const int top = 570 + i * 480;
        addChild(form, WindowModel::indexed("InviteCaption", i), ControlKind::Label, Panel,
                 {180, top + 45, 1680, 300}, captions[i])
            .foreColor = 0xFFFFFF;
        Control& box = addChild(form, boxes[i], ControlKind::TextBox, Panel, {1920, top, 4320, 390});
        // As long as the mail service takes: an address of 254 bytes, names of NameCharacters.
        box.maxLength = i == 0 ? 254 : static_cast<int>(mailvalue::NameCharacters);
    }
    addChild(form, SendButton, ControlKind::Button, Panel, {4560, 2040, 1680, 450}, "Send");
    Control& close = addChild(form, closeLabel(0), ControlKind::Label, Panel, {5940, 60, 360, 330}, "X");
    close.foreColor = 0xFFFFFF;
    close.bold = true;
    addChild(form, closeLabel(1), ControlKind::Label, Panel, {180, 2130, 2400, 300}, "Cancel and clear")
        .foreColor = 0xC9A227;

    // The result panel has the invite panel's full size from its corner, so while shown it covers
    // the boxes and the send button.
    Control& result =
        addChild(form, ResultPanel, ControlKind::Panel, Panel, {0, 0, PanelPlace.width, PanelPlace.height});
    result.visible = false;
    result.backColor = 0xF4F1E8;
    Control& label = addChild(form, ResultLabel, ControlKind::Label, ResultPanel, {240, 480, 5940, 1020});
    label.bold = true;
    label.fontPoints = 11;
    addChild(form, SendAnother, ControlKind::Button, ResultPanel, {240, 1920, 2280, 450}, "Send Another");
    addChild(form, Done, ControlKind::Button, ResultPanel, {2760, 1920, 1680, 450}, "Done");
    addChild(form, resultCloseLabel(0), ControlKind::Label, ResultPanel, {5940, 60, 360, 330}, "X").bold =
        true;
    addChild(form, resultCloseLabel(1), ControlKind::Label, ResultPanel, {4680, 2010, 1560, 300}, "Close");
}

InviteFriend::InviteFriend(WindowModel& form, HttpConnection& lobbyConnection, const MakerLink& maker,
                           std::function<std::string()> roomHost)
    : m_form(form), m_connection(lobbyConnection), m_maker(maker), m_roomHost(std::move(roomHost))
{}

void InviteFriend::show()
{
    m_form[Panel].visible = true;
    m_form.touch();
}

bool InviteFriend::visible() const
{
    return m_form[Panel].visible;
}

bool InviteFriend::click(const std::string& control)
{
    if (control == SendButton) {
        send();
    } else if (control == SendAnother) {
        resetResult();
        m_form[FriendEmail].text.clear();
        m_form[FriendName].text.clear();
    } else if (control == Done) {
        resetResult();
        m_form[Panel].visible = false;
    } else if (control == resultCloseLabel(0) || control == resultCloseLabel(1)) {
        // Also frees the send button: nothing else would once the panel is closed this way.
        resetResult();
        m_form[Panel].visible = false;
        m_form[FriendEmail].text.clear();
        m_form[FriendName].text.clear();
    } else if (control == closeLabel(0)) {
        m_form[Panel].visible = false;
    } else if (control == closeLabel(1)) {
        // Also empties the friend's address and name; the own name is kept by every close.
        m_form[Panel].visible = false;
        m_form[FriendEmail].text.clear();
        m_form[FriendName].text.clear();
    } else {
        // Not one of the panels' controls: nothing changes, the model is not touched and the
        // caller gets false.
        return false;
    }
    m_form.touch();
    return true;
}

void InviteFriend::send()
{
    Control& button = m_form[SendButton];
    // A disabled button means an earlier send's result has not been dismissed, so a second click
    // sends nothing. It is disabled before any check, so every outcome, refusals included, needs
    // resetResult to enable it again.
    if (!button.enabled) return;
    button.enabled = false;
    const std::string email = trimSpaces(m_form[FriendEmail].text);
    if (!isMailAddress(email)) {
        showResult(AddressWanted);
        return;
    }
    const std::string ownName = trimSpaces(m_form[OwnName].text);
    const std::string friendName = trimSpaces(m_form[FriendName].text);
    if (!mailvalue::isPersonName(ownName) || !mailvalue::isPersonName(friendName)) {
        showResult(refusalSentence(makerrefusal::Name));
        return;
    }
    if (m_maker.accessId.empty()) {
        showResult(refusalSentence(makerrefusal::AccessId));
        return;
    }
    const HttpResult result = m_connection.get(makerrequest::invitationUrl(
        m_maker, email, sidetext::roomDirectory(m_roomHost()), ownName, friendName));
    // A status of 0 is taken as no answer at all; any other status is read as the maker's answer,
    // whether confirmation or refusal.
    showResult(result.status == 0 ? std::string(MailServerError) : readMakerAnswer(result).text);
}

void InviteFriend::showResult(const std::string& text)
{
    m_form[ResultLabel].text = text;
    // Does not touch the model; click does that after send returns.
    m_form[ResultPanel].visible = true;
}

void InviteFriend::resetResult()
{
    m_form[SendButton].enabled = true;
    m_form[ResultLabel].text.clear();
    m_form[ResultPanel].visible = false;
}

} // namespace vantor
