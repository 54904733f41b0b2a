#pragma once

#include "support/TempFolder.h"

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vantor::test {

// The credentials of a player registered through the real registration pages.
struct RegisteredPlayer
{
    std::string id;
    std::string pn;
    std::string pp;
};

struct AdminOutput
{
    int exitCode = -1;
    std::string output; // standard output and error together
};

// Runs a program (arguments[0], an absolute path) with the arguments and waits for it; its standard
// output and error together.
AdminOutput runProgram(const std::vector<std::string>& arguments);

// Registers a new player as RoomServer::registerPlayer does, through any address that serves the
// rooms ("127.0.0.1:PORT" of a room server or of a front before several).
RegisteredPlayer registerPlayerAt(const std::string& address, const std::string& code,
                                  const std::string& nickname);

// A real VantorRoom (the built program, VANTOR_ROOM_EXE) serving a fresh temp data folder on
// 127.0.0.1 and a free port: "serve --listen 127.0.0.1 --port 0 --data <temp> [--demo]" plus
// the extra arguments. The constructor returns once the server listens (it throws when the
// server does not start within 30 seconds). The destructor stops it with SIGTERM (SIGKILL after
// 10 seconds) and removes the data folder.
class RoomServer
{
public:
    explicit RoomServer(bool demo = true, std::vector<std::string> extraArguments = {});
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    int port() const { return m_port; }
    // "127.0.0.1:PORT/QFX003-<code>", the room host text the player program keeps.
    std::string host(const std::string& code) const;
    // "http://" + host(code) + pathAndQuery (pathAndQuery starts with "/").
    std::string url(const std::string& code, const std::string& pathAndQuery) const;
    // "http://127.0.0.1:PORT" + pathAndQuery, for pages outside the rooms.
    std::string rootUrl(const std::string& pathAndQuery) const;
    const std::filesystem::path& dataFolder() const { return m_data.path(); }
    // The avatar upload port when the server was started with "--ftp-port", else 0.
    int ftpPort() const;
    // The server's settings file "VantorRoom.conf" (the FTP login), written at the first start.
    std::filesystem::path settingsFile() const { return m_data.path() / "VantorRoom.conf"; }
    // What the server wrote to its standard error so far.
    std::string log() const;
    bool running() const { return m_pid > 0; }

    // Ends the server with SIGKILL (no clean shutdown).
    void kill();
    // Ends the server with SIGTERM and waits; returns its exit status (-1 if it had to be killed).
    int stop();
    // Starts the server again on the same data folder and, when it can, the same port.
    void restart();

    // Runs "VantorRoom admin --data <data folder> <arguments>" and waits for it.
    AdminOutput admin(const std::vector<std::string>& arguments) const;

    // Registers a new player the way the player program does: a registration number from the
    // room, then the account registration in the room and its three following rooms (rooms that
    // do not exist are skipped), with the program's fixed credentials. Throws on failure.
    RegisteredPlayer registerPlayer(const std::string& code = "00113",
                                    const std::string& nickname = "Tester") const;

    // The player's table record in room code as the room serves it now (a pull of its own, as
    // the player program makes it), cut into its "|"-ended fields with CR and LF skipped and
    // spaces trimmed; empty when the room refuses the pull.
    std::vector<std::string> pullRecord(const RegisteredPlayer& player,
                                        const std::string& code = "00113") const;

    // Query part of a table request with the player's credentials:
    // "UbrowserID=...&UbrowserPN=...&UbrowserPP=...".
    static std::string credentials(const RegisteredPlayer& player);

    static constexpr const char* BrowserPN = "Rt59mQe";
    static constexpr const char* BrowserPP = "KKpw81K";
    static constexpr const char* RegistrationLink = "VWTQHLPNBZ3RMMXYD55KAF";

private:
    void launch(int port);

    TempFolder m_data;
    TempFolder m_logs;
    bool m_demo;
    std::vector<std::string> m_extra;
    pid_t m_pid = -1;
    int m_port = 0;
};

} // namespace vantor::test
