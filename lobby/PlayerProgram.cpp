/*
 * Owns every window of the player program, one HTTP connection per connection name and the
 * program-wide settings, and wires the windows to each other with itself as their hand-over. The
 * constructor creates the connections and then the windows in dependency order: the lobby comes
 * before the settings and room name windows that report to it. The table window is made lazily by
 * loadTableWindow and kept afterwards; unloading only hides it and stops its timers. When the
 * caller passes null for sounds, files, pictures or downloads, local implementations are used
 * instead: they play nothing, choose no file, convert plainly or fail every download. windows()
 * gathers the models that exist at the moment.
 */
#include "lobby/PlayerProgram.h"

#include "lobby/LobbyControls.h"
#include "protocol/MakerPages.h"
#include "services/MakerRequests.h"
#include "table/link/RoomUrls.h"
#include "update/BuiltInUpdateKey.h"
#include "view/SeatDisplayControls.h"

#include <stdexcept>

namespace vantor {

namespace {

// The sound player of a program run without one.
class SilentSoundPlayer final : public SoundPlayer
{
public:
    void play(const std::filesystem::path&) override {}
};

// Returns a silent player only when none was given; the constructor then binds m_sounds to
// whichever object exists.
std::unique_ptr<SoundPlayer> silenceUnless(SoundPlayer* sounds)
{
    return sounds ? nullptr : std::make_unique<SilentSoundPlayer>();
}

// The file dialog of a program run without one: the player never chooses a file.
class NoFileChooser final : public FileChooser
{
public:
    std::string chooseFile(const std::filesystem::path&, const std::string&) override { return {}; }
};

std::unique_ptr<FileChooser> noFilesUnless(FileChooser* files)
{
    return files ? nullptr : std::make_unique<NoFileChooser>();
}

// Same pattern: PlainJpegPictures is used when the caller gives no converter.
std::unique_ptr<PictureConverter> plainUnless(PictureConverter* pictures)
{
    return pictures ? nullptr : std::make_unique<PlainJpegPictures>();
}

// The update download of a program run without one: every download fails at once.
class NoDownloads final : public BackgroundDownload
{
public:
    void start(const DownloadRequest&) override
    {
        // The failure is set inside start itself, so the first status() poll already reports
        // Failed with this error text.
        m_status.state = DownloadState::Failed;
        m_status.error = "this program has no way to download";
    }
    DownloadStatus status() const override { return m_status; }
    std::vector<unsigned char> takeBody() override { return {}; }
    void cancel() override {}

private:
    DownloadStatus m_status;
};

std::unique_ptr<BackgroundDownload> noDownloadsUnless(BackgroundDownload* updates)
{
    return updates ? nullptr : std::make_unique<NoDownloads>();
}

} // namespace

PlayerProgram::PlayerProgram(std::filesystem::path folder, const ConnectionFactory& makeConnection,
                             MessageBoxes& messages, ProgramControl& program, SoundPlayer* sounds,
                             FileChooser* files, PictureConverter* pictures, BackgroundDownload* updates)
    : m_folder(std::move(folder)), m_messages(messages), m_program(program), m_silence(silenceUnless(sounds)),
      m_sounds(sounds ? *sounds : *m_silence), m_settings(ProgramSettings::load(m_folder)),
      m_maker(m_settings.makerLink()), m_noFiles(noFilesUnless(files)), m_files(files ? *files : *m_noFiles),
      m_plainPictures(plainUnless(pictures)), m_pictures(pictures ? *pictures : *m_plainPictures),
      m_noDownloads(noDownloadsUnless(updates)), m_updates(updates ? *updates : *m_noDownloads), m_about(m_folder)
{
    // Connections are indexed by the numeric value of ConnectionName, one per slot of
    // m_connections; a factory that returns null aborts construction with invalid_argument.
    for (std::size_t i = 0; i < m_connections.size(); ++i) {
        m_connections[i] = makeConnection(static_cast<ConnectionName>(i));
        if (!m_connections[i]) throw std::invalid_argument("connection factory gave no connection");
    }
    m_startup = std::make_unique<StartupDialog>(m_folder, connection(ConnectionName::Startup), m_messages,
                                                m_program, *this);
    m_addRoom = std::make_unique<AddRoomWindow>(m_folder, connection(ConnectionName::Lobby), *this);
    m_registration = std::make_unique<RegistrationWindow>(m_folder, connection(ConnectionName::Registration),
                                                          m_messages, m_program, m_settings, *this);
    m_lobby = std::make_unique<LobbyWindow>(m_folder, connection(ConnectionName::Lobby), m_messages, *this);
    // The settings and room name windows take the lobby as their hand-over, so m_lobby must exist
    // before them.
    m_personalSettings = std::make_unique<PersonalSettingsWindow>(m_folder, m_messages, *m_lobby);
    m_personalSettings->onFaceUpChanged([this](bool faceUp) {
        // Before the first table load there is no table to tell; loadTableWindow applies the
        // current choice itself whenever it loads one.
        if (m_table) m_table->setCardsFaceUp(faceUp);
    });
    m_roomName = std::make_unique<RoomNameWindow>(m_folder, m_messages, *m_lobby);
    m_changePassword = std::make_unique<ChangePasswordWindow>(m_folder, m_messages);
    m_update = std::make_unique<UpdateWindow>(m_folder, m_updates, m_program, *this, builtInUpdateKey(),
                                              m_settings.updateServer());
    m_lockBox = std::make_unique<LockBoxWindow>(m_folder, connection(ConnectionName::Lobby), m_maker, *this,
                                                m_clock, m_secrets);
    m_avatars = std::make_unique<AvatarSelector>(m_folder, connection(ConnectionName::Lobby), m_files,
                                                 m_pictures, *this);
    // The selector's help request opens the promotion window, and the promotion's picture opens
    // the selector, both through openAvatarWindow.
    m_avatars->onNeedHelp = [this] { openAvatarWindow(true); };
    m_promotion.onPicture = [this] { openAvatarWindow(false); };
    m_league.onClosed = [this] { m_lobby->leagueClosed(); };
}

PlayerProgram::~PlayerProgram() = default;

HttpConnection& PlayerProgram::connection(ConnectionName name)
{
    // There is no range check here; this relies on the constructor having filled the slot for
    // every name.
    return *m_connections[static_cast<std::size_t>(name)];
}

void PlayerProgram::start()
{
    m_startup->load();
}

void PlayerProgram::openAddRoom(const std::string& lobbyNickname)
{
    m_addRoom->load(lobbyNickname);
}

std::vector<WindowModel*> PlayerProgram::windows()
{
    std::vector<WindowModel*> models{
        &m_startup->model(),          &m_addRoom->model(),  &m_registration->model(),  &m_lobby->model(),
        &m_personalSettings->model(), &m_roomName->model(), &m_changePassword->model()};
    // The update window joins the list only once it is loaded. The table's three windows join once
    // a table window has ever been made, even while it is unloaded and hidden.
    if (m_update->loaded()) models.push_back(&m_update->model());
    if (m_table) {
        models.push_back(&m_table->form());
        models.push_back(&m_table->faultWindow().model());
        models.push_back(&m_table->historyWindow().window());
    }
    for (WindowModel* side : {&m_lockBox->model(), &m_avatars->model(), &m_promotion.model(), &m_help.model(),
                              &m_league.model(), &m_about.model()})
        models.push_back(side);
    return models;
}

std::string PlayerProgram::ownerOf(const std::string& window) const
{
    // These four windows are owned by the lobby, Form2; every other window has no owner and gets
    // empty text.
    if (window == "Form7" || window == "Form13" || window == "Form5" || window == "Form4") return "Form2";
    return {};
}

void PlayerProgram::openLockBox(bool verified)
{
    const WindowModel& lobby = m_lobby->model();
    LockBoxValues values;
    // Filled from the lobby's labels and login values as they read at the moment the lock box
    // opens.
    values.nickname = lobby[lobbyctl::PlayerCardName].text;
    values.lobbyHost = m_lobby->login().LobbyHost;
    values.idLabel = lobby[lobbyctl::IdLine].text;
    values.balanceLabel = lobby[lobbyctl::Balance].text;
    m_lockBox->open(values, lobby.place, verified);
}

void PlayerProgram::lockBoxClosed()
{
    m_lobby->lockBoxClosed();
}

void PlayerProgram::openLeague()
{
    m_league.open(m_lobby->model().place, makerrequest::leaguePageUrl(m_maker));
}

void PlayerProgram::closeLeague()
{
    if (m_league.model().visible) m_league.close();
}

void PlayerProgram::openHelp()
{
    // Help is centred over the table window while it is visible, else over the lobby.
    const Twips over = visibleTableWindow().value_or(m_lobby->model().place);
    m_help.openCentred(over, m_lobby->login().RoomIp);
}

void PlayerProgram::openAvatarWindow(bool promotion)
{
    if (promotion) {
        m_promotion.open(m_lobby->model().place);
        return;
    }
    m_avatars->open();
}

void PlayerProgram::openInviteFriend()
{
    // The invite window exists only after the first table load, so before that this does nothing.
    if (m_invite) m_invite->show();
}

void PlayerProgram::openAvatars()
{
    openAvatarWindow(false);
}

void PlayerProgram::openInvite()
{
    openInviteFriend();
}

void PlayerProgram::openUserManual(int left, int top)
{
    m_help.openAt(left, top, m_lobby->login().RoomIp);
}

void PlayerProgram::openAbout()
{
    m_about.open();
}

std::string PlayerProgram::playerId() const
{
    return m_lobby->login().PlayerId;
}

std::string PlayerProgram::roomIp() const
{
    return m_lobby->login().RoomIp;
}

std::string PlayerProgram::uploadLoginUrl() const
{
    const LoginValues& login = m_lobby->login();
    // Empty text when either the player id or the key host is still empty.
    return login.PlayerId.empty() || login.KeyHost.empty() ? std::string()
                                                           : roomurls::avatarUploadLogin(login);
}

std::optional<Twips> PlayerProgram::visibleTableWindow() const
{
    // m_tableLoaded is tested first; it becomes true only after loadTableWindow has made m_table,
    // so m_table is only dereferenced once it exists.
    if (!m_tableLoaded || !m_table->form().visible) return std::nullopt;
    return m_table->form().place;
}

Twips PlayerProgram::lobbyPlace() const
{
    return m_lobby->model().place;
}

std::string PlayerProgram::lobbyPicture() const
{
    return m_lobby->model()[lobbyctl::PlayerPicture].picture;
}

void PlayerProgram::showOwnAvatar(const std::string& picture)
{
    WindowModel& lobby = m_lobby->model();
    lobby[lobbyctl::PlayerPicture].picture = picture;
    lobby.touch();
    // The own seat is always drawn at display position 4; its face shows the new picture at once,
    // until the next face pass brings the copy the room serves.
    if (m_tableLoaded && m_table->record().ownSeat() != 0) {
        Control& face = m_table->form()[seatctl::at(seatctl::Faces, 4)];
        face.picture = picture;
        face.visible = true;
        m_table->form().touch();
    }
}

void PlayerProgram::showRegistration(const std::string& roomHost, const std::string& nickname, int origin)
{
    m_registration->load(RegistrationStart{origin, roomHost, nickname});
}

void PlayerProgram::addPullFailure()
{
    if (TableWindow* table = tableWindow()) {
        // With a table window loaded, the failure is counted on its link; otherwise it waits in
        // m_pending.pullFailures.
        table->link().setPullFailCount(table->link().PullFailCount() + 1);
        return;
    }
    ++m_pending.pullFailures;
}

void PlayerProgram::showLobbyAsNewPlayer()
{
    // The lobby loads only once and later calls just show it, so the newPlayer flag counts only
    // when this call is the first.
    if (m_lobby->loaded()) {
        m_lobby->showLobby();
        return;
    }
    m_lobby->load(true);
}

void PlayerProgram::showLobby()
{
    if (m_lobby->loaded()) {
        m_lobby->showLobby();
        return;
    }
    m_lobby->load(false);
}

void PlayerProgram::loadUpdateWindow()
{
    m_update->load();
}

void PlayerProgram::enableLeaveRoom()
{
    m_lobby->model()[lobbyctl::LeaveRoom].enabled = true;
    m_lobby->model().touch();
}

void PlayerProgram::hideLobby()
{
    m_lobby->hideLobby();
}

TableWindow& PlayerProgram::loadTableWindow()
{
    if (!m_table) {
        m_table = std::make_unique<TableWindow>(connection(ConnectionName::TablePull),
                                                connection(ConnectionName::TablePush),
                                                connection(ConnectionName::Lobby), m_sounds, m_folder);
        // Built once: the table, its invite window, side controls and support address survive
        // unloading and are reused on every later load.
        m_table->attachLobby(m_lobby.get());
        // The invitation names the room of the table the player sits at (a row of a following room
        // seats him in that room), not the lobby's room.
        m_invite = std::make_unique<InviteFriend>(m_table->form(), connection(ConnectionName::Lobby), m_maker,
                                                  [this] { return m_table->link().login().KeyHost; });
        m_table->setSideControls([this](const std::string& control) { return m_invite->click(control); });
        m_table->menus().attachSideWindows(this);
        // "&Contact Support" opens the support site named in the settings, else the maker's.
        const std::string support = m_settings.supportAddress();
        // With no support address in the settings, the maker's address is joined with the support
        // page path.
        m_table->menus().setSupportAddress(support.empty() ? m_maker.address + std::string(makerpage::Support)
                                                           : support);
    }
    // These steps run on every load, so each time the browser is reattached and the face-up choice
    // is reread from the settings window.
    m_table->menus().attachBrowser(m_browser);
    m_table->load();
    m_table->setCardsFaceUp(m_personalSettings->cardsFaceUp());
    m_tableLoaded = true;
    return *m_table;
}

void PlayerProgram::unloadTableWindow()
{
    if (!m_table) return;
    // The five named timers are switched off and the table is marked inactive before hiding, so
    // none of these timers runs while the table is hidden. m_table itself is kept for the next
    // load.
    TableTimers& timers = m_table->timers();
    for (Timer* timer :
         {&timers.Timer3, &timers.Timer6, &timers.DealTimer, &timers.BetClockTimer, &timers.ShowdownTimer})
        timer->setEnabled(false);
    m_table->state().TableActive = 0;
    m_table->form().visible = false;
    m_table->form().touch();
    m_tableLoaded = false;
}

void PlayerProgram::openRoomName(const std::string& keyName)
{
    m_roomName->load(keyName);
}

void PlayerProgram::openPersonalSettings()
{
    m_personalSettings->show();
}

void PlayerProgram::endProgram()
{
    m_program.quit();
}

} // namespace vantor
