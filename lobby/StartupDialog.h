#pragma once

#include "platform/Environment.h"
#include "platform/HttpConnection.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowModel.h"

#include <string>

namespace vantor {

// Where the start-up window hands over: registration for an accepted invitation, or the lobby
// (with the update window loaded behind it) when the invited room is already registered.
class StartupHandover
{
public:
    virtual ~StartupHandover() = default;
    // Origin 0: opened by the start-up window (registration reads the room host from the invite
    // file); 2: opened by the add-a-room window (the room host given here is the one to use).
    virtual void showRegistration(const std::string& roomHost, const std::string& nickname, int origin) = 0;
    virtual void showLobby() = 0;
    virtual void loadUpdateWindow() = 0;
};

// The start-up window `Dialog`: the licence agreement, the room invitation (room server address
// and five-digit room code) and the nickname. Loading it skips straight to the lobby when a room
// key exists and the invite file "TRVXuniverse.txt" names the same room as the registered room
// file "TRVXcurUni.txt". Enter is enabled once the code has five characters and the agreement is
// accepted; it checks the invitation on the start-up connection, and on success rewrites the
// invite file and hands over to registration. A failed check disables Enter and shows
// "Bad Number" until the code is changed.
class StartupDialog final : public WindowEvents
{
public:
    static constexpr const char* InviteFile = "TRVXuniverse.txt";
    static constexpr const char* RegisteredFile = "TRVXcurUni.txt";
    static constexpr const char* ExampleAddress = "203.0.113.25";

    static constexpr const char* AgreementText = "AgreementText";
    static constexpr const char* AcceptCheck = "AcceptCheck";
    static constexpr const char* IpText = "IpText";
    static constexpr const char* HintLabel = "HintLabel";
    static constexpr const char* CodeText = "CodeText";
    static constexpr const char* NicknameText = "NicknameText";
    static constexpr const char* ErrorLabel = "ErrorLabel";
    static constexpr const char* EnterButton = "EnterButton";
    static constexpr const char* ExitButton = "ExitButton";

    StartupDialog(const ProgramFolder& folder, HttpConnection& connection, MessageBoxes& messages,
                  ProgramControl& program, StartupHandover& handover);

    WindowModel& model() { return m_model; }
    const WindowModel& model() const { return m_model; }
    // The room host read from the invite file at load, or written by an accepted invitation.
    const std::string& roomHost() const { return m_roomHost; }

    // Fills the invitation from the invite file and either shows the window or skips it.
    // True when the window is shown.
    bool load();

    void click(const std::string& control) override;
    void changed(const std::string& control) override;
    // The window has no close box: only Exit ends it.
    bool closeRequested() override { return false; }

private:
    void acceptClicked();
    void enterClicked();
    bool enterRuleMet() const;

    const ProgramFolder& m_folder;
    HttpConnection& m_connection;
    MessageBoxes& m_messages;
    ProgramControl& m_program;
    StartupHandover& m_handover;
    WindowModel m_model;
    std::string m_roomHost;
};

} // namespace vantor
