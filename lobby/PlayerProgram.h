#pragma once

#include "lobby/AddRoomWindow.h"
#include "lobby/ChangePasswordWindow.h"
#include "lobby/LobbyWindow.h"
#include "lobby/PersonalSettingsWindow.h"
#include "lobby/ProgramSettings.h"
#include "lobby/RegistrationWindow.h"
#include "lobby/RoomNameWindow.h"
#include "lobby/StartupDialog.h"
#include "platform/BackgroundDownload.h"
#include "platform/Environment.h"
#include "platform/HttpConnection.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowModel.h"
#include "services/AvatarPromotion.h"
#include "services/AvatarSelector.h"
#include "services/FileChooser.h"
#include "services/InfoWindows.h"
#include "services/InviteFriend.h"
#include "services/LockBoxWindow.h"
#include "services/PictureConverter.h"
#include "services/ServiceSettings.h"
#include "update/UpdateWindow.h"
#include "view/window/TableWindow.h"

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
// (made by an injected factory: CurlConnection in the program, fakes in tests), the sound player,
// the windows and their logic, and wires the windows' hand-overs to each other. Each window's
// behaviour lives in its own class; this class only decides which window follows which.
//
// The path of a player: the start-up window (`Dialog`) takes the invitation and opens the
// registration (`Form12`), whose password page leads to the lobby (`Form2`); a registered player
// goes straight to the lobby. The lobby loads the table window (`Form1`), made once and kept for
// the life of the program (unloading hides it and stops its timers), binds a room and seats the
// player; the table window's leave flows show the lobby again. The lobby opens the add-a-room
// (`Form7`), room name (`Form5`) and personal settings (`Form13`) windows over itself. When the
// start-up window goes straight to the lobby it loads the update window (`Form17`), which checks the
// maker's web server named by the settings and either closes again or hides the lobby and updates.
//
// The side windows (lock box `Form11`, avatar selector `Form14` and promotion `Form3`, help
// `Form53`, league `Form15`, about `frmAbout`) and the table window's invite panel are made here
// with the maker's link of the settings; the lobby's tabs and buttons open
// them, and each has an open function of its own (openHelp, openAvatarWindow, openInviteFriend,
// openAbout, openPersonalSettings) so that a menu item or toolbar button of the table window opens
// one with a single call.
class PlayerProgram final : public StartupHandover,
                            public AddRoomHandover,
                            public RegistrationHandOver,
                            public LobbyHandOver,
                            public UpdateHandover,
                            public LockBoxHandOver,
                            public AvatarHandOver,
                            public TableSideWindows
{
public:
    using ConnectionFactory = std::function<std::unique_ptr<HttpConnection>(ConnectionName)>;

    // What the windows asked for that no window of this program answers yet.
    struct Pending
    {
        int pullFailures = 0; // short registration replies, before a room link exists
    };

    // sounds may be null: the program then plays no sounds; files may be null: the avatar
    // selector's file dialog then chooses nothing; pictures may be null: avatars then go only as
    // JPEG files that fit as they are (PlainJpegPictures); updates (the update window's background
    // download from the maker's web server) may be null: the update check then finds nothing.
    PlayerProgram(std::filesystem::path folder, const ConnectionFactory& makeConnection,
                  MessageBoxes& messages, ProgramControl& program, SoundPlayer* sounds = nullptr,
                  FileChooser* files = nullptr, PictureConverter* pictures = nullptr,
                  BackgroundDownload* updates = nullptr);
    ~PlayerProgram() override;
    PlayerProgram(const PlayerProgram&) = delete;
    PlayerProgram& operator=(const PlayerProgram&) = delete;

    // The desktop's browser that the table window's "&Contact Support" starts; none: it does nothing.
    void setDesktopBrowser(DesktopBrowser* browser) { m_browser = browser; }

    // Loads the start-up window, which either shows itself or hands over to the lobby.
    void start();
    // The lobby's add-room button: opens the add-a-room window over the lobby.
    void openAddRoom(const std::string& lobbyNickname) override;

    const ProgramFolder& folder() const { return m_folder; }
    HttpConnection& connection(ConnectionName name);
    MessageBoxes& messages() { return m_messages; }
    ProgramControl& programControl() { return m_program; }
    StartupDialog& startupDialog() { return *m_startup; }
    AddRoomWindow& addRoomWindow() { return *m_addRoom; }
    RegistrationWindow& registrationWindow() { return *m_registration; }
    LobbyWindow& lobbyWindow() { return *m_lobby; }
    PersonalSettingsWindow& personalSettingsWindow() { return *m_personalSettings; }
    RoomNameWindow& roomNameWindow() { return *m_roomName; }
    ChangePasswordWindow& changePasswordWindow() { return *m_changePassword; }
    UpdateWindow& updateWindow() { return *m_update; }
    LockBoxWindow& lockBoxWindow() { return *m_lockBox; }
    AvatarSelector& avatarSelector() { return *m_avatars; }
    AvatarPromotion& avatarPromotion() { return m_promotion; }
    HelpWindow& helpWindow() { return m_help; }
    LeagueWindow& leagueWindow() { return m_league; }
    AboutWindow& aboutWindow() { return m_about; }
    // The invite panel of the table window, once the table window exists.
    InviteFriend* inviteFriend() { return m_invite.get(); }
    const MakerLink& makerLink() const { return m_maker; }
    // The table window while it is loaded, else nullptr.
    TableWindow* tableWindow() override { return m_tableLoaded ? m_table.get() : nullptr; }
    const ProgramSettings& settings() const { return m_settings; }
    const Pending& pending() const { return m_pending; }

    // Every window model that exists now, for the renderer: the one list of the program's
    // windows. Once the lobby has loaded the table window, it brings the network fault window
    // (`Form9`) and the hand history window (`Form10`) with it.
    std::vector<WindowModel*> windows();
    // The window a window opens centred over ("" = the screen).
    std::string ownerOf(const std::string& window) const;

    // Hand-overs of the start-up and add-a-room windows.
    void showRegistration(const std::string& roomHost, const std::string& nickname, int origin) override;
    void showLobby() override;
    void loadUpdateWindow() override;
    void enableLeaveRoom() override;
    void hideLobby() override;
    bool atTable() const override { return visibleTableWindow().has_value(); }
    // Hand-overs of the registration window.
    void addPullFailure() override;
    void showLobbyAsNewPlayer() override;
    // Hand-overs of the lobby.
    TableWindow& loadTableWindow() override;
    void unloadTableWindow() override;
    void openRoomName(const std::string& keyName) override;
    void openPersonalSettings() override;
    void endProgram() override;
    void openLockBox(bool verified) override;
    void openLeague() override;
    void closeLeague() override;
    // The help window: centred over the table window while it is shown, else over the lobby.
    void openHelp() override;
    // The avatar promotion (promotion true) or the avatar selector.
    void openAvatarWindow(bool promotion) override;
    // Shows the table window's invite panel; nothing before the table window exists.
    void openInviteFriend();
    // The windows that the table window's menus and toolbar open.
    void openAvatars() override;
    void openInvite() override;
    void openUserManual(int left, int top) override;
    void openAbout() override;

    // Hand-over of the lock box.
    void lockBoxClosed() override;
    // Hand-overs of the avatar selector.
    std::string playerId() const override;
    std::string roomIp() const override;
    std::string uploadLoginUrl() const override;
    std::optional<Twips> visibleTableWindow() const override;
    Twips lobbyPlace() const override;
    std::string lobbyPicture() const override;
    void showOwnAvatar(const std::string& picture) override;

private:
    ProgramFolder m_folder;
    MessageBoxes& m_messages;
    ProgramControl& m_program;
    DesktopBrowser* m_browser = nullptr;
    std::unique_ptr<SoundPlayer> m_silence;
    SoundPlayer& m_sounds;
    ProgramSettings m_settings;
    MakerLink m_maker;
    std::unique_ptr<FileChooser> m_noFiles;
    FileChooser& m_files;
    std::unique_ptr<PictureConverter> m_plainPictures;
    PictureConverter& m_pictures;
    std::unique_ptr<BackgroundDownload> m_noDownloads;
    BackgroundDownload& m_updates;
    SystemClock m_clock;
    SystemSecretSource m_secrets;
    std::array<std::unique_ptr<HttpConnection>, 5> m_connections;
    std::unique_ptr<StartupDialog> m_startup;
    std::unique_ptr<AddRoomWindow> m_addRoom;
    std::unique_ptr<RegistrationWindow> m_registration;
    std::unique_ptr<LobbyWindow> m_lobby;
    std::unique_ptr<PersonalSettingsWindow> m_personalSettings;
    std::unique_ptr<RoomNameWindow> m_roomName;
    std::unique_ptr<ChangePasswordWindow> m_changePassword;
    std::unique_ptr<UpdateWindow> m_update;
    std::unique_ptr<LockBoxWindow> m_lockBox;
    std::unique_ptr<AvatarSelector> m_avatars;
    AvatarPromotion m_promotion;
    HelpWindow m_help;
    LeagueWindow m_league;
    AboutWindow m_about;
    std::unique_ptr<InviteFriend> m_invite;
    std::unique_ptr<TableWindow> m_table;
    bool m_tableLoaded = false;
    Pending m_pending;
};

} // namespace vantor
