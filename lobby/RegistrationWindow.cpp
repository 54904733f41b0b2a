/*
 * Runs the registration window. Loading it picks the room host, either from the invitation file or
 * as handed over, and at once asks the room's number page for a player id. It then registers that
 * id in the room and its three following rooms and writes a room key file. Afterwards the player
 * types a password twice and ticks the permission box. Continue stores the password and hands over
 * to the lobby. A server that never answers ends the program, while a reply too short or without
 * an id is reported to the hand-over as a pull failure.
 */
#include "lobby/RegistrationWindow.h"

#include "lobby/AccountMessages.h"
#include "lobby/PasswordFile.h"
#include "lobby/RegistrationRequests.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "table/link/RoomHost.h"

namespace vantor {

namespace {

constexpr const char* InviteFile = "TRVXuniverse.txt";
constexpr const char* RegisteredRoomFile = "TRVXcurUni.txt";

constexpr const char* NotFoundText = "Web Server Not Found Check the Connection";
constexpr const char* NotFoundTitle = "Registration Server Connection Not Found";
constexpr const char* ErrorText = "Web Server ERROR Check the Connection";
constexpr const char* ErrorTitle = "Registration Server ERROR Re-install program";
constexpr const char* MismatchText = "Your Passwords did not match Please Re-enter";
constexpr const char* PermissionText =
    "I give my permission for the Rozuv Iduvuv \"As My Agent\" in the Host Private "
    "Virtual Room to access my Lock Box Drawer";

// The text after the last "/" of a room host.
std::string lastPart(const std::string& host)
{
    const auto slash = host.rfind('/');
    return slash == std::string::npos ? host : host.substr(slash + 1);
}

} // namespace

RegistrationWindow::RegistrationWindow(const ProgramFolder& folder, HttpConnection& connection,
                                       MessageBoxes& messages, ProgramControl& program,
                                       const ProgramSettings& settings, RegistrationHandOver& handOver)
    : m_folder(folder), m_connection(connection), m_messages(messages), m_program(program),
      m_settings(settings), m_handOver(handOver),
      m_model("Form12", "Program Registration and Security", {0, 0, 7215, 5400})
{
    // Events are routed to this window before the controls exist, so every click reaches click().
    m_model.events = this;
    buildControls();
}

void RegistrationWindow::buildControls()
{
    m_model.add("RoomCaption", ControlKind::Label, {360, 240, 1800, 300}, "Room");
    m_model.add("RoomLabel", ControlKind::Label, {2280, 240, 4200, 300}).bold = true;
    m_model.add("IdCaption", ControlKind::Label, {360, 600, 1800, 300}, "Player ID");
    m_model.add("IdLabel", ControlKind::Label, {2280, 600, 4200, 300}).bold = true;

    m_model.add("PasswordCaption", ControlKind::Label, {360, 1140, 1800, 300}, "Login Password");
    m_model.add("PasswordText", ControlKind::TextBox, {2280, 1080, 3000, 360}).password = true;
    m_model.add("ConfirmCaption", ControlKind::Label, {360, 1620, 1800, 300}, "Confirm Password");
    m_model.add("ConfirmText", ControlKind::TextBox, {2280, 1560, 3000, 360}).password = true;
    Control& mismatch =
        m_model.add("MismatchLabel", ControlKind::Label, {2280, 2000, 4600, 300}, MismatchText);
    mismatch.visible = false;
    mismatch.foreColor = 0xC00000;

    m_model.add("PermissionCheck", ControlKind::CheckBox, {360, 2520, 6480, 720}, PermissionText);
    Control& drawer = m_model.add("DrawerText", ControlKind::TextBox, {360, 3360, 4920, 360},
                                  "Not Required when Casual Gaming");
    drawer.enabled = false;
    // Continue starts disabled; only a click on the permission check enables it.
    m_model.add("ContinueButton", ControlKind::Button, {5400, 4320, 1440, 480}, "Continue").enabled = false;

    // The hidden file list over the program folder that shows the room key files.
    m_model.add("KeyFiles", ControlKind::ListBox, {0, 0, 0, 0}).visible = false;
}

void RegistrationWindow::load(const RegistrationStart& start)
{
    m_model.centred = true;
    m_model.visible = true;
    // Origin 0 takes the host from the first line of the invitation file, or an empty host when
    // the folder cannot resolve it. Any other origin is stored as 1 and uses the handed-over host.
    if (start.origin == 0) {
        m_origin = 0;
        const auto invite = m_folder.resolve(InviteFile);
        m_roomHost = invite.empty() ? std::string() : textfile::readFirstLine(invite);
    } else {
        m_origin = 1;
        m_roomHost = start.roomHost;
    }
    Control& keyFiles = m_model["KeyFiles"];
    keyFiles.items = m_folder.list(std::string(roomkeyfile::Pattern));
    // A value of -1 leaves the refreshed key file list with no selection.
    keyFiles.value = -1;
    m_model.touch();
    // Registration runs within load, after the window is already marked visible.
    runRegistration(start.nickname);
}

void RegistrationWindow::runRegistration(const std::string& nickname)
{
    m_playerId.clear();
    // Both are cleared first, so a failed run never shows the id or key file of an earlier one.
    m_keyFileName.reset();
    if (!requestPlayerId()) return;

    const std::string nicknameText = registration::nicknameToSend(nickname);
    if (!registerInRooms(nicknameText)) return;

    const RoomKey key{m_playerId, m_settings.browserPN(), m_settings.browserPP(), m_roomHost};
    m_keyFileName = roomkeyfile::create(m_folder, key);
    // A key file that could not be written is recorded in the outcome, but the labels below are
    // still filled.
    m_outcome = m_keyFileName ? Outcome::Registered : Outcome::KeyNotWritten;
    m_model["KeyFiles"].items = m_folder.list(std::string(roomkeyfile::Pattern));

    // Only the invitation path records the registered room host in its own file.
    if (m_origin == 0) {
        const auto registered = m_folder.resolve(RegisteredRoomFile);
        if (!registered.empty()) textfile::writeLines(registered, {m_roomHost});
    } else {
        m_origin = 1;
    }

    m_model["RoomLabel"].text = lastPart(m_roomHost);
    m_model["IdLabel"].text = leftText(m_playerId, 6);
    m_model.touch();
}

// Asks the registration number page for a new player id. False when the registration stops.
bool RegistrationWindow::requestPlayerId()
{
    const std::string url = registration::numberUrl(m_roomHost, m_settings.registrationLink());
    std::string reply;
    // Up to NumberAttempts (4) tries, with a message box after each empty reply; the fourth empty
    // reply quits the program. Example: empty, empty, text gives two messages and the third try
    // succeeds.
    for (int attempt = 1; reply.empty(); ++attempt) {
        reply = m_connection.getText(url);
        if (!reply.empty()) break;
        m_messages.message(NotFoundText, NotFoundTitle);
        if (attempt >= registration::NumberAttempts) {
            m_outcome = Outcome::NumberFailed;
            m_program.quit();
            return false;
        }
    }
    // A short reply does not quit; the failure is counted through the hand-over and the window
    // stays open with no id.
    if (reply.size() < registration::MinimumReplyLength) {
        m_outcome = Outcome::NoAccount;
        m_handOver.addPullFailure();
        return false;
    }
    m_playerId = registration::playerIdOfReply(reply);
    if (m_playerId.empty()) {
        // A long reply without an id (an error page) is no account either: a key file with an
        // empty id could never log in.
        m_outcome = Outcome::NoAccount;
        m_handOver.addPullFailure();
        return false;
    }
    return true;
}

// Registers the player id in the room and its three following rooms. False when one fails.
bool RegistrationWindow::registerInRooms(const std::string& nickname)
{
    // Offset 0 is the room host itself; offsets 1 to 3 come from roomhost::following.
    for (int offset = 0; offset < 4; ++offset) {
        const std::string host = offset == 0 ? m_roomHost : roomhost::following(m_roomHost, offset);
        const std::string url = registration::registerUrl(host, m_playerId, m_settings.browserPN(),
                                                          m_settings.browserPP(), nickname);
        // Only an empty reply counts as failure; the reply's content is not checked. A failure
        // stops the loop at that room.
        if (m_connection.getText(url).empty()) {
            m_messages.message(ErrorText, ErrorTitle);
            m_outcome = Outcome::RegisterFailed;
            m_program.quit();
            return false;
        }
    }
    return true;
}

void RegistrationWindow::click(const std::string& control)
{
    if (control == "PermissionCheck") {
        // Any click on the check enables Continue, even one that unticks it; continueClicked
        // checks the tick again.
        m_model["ContinueButton"].enabled = true;
        m_model.touch();
    } else if (control == "ContinueButton") {
        continueClicked();
    }
}

void RegistrationWindow::continueClicked()
{
    Control& password = m_model["PasswordText"];
    Control& confirm = m_model["ConfirmText"];
    // An empty field or an unticked box makes Continue do nothing, with no message.
    if (password.text.empty() || confirm.text.empty() || m_model["PermissionCheck"].value != 1) return;
    // On a mismatch both texts stay as typed and only the warning label appears.
    if (password.text != confirm.text) {
        m_model["MismatchLabel"].visible = true;
        m_model.touch();
        return;
    }
    // An empty result from the write counts as failure; the typed texts stay, so Continue can be
    // tried again.
    if (PasswordFile(m_folder).write(password.text).empty()) {
        m_messages.message(std::string(accountmessages::NoWriteAccessText),
                           std::string(accountmessages::NoWriteAccessTitle));
        return;
    }
    // The typed password is not kept in memory once it is stored.
    password.text.clear();
    confirm.text.clear();
    // The warning is hidden in case an earlier mismatch showed it.
    m_model["MismatchLabel"].visible = false;
    m_model.visible = false;
    m_model.touch();
    m_handOver.showLobbyAsNewPlayer();
}

} // namespace vantor
