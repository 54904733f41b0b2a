/*
 * Drives the lobby window. load reads the room keys and the stored password line, then shows the
 * key panel or binds the room at once. The event handlers route row, button, tab and background
 * clicks. Login happens in passwordChanged while the password box is typed into. Entering,
 * seating, leaving and exiting all act on the table window owned by LobbyHandOver, which may be
 * absent, so each use is checked first. Handlers share the login values, the stored line, the
 * one-based selected row, the help flag and the two tab open flags.
 */
#include "lobby/LobbyWindow.h"

#include "lobby/LobbyControls.h"
#include "lobby/LobbyRules.h"
#include "lobby/PasswordFile.h"
#include "lobby/RoomKeyFile.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "protocol/Pages.h"
#include "services/LockBoxWindow.h"
#include "table/TableControls.h"
#include "table/link/RoomHost.h"
#include "table/link/SeatedPlayers.h"

namespace vantor {

namespace {

// "TableRow(7)" gives 7; any other name gives -1.
int rowIndex(const std::string& control)
{
    // The rfind at position 0 is a starts-with test. "TableRow(07)" gives 7, while "TableRow(12)",
    // "TableRow(123)" and "TableRow()" give -1.
    const std::string prefix = std::string(lobbyctl::TableRows) + "(";
    if (control.rfind(prefix, 0) != 0 || control.back() != ')') return -1;
    const std::string digits = control.substr(prefix.size(), control.size() - prefix.size() - 1);
    if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    const int index = std::stoi(digits);
    return index < 12 ? index : -1;
}

} // namespace

LobbyWindow::LobbyWindow(const ProgramFolder& folder, HttpConnection& lobbyConnection, MessageBoxes& messages,
                         LobbyHandOver& handOver)
    : m_folder(folder), m_lobbyConnection(lobbyConnection), m_messages(messages), m_handOver(handOver),
      m_model("Form2", "Vantor Privately Hosted Poker Room",
              Twips{0, 0, lobbysize::Width, lobbysize::LoadHeight}),
      m_seating(lobbyConnection, messages)
{
    m_model.events = this;
    m_model.backColor = 0x0B0F14;
    addLobbyControls(m_model);
}

void LobbyWindow::load(bool newPlayer)
{
    m_loaded = true;
    // The flag set here makes help open after the first password match and marks the next Avatar
    // click as a promotion.
    if (newPlayer) m_showHelpAfterLogin = 1;
    // A table window left over from before is marked as neither at the table nor seated.
    if (TableWindow* table = m_handOver.tableWindow()) {
        table->state().AtTable = 0;
        table->state().SeatedFlag = 0;
    }
    m_model.place = Twips{0, 0, lobbysize::Width, lobbysize::LoadHeight};

    // The list is refreshed first because keyNames reads its items.
    refreshKeyList();
    const std::vector<std::string> keys = keyNames();
    // The first key sets the login values used for the page below; with no key, earlier login
    // values remain.
    if (!keys.empty()) readKey(keys.front());
    showPage("http://" + m_login.RoomIp + std::string(page::LobbyPage));

    const std::string avatar = trimSpaces(textfile::readFirstLine(m_folder.resolve("HomeAvatar.txt")));
    if (!avatar.empty() && std::filesystem::exists(avatar))
        m_model[lobbyctl::PlayerPicture].picture = "file:" + avatar;

    // Read once per load and used by passwordChanged and the hint, so a password saved afterwards
    // is seen only on the next load.
    m_storedPassword = PasswordFile(m_folder).storedLine();

    // With two or more keys the player must pick a room; with one key or none, the room is bound
    // immediately.
    if (keys.size() >= 2) {
        m_model[lobbyctl::KeyPanel].visible = true;
        m_model.visible = true;
        m_model.touch();
        return;
    }
    m_model[lobbyctl::KeyPanel].visible = false;
    bindRoom(false);
    m_model.visible = true;
    m_model.touch();
}

void LobbyWindow::readKey(const std::string& keyName)
{
    const auto key = roomkeyfile::read(m_folder.resolve(keyName));
    // A missing or unreadable key leaves the current login values unchanged.
    if (!key) return;
    m_login = LoginValues::fromKey(key->playerId, key->browserPN, key->browserPP, key->roomHost);
}

void LobbyWindow::writeLoginFields(TableWindow& table)
{
    // The link gets the whole login; the record gets the ids trimmed, while the lobby host is
    // copied as it is.
    table.link().setLogin(m_login);
    TableRecord& record = table.record();
    record.set(field::PlayerId, trimSpaces(m_login.PlayerId));
    record.set(field::TableHost, m_login.LobbyHost);
    record.set(field::AccessFirst, trimSpaces(m_login.BrowserPN));
    record.set(field::AccessSecond, trimSpaces(m_login.BrowserPP));
}

void LobbyWindow::showPage(const std::string& page)
{
    Control& browser = m_model[lobbyctl::Browser];
    browser.text = page;
    browser.visible = true;
    m_model.touch();
}

void LobbyWindow::bindRoom(bool activeFirst)
{
    TableWindow& table = m_handOver.loadTableWindow();
    writeLoginFields(table);
    TableState& state = table.state();
    // With activeFirst, the table is already active when DataPull runs; otherwise the pull sees
    // the earlier value, and TableActive is set to 1 afterwards either way.
    if (activeFirst) state.TableActive = 1;
    table.link().DataPull();
    // The pull schedule restarts from zero ticks with a fresh fail count before the table logs in
    // and Timer3 starts.
    state.PullInterval = 5;
    state.TickCount = 0;
    table.link().setPullFailCount(0);
    state.TableActive = 1;
    table.DataLogIN();
    table.timers().Timer3.setEnabled(true);
    table.context().sounds.play("install_complete.wma");
    showPage("http://" + m_login.LobbyHost + std::string(page::BrandingLobby));
}

void LobbyWindow::changed(const std::string& control)
{
    if (control == lobbyctl::PasswordBox) passwordChanged();
}

void LobbyWindow::passwordChanged()
{
    // Runs on every edit; nothing changes until the box matches the stored line.
    if (!PasswordFile::matches(m_storedPassword, m_model[lobbyctl::PasswordBox].text)) return;
    m_model[lobbyctl::AddRoom].enabled = true;
    m_model[lobbyctl::LoginPanel].visible = false;
    // The tabs, Settings and Avatar are enabled here only with exactly one key; with several keys,
    // enterRoom enables them once a room is chosen.
    if (m_model[lobbyctl::KeyList].items.size() == 1) {
        setTabsEnabled(true);
        m_model[lobbyctl::SettingsButton].enabled = true;
        m_model[lobbyctl::AvatarButton].enabled = true;
    }
    m_model.touch();
    // While the flag stays at 1, a later matching edit opens help again; Avatar and seating clear
    // it.
    if (m_showHelpAfterLogin == 1) m_handOver.openHelp();
}

void LobbyWindow::click(const std::string& control)
{
    using namespace lobbyctl;
    // Row names are tested first, so any of the twelve rows selects itself.
    if (const int index = rowIndex(control); index >= 0) {
        selectRow(index);
    } else if (control == ForgotPassword) {
        m_model[ForgotPassword].text = lobbyrules::passwordHint(m_storedPassword);
        m_model.touch();
    } else if (control == EnterRoom) {
        // Clicks arrive even on disabled controls, so each button's enabled flag is checked here.
        if (m_model[EnterRoom].enabled) enterRoom();
    } else if (control == RenameRoom) {
        const Control& list = m_model[KeyList];
        // The list value is checked against the item count because -1 means no selection.
        if (m_model[RenameRoom].enabled && list.value >= 0 &&
            list.value < static_cast<int>(list.items.size()))
            m_handOver.openRoomName(list.items[static_cast<std::size_t>(list.value)]);
    } else if (control == LeaveRoom) {
        if (m_model[LeaveRoom].enabled) leaveRoom();
    } else if (control == AddRoom) {
        if (m_model[AddRoom].enabled) m_handOver.openAddRoom(m_model[PlayerLine].text);
    } else if (control == TakeSeat) {
        if (m_model[TakeSeat].enabled) takeSeat();
    } else if (control == SeatedClose) {
        m_model[SeatedPanel].visible = false;
        m_model.touch();
    } else if (control == SettingsButton) {
        if (m_model[SettingsButton].enabled) m_handOver.openPersonalSettings();
    } else if (control == AvatarButton) {
        if (!m_model[AvatarButton].enabled) return;
        // Tells the avatar window whether this is the new player's first visit, and clears the
        // flag so help does not open later.
        const bool promotion = m_showHelpAfterLogin == 1;
        m_showHelpAfterLogin = 0;
        m_handOver.openAvatarWindow(promotion);
    } else if (control == HelpButton) {
        m_handOver.openHelp();
    } else if (control == ExitButton) {
        if (TableWindow* table = m_handOver.tableWindow()) table->state().ExitMode = 2;
        leaveProgram();
    } else if (control == LockBoxTab) {
        clickLockBoxTab();
    } else if (control == LeagueTab) {
        clickLeagueTab();
    } else if (control == PanelBackground) {
        clickBackground();
    }
}

void LobbyWindow::doubleClick(const std::string& control)
{
    if (const int index = rowIndex(control); index >= 0) listSeatedPlayers(index);
}

void LobbyWindow::itemClick(const std::string& control, int row)
{
    if (control != lobbyctl::KeyList || row < 0) return;
    m_model[lobbyctl::EnterRoom].enabled = true;
    m_model[lobbyctl::RenameRoom].enabled = true;
    m_model.touch();
}

void LobbyWindow::enterRoom()
{
    using namespace lobbyctl;
    const Control& list = m_model[KeyList];
    // Nothing happens without a valid selection.
    if (list.value < 0 || list.value >= static_cast<int>(list.items.size())) return;
    m_model[KeyPanel].visible = false;
    readKey(list.items[static_cast<std::size_t>(list.value)]);

    const std::string code = roomhost::code(m_login.KeyHost);
    // Only these two room codes show the lock box and league tabs.
    const bool tabsShown = code == "32370" || code == "32274";
    m_model[LockBoxTab].visible = tabsShown;
    m_model[LeagueTab].visible = tabsShown;
    m_model.touch();

    const std::string reply = multiRoomCheck(m_lobbyConnection, m_login);
    // On an empty reply the key panel stays hidden and no room is bound.
    if (reply.empty()) return;
    // For example "0|0|" enters and "0|1|" is refused; the key panel then returns with both
    // buttons disabled until another item is clicked.
    if (lobbyrules::alreadyPlaying(reply)) {
        m_messages.message("Your already Playing in this room, select another room.",
                           "Login Violation Select Again");
        m_model[KeyPanel].visible = true;
        m_model[EnterRoom].enabled = false;
        m_model[RenameRoom].enabled = false;
        m_model.touch();
        return;
    }
    bindRoom(true);
    m_model[LeaveRoom].enabled = true;
    setTabsEnabled(true);
    m_model[SettingsButton].enabled = true;
    m_model[AvatarButton].enabled = true;
    m_model.touch();
}

void LobbyWindow::restoreRowColours()
{
    for (int i = 0; i < 12; ++i)
        m_model[lobbyctl::row(i)].backColor = i % 2 == 0 ? lobbysize::White : lobbysize::Grey;
}

void LobbyWindow::selectRow(int index)
{
    restoreRowColours();
    m_model[lobbyctl::row(index)].backColor = lobbysize::Selected;
    m_model[lobbyctl::SeatedPanel].visible = false;
    // Stored one-based, so TableRow(0) becomes row 1, matching the rows 1 to 12 of seatedRow and
    // showBoard.
    m_selectedRow = index + 1;
    m_model[lobbyctl::TakeSeat].enabled = true;
    m_model.touch();
}

void LobbyWindow::listSeatedPlayers(int index)
{
    m_model[lobbyctl::SeatedRowNumber].text = std::to_string(index + 1);
    // When the fetch fails, the previous names stay in the list while the row number changes, and
    // the panel is still shown.
    if (auto items = seatedplayers::fetch(m_lobbyConnection, m_login.LobbyHost, index + 1))
        m_model[lobbyctl::SeatedList].items = std::move(*items);
    m_model[lobbyctl::SeatedPanel].visible = true;
    m_model.touch();
}

void LobbyWindow::takeSeat()
{
    TableWindow* table = m_handOver.tableWindow();
    if (!table) return;
    m_model[lobbyctl::SeatedPanel].visible = false;
    m_model.touch();
    // AlreadySeated disables Take Seat, Entered hides the lobby, and Switched keeps it shown; any
    // other result changes nothing.
    switch (m_seating.takeSeat(*table, m_selectedRow)) {
    case Seating::Result::AlreadySeated:
        m_model[lobbyctl::TakeSeat].enabled = false;
        break;
    case Seating::Result::Entered:
        m_showHelpAfterLogin = 0;
        hideLobby();
        break;
    case Seating::Result::Switched:
        m_showHelpAfterLogin = 0;
        break;
    default:
        break;
    }
    m_model.touch();
}

void LobbyWindow::leaveRoom()
{
    using namespace lobbyctl;
    m_model[LeaveRoom].enabled = false;
    m_model[TakeSeat].enabled = false;
    if (TableWindow* table = m_handOver.tableWindow()) {
        // The timer stops first, so no tick runs while the table is torn down.
        table->timers().Timer3.setEnabled(false);
        // Once more when the room did not confirm it: the tick that would send it again stops here.
        if (!table->link().sendOfflineNotice()) table->link().retryOfflineNotice();
        table->record().set(field::Nickname, {});
        table->record().set(field::Balance, {});
        table->record().set(field::PlayerId, {});
        table->state().TableActive = 0;
        // The record is cleared before the table window is unloaded.
        m_handOver.unloadTableWindow();
    }
    m_model[PlayerLine].text.clear();
    m_model[PlayerCardName].text.clear();
    m_model[ForgotPassword].text.clear();
    m_model[IdLine].text.clear();
    m_model[TableListPanel].visible = false;

    restoreRowColours();
    for (int i = 0; i < 12; ++i)
        m_model[row(i)].text.clear();

    m_model[LockBoxTab].picture = "tab/lockbox";
    m_model[LeagueTab].picture = "tab/league";
    m_leagueOpen = false;
    m_lockBoxOpen = false;
    setTabsEnabled(false);
    m_model[SettingsButton].enabled = false;

    // The player returns to room selection: the key list is re-read with no selection, and the
    // room's lobby page is shown.
    m_model[KeyPanel].visible = true;
    refreshKeyList();
    showPage("http://" + m_login.RoomIp + std::string(page::LobbyPage));
}

void LobbyWindow::leaveProgram()
{
    // Both Exit and closing the window reach here; the flag makes a second call return.
    if (m_leaving) return;
    m_leaving = true;
    TableWindow* table = m_handOver.tableWindow();
    if (table) {
        table->timers().Timer3.setEnabled(false);
        table->steps().hand.betting().endTurn();
        // The seat must not outlive the program: a notice the room did not confirm (this one, or one
        // of an earlier leave still waiting) is sent once more before the program ends.
        RoomLink& link = table->link();
        // The notice is sent only when a room key host is set; the retry runs either way.
        if (!link.login().KeyHost.empty()) link.sendOfflineNotice();
        link.retryOfflineNotice();
        table->state().ExitMode = 2;
    }
    m_handOver.unloadTableWindow();
    m_model.visible = false;
    m_model.touch();
    // The program ends only after the table window is unloaded and the lobby is hidden.
    m_handOver.endProgram();
}

bool LobbyWindow::closeRequested()
{
    leaveProgram();
    return true;
}

void LobbyWindow::clickLockBoxTab()
{
    Control& tab = m_model[lobbyctl::LockBoxTab];
    // The click is ignored while the tab is disabled, before a player name is shown, or while the
    // league is open; the two tabs exclude each other.
    if (!tab.enabled || m_model[lobbyctl::PlayerLine].text.empty() || m_leagueOpen) return;
    const bool verified = LockBoxWindow::verified(m_folder);
    tab.picture = "tab/lockbox/lit";
    // An unverified opening leaves the flag false, so the league tab is not blocked.
    m_lockBoxOpen = verified;
    m_model.touch();
    m_handOver.openLockBox(verified);
}

void LobbyWindow::lockBoxClosed()
{
    m_model[lobbyctl::LockBoxTab].picture = "tab/lockbox";
    m_lockBoxOpen = false;
    m_model.touch();
}

void LobbyWindow::leagueClosed()
{
    m_model[lobbyctl::LeagueTab].picture = "tab/league";
    m_leagueOpen = false;
    m_model.touch();
}

void LobbyWindow::clickLeagueTab()
{
    Control& tab = m_model[lobbyctl::LeagueTab];
    if (!tab.enabled || m_model[lobbyctl::PlayerLine].text.empty() || m_lockBoxOpen) return;
    // A second click on the league tab closes it and restores the unlit picture.
    if (m_leagueOpen) {
        m_leagueOpen = false;
        tab.picture = "tab/league";
        m_model.touch();
        m_handOver.closeLeague();
    } else {
        m_leagueOpen = true;
        tab.picture = "tab/league/lit";
        m_model.touch();
        m_handOver.openLeague();
    }
}

void LobbyWindow::clickBackground()
{
    using namespace lobbyctl;
    // Acts only when none of the three panels is showing, so the background is what was clicked.
    if (m_model[LoginPanel].visible || m_model[KeyPanel].visible || m_model[TableListPanel].visible) return;
    TableWindow* table = m_handOver.tableWindow();
    if (!table) return;
    table->state().TableActive = 1;
    m_model[TableListPanel].visible = true;
    table->timers().Timer3.setEnabled(true);
    m_model.touch();
}

void LobbyWindow::setTabsEnabled(bool enabled)
{
    m_model[lobbyctl::LockBoxTab].enabled = enabled;
    m_model[lobbyctl::LeagueTab].enabled = enabled;
}

void LobbyWindow::activated()
{
    // Activating the lobby marks the table window as not at the table.
    if (TableWindow* table = m_handOver.tableWindow()) table->state().AtTable = 0;
}

void LobbyWindow::resized()
{
    // The resize size uses Height, which is smaller than the LoadHeight used at load.
    m_model.place.width = lobbysize::Width;
    m_model.place.height = lobbysize::Height;
    m_model.touch();
}

void LobbyWindow::tellPlayer(const std::string& text, const std::string& title)
{
    m_messages.message(text, title);
}

void LobbyWindow::showLobby()
{
    m_model.visible = true;
    m_model.touch();
}

void LobbyWindow::hideLobby()
{
    m_model.visible = false;
    m_model.touch();
}

bool LobbyWindow::tableListPanelVisible() const
{
    return m_model[lobbyctl::TableListPanel].visible;
}

void LobbyWindow::showTableListPanel()
{
    m_model[lobbyctl::TableListPanel].visible = true;
    m_model.touch();
}

void LobbyWindow::moveLobby(int left, int top)
{
    m_model.place.left = left;
    m_model.place.top = top;
    m_model.touch();
}

void LobbyWindow::showBoard(const LobbyBoard& board)
{
    using namespace lobbyctl;
    m_model[PlayerLine].text = board.nickname;
    m_model[PlayerCardName].text = board.nickname;
    m_model[IdLine].text = board.idLine;
    m_model[RoomTime].text = board.clock;
    m_model[Balance].text = board.balance;
    m_model[Points].text = board.points;
    // The row where the room still holds the player's seat says so, so he sees where to go back.
    TableWindow* table = m_handOver.tableWindow();
    // held is one-based, so a held row of 3 marks TableRow(2); 0 marks no row.
    const int held = table ? Seating::heldSeatRow(*table) : 0;
    for (int i = 0; i < 12; ++i)
        m_model[row(i)].text = board.rows[static_cast<std::size_t>(i)] + (held == i + 1 ? YourSeatMark : "");
    m_model.touch();
}

std::vector<std::string> LobbyWindow::keyNames() const
{
    return m_model[lobbyctl::KeyList].items;
}

void LobbyWindow::refreshKeyList()
{
    Control& list = m_model[lobbyctl::KeyList];
    // Re-listing resets the selection to -1, so an item must be clicked again before Enter or
    // Rename.
    list.items = m_folder.list(std::string(roomkeyfile::Pattern));
    list.value = -1;
    m_model.touch();
}

} // namespace vantor
