#include "lobby/PlayerProgram.h"

#include "lobby/LobbyControls.h"
#include "update/BuiltInUpdateKey.h"

#include <stdexcept>

namespace vantor {

namespace {

// The sound player of a program run without one.
class SilentSoundPlayer final : public SoundPlayer
{
public:
    void play(const std::filesystem::path&) override {}
};

std::unique_ptr<SoundPlayer> silenceUnless(SoundPlayer* sounds)
{
    return sounds ? nullptr : std::make_unique<SilentSoundPlayer>();
}

} // namespace

PlayerProgram::PlayerProgram(std::filesystem::path folder, const ConnectionFactory& makeConnection,
                             MessageBoxes& messages, ProgramControl& program, SoundPlayer* sounds)
    : m_folder(std::move(folder)), m_messages(messages), m_program(program), m_silence(silenceUnless(sounds)),
      m_sounds(sounds ? *sounds : *m_silence), m_settings(ProgramSettings::load(m_folder))
{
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
    m_personalSettings = std::make_unique<PersonalSettingsWindow>(m_folder, m_messages, *m_lobby);
    m_roomName = std::make_unique<RoomNameWindow>(m_folder, m_messages, *m_lobby);
    m_changePassword = std::make_unique<ChangePasswordWindow>(m_folder, m_messages);
    m_update = std::make_unique<UpdateWindow>(m_folder, connection(ConnectionName::Update), m_program, *this,
                                              builtInUpdateKey(), m_settings.updateServer());
}

PlayerProgram::~PlayerProgram() = default;

HttpConnection& PlayerProgram::connection(ConnectionName name)
{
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
    if (m_update->loaded()) models.push_back(&m_update->model());
    if (m_table) models.push_back(&m_table->form());
    return models;
}

std::string PlayerProgram::ownerOf(const std::string& window) const
{
    if (window == "Form7" || window == "Form13" || window == "Form5" || window == "Form4") return "Form2";
    return {};
}

void PlayerProgram::showRegistration(const std::string& roomHost, const std::string& nickname, int origin)
{
    m_registration->load(RegistrationStart{origin, roomHost, nickname});
}

void PlayerProgram::addPullFailure()
{
    if (TableWindow* table = tableWindow()) {
        table->link().setPullFailCount(table->link().PullFailCount() + 1);
        return;
    }
    ++m_pending.pullFailures;
}

void PlayerProgram::showLobbyAsNewPlayer()
{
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
        m_table->attachLobby(m_lobby.get());
    }
    m_table->load();
    m_tableLoaded = true;
    return *m_table;
}

void PlayerProgram::unloadTableWindow()
{
    if (!m_table) return;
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
