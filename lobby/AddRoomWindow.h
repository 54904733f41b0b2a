#pragma once

#include "platform/HttpConnection.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowModel.h"

#include <string>

namespace vantor {

// Where the add-a-room window hands over: the lobby's leave-room button, registration of the new
// room key (origin 2, the room host held in memory) and hiding the lobby while registration runs.
class AddRoomHandover
{
public:
    virtual ~AddRoomHandover() = default;
    virtual void enableLeaveRoom() = 0;
    virtual void showRegistration(const std::string& roomHost, const std::string& nickname, int origin) = 0;
    virtual void hideLobby() = 0;
};

// The add-a-room window `Form7` ("ADD A ROOM"), opened from the lobby to get a key for a further
// room: nickname, room server address and five-digit code, filled from the invite file. Enter
// checks the invitation on the lobby connection; a failed check shows "Invalid Room" and disables
// Enter until the code changes; a valid one hands the room host to registration. The invite file
// is only read here, never written.
class AddRoomWindow final : public WindowEvents
{
public:
    static constexpr const char* NicknameText = "NicknameText";
    static constexpr const char* IpText = "IpText";
    static constexpr const char* CodeText = "CodeText";
    static constexpr const char* ExampleLabel = "ExampleLabel";
    static constexpr const char* HintLabel = "HintLabel";
    static constexpr const char* ErrorLabel = "ErrorLabel";
    static constexpr const char* EnterButton = "EnterButton";
    static constexpr int RegistrationOrigin = 2;

    AddRoomWindow(const ProgramFolder& folder, HttpConnection& lobbyConnection, AddRoomHandover& handover);

    WindowModel& model() { return m_model; }
    const WindowModel& model() const { return m_model; }
    // The room host of the last accepted check.
    const std::string& roomHost() const { return m_roomHost; }

    // Opens the window over the lobby with the lobby's nickname and the invited room.
    void load(const std::string& lobbyNickname);

    void click(const std::string& control) override;
    void changed(const std::string& control) override;

private:
    void enterClicked();

    const ProgramFolder& m_folder;
    HttpConnection& m_connection;
    AddRoomHandover& m_handover;
    WindowModel m_model;
    std::string m_roomHost;
};

} // namespace vantor
