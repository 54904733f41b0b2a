#pragma once

#include "lobby/AddRoomWindow.h"
#include "lobby/ProgramSettings.h"
#include "lobby/RegistrationWindow.h"
#include "lobby/StartupDialog.h"
#include "platform/Environment.h"
#include "platform/HttpConnection.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowModel.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

// The named transfer connections of the player program; each window talks to the room server
// on its own.
enum class ConnectionName
{
    Startup,      // the start-up window's gate check
    Lobby,        // seated players, multi-room check, add-a-room gate check, invitation mail
    Registration, // the registration window's requests
    TablePull,    // pulls, room overview, offline notices, avatar downloads
    TablePush,    // pushes
};

// The composition root of the player program: it owns the program folder, the named connections
// (made by an injected factory: CurlConnection in the program, fakes in tests), the windows and
// their logic, and wires the windows' hand-overs to each other. Each window's behaviour lives in
// its own class; this class only decides which window follows which.
//
// The lobby (`Form2`), the table window (`Form1`) and the update window are not part of this
// program yet: the hand-overs that would show them record the request in `pending()`, which is
// where those windows are to be wired in.
class PlayerProgram final : public StartupHandover, public AddRoomHandover, public RegistrationHandOver
{
public:
    using ConnectionFactory = std::function<std::unique_ptr<HttpConnection>(ConnectionName)>;

    // What the windows asked for that no window of this program answers yet.
    struct Pending
    {
        bool lobbyShown = false;
        bool newPlayer = false; // the lobby's new-player flag, set by a completed registration
        int pullFailures = 0;   // for the room link's PullFailCount
        bool lobbyHidden = false;
        bool leaveRoomEnabled = false;
        bool updateWindowLoaded = false;
    };

    PlayerProgram(std::filesystem::path folder, const ConnectionFactory& makeConnection,
                  MessageBoxes& messages, ProgramControl& program);
    ~PlayerProgram() override;
    PlayerProgram(const PlayerProgram&) = delete;
    PlayerProgram& operator=(const PlayerProgram&) = delete;

    // Loads the start-up window, which either shows itself or hands over to the lobby.
    void start();
    // The lobby's add-room button: opens the add-a-room window over the lobby.
    void openAddRoom(const std::string& lobbyNickname);

    const ProgramFolder& folder() const { return m_folder; }
    HttpConnection& connection(ConnectionName name);
    MessageBoxes& messages() { return m_messages; }
    ProgramControl& programControl() { return m_program; }
    StartupDialog& startupDialog() { return *m_startup; }
    AddRoomWindow& addRoomWindow() { return *m_addRoom; }
    RegistrationWindow& registrationWindow() { return *m_registration; }
    const ProgramSettings& settings() const { return m_settings; }
    const Pending& pending() const { return m_pending; }

    // Every window model that exists now, for the renderer.
    std::vector<WindowModel*> windows();
    // The window a window opens centred over ("" = the screen).
    std::string ownerOf(const std::string& window) const;

    // Hand-overs of the start-up and add-a-room windows.
    void showRegistration(const std::string& roomHost, const std::string& nickname, int origin) override;
    void showLobby() override;
    void loadUpdateWindow() override;
    void enableLeaveRoom() override;
    void hideLobby() override;
    // Hand-overs of the registration window.
    void addPullFailure() override;
    void showLobbyAsNewPlayer() override;

private:
    ProgramFolder m_folder;
    MessageBoxes& m_messages;
    ProgramControl& m_program;
    ProgramSettings m_settings;
    std::array<std::unique_ptr<HttpConnection>, 5> m_connections;
    std::unique_ptr<StartupDialog> m_startup;
    std::unique_ptr<AddRoomWindow> m_addRoom;
    std::unique_ptr<RegistrationWindow> m_registration;
    Pending m_pending;
};

} // namespace vantor
