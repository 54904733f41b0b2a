#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantor::server {

// One command line of an FTP control connection: the verb in capitals and its argument.
struct FtpCommand
{
    std::string verb;
    std::string argument;
};

// Reads one command line (its CR LF, if any, is dropped): the verb is the text before the first
// blank, 3 or 4 letters of either case; the argument is the rest after that blank. Nothing for
// an empty line, a verb of other characters or length, or a line holding a control character
// (NUL, a CR or LF inside it).
std::optional<FtpCommand> parseFtpCommand(std::string_view line);

// What the session has to do after a command, beside sending the reply.
enum class FtpAction
{
    None,
    Quit,                // send the reply and close
    OpenPassive,         // open a data port and answer 227 with it (the reply is left to the session)
    OpenExtendedPassive, // the same, answered with 229
    Store                // receive the file named by fileName over the open data port
};

struct FtpStep
{
    std::string reply; // one reply line without CR LF (empty for the passive actions)
    FtpAction action = FtpAction::None;
    std::string fileName;     // for Store
    bool loginFailed = false; // a wrong user or password was given
};

// The command logic of one avatar upload session, without any I/O: USER, PASS, TYPE, PASV, EPSV,
// STOR, QUIT and the harmless SYST, PWD, CWD, NOOP, OPTS, FEAT. Nothing can be read or listed.
// Everything but the harmless commands needs the login; the password is compared in constant
// time. A login is refused without checking while loginAllowed is false (the address is
// throttled), and the session ends after MaxFailedLogins failed logins.
class FtpControl
{
public:
    static constexpr int MaxFailedLogins = 3;

    FtpControl(std::string user, std::string password);

    // The step for one received line. passiveReady: a data port is open for a STOR.
    FtpStep handle(std::string_view line, bool loginAllowed, bool passiveReady);
    bool loggedIn() const { return m_loggedIn; }

private:
    const std::string m_user;
    const std::string m_password;
    std::optional<std::string> m_givenUser;
    bool m_loggedIn = false;
    int m_failedLogins = 0;
};

} // namespace vantor::server
