/*
 * Turns each line of an FTP control connection into a reply and an action for the session to carry
 * out, with no I/O of its own. parseFtpCommand splits and checks the line. FtpControl::handle
 * calls it and keeps the login state across lines: the name given by USER, whether PASS matched,
 * and the count of failed logins. The session calls handle once per received line, in order, so
 * USER has to come before PASS for a login to succeed.
 */
#include "server/ftp/FtpControl.h"

namespace vantor::server {

namespace {

// Compares without stopping at the first difference, so the time taken tells nothing of where
// a guess went wrong.
bool sameSecret(std::string_view a, std::string_view b)
{
    // A length mismatch starts the difference at 1, so "ab" against "abc" fails even though the
    // shorter one is padded with zeros below.
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    // The loop runs over the longer length, so its time depends on the lengths alone and not on
    // where the bytes first differ.
    const std::size_t length = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        difference |= static_cast<unsigned char>(x ^ y);
    }
    return difference == 0;
}

FtpStep reply(std::string text, FtpAction action = FtpAction::None)
{
    FtpStep step;
    step.reply = std::move(text);
    step.action = action;
    return step;
}

} // namespace

std::optional<FtpCommand> parseFtpCommand(std::string_view line)
{
    // Only trailing CR and LF are dropped here, so one inside the line still reaches the
    // control-character check and rejects it, as does a tab.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    for (char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
    // With no blank, find gives npos and substr keeps the whole line as the verb, so "PASV" has an
    // empty argument; "stor a.png" gives verb "STOR" and argument "a.png".
    const auto space = line.find(' ');
    const std::string_view verb = line.substr(0, space);
    if (verb.size() < 3 || verb.size() > 4) return std::nullopt;
    FtpCommand command;
    for (char c : verb) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') return std::nullopt;
        command.verb += c;
    }
    if (space != std::string_view::npos) command.argument = std::string(line.substr(space + 1));
    return command;
}

FtpControl::FtpControl(std::string user, std::string password)
    : m_user(std::move(user)), m_password(std::move(password))
{}

FtpStep FtpControl::handle(std::string_view line, bool loginAllowed, bool passiveReady)
{
    const auto command = parseFtpCommand(line);
    if (!command) return reply("500 Command not understood");
    const std::string& verb = command->verb;
    if (verb == "USER") {
        // A new USER always ends any login, so PASS has to match again.
        m_givenUser = command->argument;
        m_loggedIn = false;
        return reply("331 Password required");
    }
    if (verb == "PASS") {
        if (!loginAllowed)
            return reply("421 Too many failed logins from your address, try later", FtpAction::Quit);
        // PASS without an earlier USER fails and counts as a failed login.
        m_loggedIn =
            m_givenUser && sameSecret(*m_givenUser, m_user) && sameSecret(command->argument, m_password);
        if (m_loggedIn) return reply("230 Logged in");
        FtpStep step = reply("530 Login incorrect");
        step.loginFailed = true;
        // With MaxFailedLogins at 3, the third failure takes the counter to 3 and closes the
        // session.
        if (++m_failedLogins >= MaxFailedLogins) step.action = FtpAction::Quit;
        return step;
    }
    if (verb == "QUIT") return reply("221 Goodbye", FtpAction::Quit);
    if (verb == "SYST") return reply("215 UNIX Type: L8");
    if (verb == "NOOP" || verb == "OPTS") return reply("200 OK");
    if (verb == "FEAT") return reply("211 No features");
    // Commands above this line are answered before login; everything below needs it.
    if (!m_loggedIn) return reply("530 Please log in with USER and PASS");
    if (verb == "TYPE") return reply("200 Type set");
    if (verb == "PWD") return reply("257 \"/\" is the upload folder");
    if (verb == "CWD") return reply("250 OK");
    // The reply stays empty because only the session knows the data port to announce.
    if (verb == "PASV") return reply({}, FtpAction::OpenPassive);
    if (verb == "EPSV") return reply({}, FtpAction::OpenExtendedPassive);
    if (verb == "STOR") {
        if (!passiveReady) return reply("425 Use PASV or EPSV first");
        FtpStep step = reply("150 Ready for the file", FtpAction::Store);
        step.fileName = command->argument;
        return step;
    }
    return reply("502 Not available");
}

} // namespace vantor::server
