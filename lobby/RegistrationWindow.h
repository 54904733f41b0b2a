#pragma once

#include "lobby/ProgramSettings.h"
#include "lobby/RoomKeyFile.h"
#include "platform/Environment.h"
#include "platform/HttpConnection.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowModel.h"

#include <optional>
#include <string>

namespace vantor {

// What opens the registration window hands to it.
struct RegistrationStart
{
    // 0 when the start-up window opens registration (the room host is then read from
    // "TRVXuniverse.txt"); non-zero when the add-a-room window does (its room host is used).
    int origin = 0;
    std::string roomHost;
    std::string nickname;
};

// What the registration window hands over to the rest of the program.
class RegistrationHandOver
{
public:
    virtual ~RegistrationHandOver() = default;
    // Adds 1 to the room link's PullFailCount: the registration number reply was too short.
    virtual void addPullFailure() = 0;
    // Sets the lobby's new-player flag to 1 and shows the lobby; the registration window closes.
    virtual void showLobbyAsNewPlayer() = 0;
};

// The account registration window `Form12` ("Program Registration and Security").
//
// Loading it runs the registration: the room server gives a new player id (the number page is
// asked up to four times; every empty reply shows "Web Server Not Found Check the Connection",
// and the fourth ends the program), the id is registered in the room and its three following
// rooms (an empty reply shows "Web Server ERROR Check the Connection" and ends the program, no
// key file written), and a new room key file is written ("TRVXcurUni.txt" too when the start-up
// window opened registration). A number reply shorter than 20 characters, or one that names no
// id, counts as a failed pull and writes nothing. The player only sees the password page: two
// password boxes, the permission check box (the continue button is enabled once it has been
// clicked) and continue, which writes "VantorLOC.pass" and shows the lobby with the new-player
// flag set when both passwords are given, equal and the box is ticked.
class RegistrationWindow final : public WindowEvents
{
public:
    enum class Outcome
    {
        NotRun,
        Registered,     // key file written
        NoAccount,      // the number reply was too short or held no id; nothing written
        NumberFailed,   // the number page never answered; the program ends
        RegisterFailed, // a registration request failed; the program ends
        KeyNotWritten,  // registered on the server, but the key file could not be written
    };

    RegistrationWindow(const ProgramFolder& folder, HttpConnection& connection, MessageBoxes& messages,
                       ProgramControl& program, const ProgramSettings& settings,
                       RegistrationHandOver& handOver);
    RegistrationWindow(const RegistrationWindow&) = delete;
    RegistrationWindow& operator=(const RegistrationWindow&) = delete;

    WindowModel& model() { return m_model; }
    const WindowModel& model() const { return m_model; }

    // Shows the window centred on the screen and runs the registration.
    void load(const RegistrationStart& start);

    void click(const std::string& control) override;

    const std::string& roomHost() const { return m_roomHost; }
    int origin() const { return m_origin; }
    const std::string& playerId() const { return m_playerId; }
    Outcome outcome() const { return m_outcome; }
    // The name of the key file written by the registration, if any.
    const std::optional<std::string>& keyFileName() const { return m_keyFileName; }

private:
    void buildControls();
    void runRegistration(const std::string& nickname);
    bool requestPlayerId();
    bool registerInRooms(const std::string& nickname);
    void continueClicked();

    const ProgramFolder& m_folder;
    HttpConnection& m_connection;
    MessageBoxes& m_messages;
    ProgramControl& m_program;
    const ProgramSettings& m_settings;
    RegistrationHandOver& m_handOver;
    WindowModel m_model;

    int m_origin = 0;
    std::string m_roomHost;
    std::string m_playerId;
    Outcome m_outcome = Outcome::NotRun;
    std::optional<std::string> m_keyFileName;
};

} // namespace vantor
