#include "lobby/PlayerProgram.h"

#include <stdexcept>

namespace vantor {

PlayerProgram::PlayerProgram(std::filesystem::path folder, const ConnectionFactory& makeConnection,
                             MessageBoxes& messages, ProgramControl& program)
    : m_folder(std::move(folder)), m_messages(messages), m_program(program),
      m_settings(ProgramSettings::load(m_folder))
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
    return {&m_startup->model(), &m_addRoom->model(), &m_registration->model()};
}

std::string PlayerProgram::ownerOf(const std::string& window) const
{
    if (window == "Form7") return "Form2";
    return {};
}

void PlayerProgram::showRegistration(const std::string& roomHost, const std::string& nickname, int origin)
{
    m_registration->load(RegistrationStart{origin, roomHost, nickname});
}

// The windows the hand-overs below lead to are wired in here as they join the program.
void PlayerProgram::addPullFailure()
{
    ++m_pending.pullFailures;
}

void PlayerProgram::showLobbyAsNewPlayer()
{
    m_pending.newPlayer = true;
    showLobby();
}

void PlayerProgram::showLobby()
{
    m_pending.lobbyShown = true;
    m_pending.lobbyHidden = false;
}

void PlayerProgram::loadUpdateWindow()
{
    m_pending.updateWindowLoaded = true;
}

void PlayerProgram::enableLeaveRoom()
{
    m_pending.leaveRoomEnabled = true;
}

void PlayerProgram::hideLobby()
{
    m_pending.lobbyHidden = true;
    m_pending.lobbyShown = false;
}

} // namespace vantor
