#pragma once

#include "lobby/PersonalSettingsWindow.h"
#include "lobby/RoomNameWindow.h"
#include "lobby/Seating.h"
#include "platform/Environment.h"
#include "platform/HttpConnection.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowModel.h"
#include "table/link/LobbyLink.h"
#include "table/link/LoginValues.h"
#include "view/window/TableWindow.h"

#include <string>
#include <vector>

namespace vantor {

// What the lobby asks of the rest of the program: the table window's life, the side windows it
// opens and the end of the program.
class LobbyHandOver
{
public:
    virtual ~LobbyHandOver() = default;
    // Makes the table window if there is none yet and loads it (hidden, tick idle).
    virtual TableWindow& loadTableWindow() = 0;
    // The loaded table window, or nullptr.
    virtual TableWindow* tableWindow() = 0;
    // Hides the table window and stops its timers; it is loaded again for the next room.
    virtual void unloadTableWindow() = 0;
    virtual void openAddRoom(const std::string& nickname) = 0;
    virtual void openRoomName(const std::string& keyName) = 0;
    virtual void openPersonalSettings() = 0;
    virtual void endProgram() = 0;
};

// The lobby window `Form2` ("Vantor Privately Hosted Poker Room").
//
// Loading reads the first room key (alphabetical) into the login values and fields 1 and 191 to
// 193, shows the room's "/VNlobby/" page, the home avatar and reads the stored password. With
// two or more keys it waits for the player to enter a room; with one (or none) it binds the room
// at once behind the login panel. Binding loads the table window, pulls once, resets the pull
// counters, runs `DataLogIN`, starts the tick and shows the room's "/branding/QXlobby/" page.
//
// The login panel opens when the typed text matches the stored password (a salted hash, checked
// with PasswordFile::matches). Entering a room runs the multi-room check first: a digit 1 to 9 in
// the reply refuses with "Login Violation Select Again"; an empty reply stops silently. The
// twelve table rows are white and light grey, the clicked one C0C0FF; a double-click lists the
// table's seated players. Leaving the room sends the offline notice, unloads the table window
// and clears the player's labels and rows; leaving the program (exit button or the close box)
// stops the tick, sends the offline notice when a room is known and ends the program.
//
// The side windows behind the tabs (lock box, league page), the help window and the avatar
// windows are not part of this program yet: their buttons and tabs light and unlight as the lobby
// rules say and open nothing.
class LobbyWindow final : public WindowEvents,
                          public LobbyLink,
                          public PersonalSettingsHandOver,
                          public RoomKeyListHandOver
{
public:
    LobbyWindow(const ProgramFolder& folder, HttpConnection& lobbyConnection, MessageBoxes& messages,
                LobbyHandOver& handOver);
    LobbyWindow(const LobbyWindow&) = delete;
    LobbyWindow& operator=(const LobbyWindow&) = delete;

    WindowModel& model() { return m_model; }
    const WindowModel& model() const { return m_model; }

    // Loads and shows the lobby; newPlayer comes from a registration that has just completed.
    void load(bool newPlayer = false);
    bool loaded() const { return m_loaded; }

    const LoginValues& login() const { return m_login; }
    int SelectedRow() const { return m_selectedRow; }
    int ShowHelpAfterLogin() const { return m_showHelpAfterLogin; }
    const Seating& seating() const { return m_seating; }
    bool leagueOpen() const { return m_leagueOpen; }

    // Window events.
    void click(const std::string& control) override;
    void doubleClick(const std::string& control) override;
    void itemClick(const std::string& control, int row) override;
    void changed(const std::string& control) override;
    void activated() override;
    void resized() override;
    bool closeRequested() override;

    // The table window's view of the lobby.
    void showLobby() override;
    void hideLobby() override;
    bool lobbyVisible() const override { return m_model.visible; }
    bool tableListPanelVisible() const override;
    void showTableListPanel() override;
    void moveLobby(int left, int top) override;
    void showBoard(const LobbyBoard& board) override;

    // The personal settings window's view of the lobby.
    std::string loginPassword() const override { return m_storedPassword; }
    void setLoginPassword(const std::string& storedLine) override { m_storedPassword = storedLine; }
    void showAvatarSelector() override {}

    // The room name window's view of the key list.
    std::vector<std::string> keyNames() const override;
    void refreshKeyList() override;

private:
    void readKey(const std::string& keyName);
    void writeLoginFields(TableWindow& table);
    void showPage(const std::string& page);
    void bindRoom(bool activeFirst);
    void passwordChanged();
    void enterRoom();
    void selectRow(int index);
    void listSeatedPlayers(int index);
    void takeSeat();
    void leaveRoom();
    void leaveProgram();
    void clickLockBoxTab();
    void clickLeagueTab();
    void clickBackground();
    void setTabsEnabled(bool enabled);
    void restoreRowColours();

    const ProgramFolder& m_folder;
    HttpConnection& m_lobbyConnection;
    MessageBoxes& m_messages;
    LobbyHandOver& m_handOver;
    WindowModel m_model;
    Seating m_seating;
    LoginValues m_login;
    std::string m_storedPassword;
    int m_selectedRow = 0;
    int m_showHelpAfterLogin = 0;
    bool m_leagueOpen = false;
    bool m_lockBoxOpen = false;
    bool m_loaded = false;
    bool m_leaving = false;
};

} // namespace vantor
