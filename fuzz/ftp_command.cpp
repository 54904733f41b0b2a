// The FTP control connection: every line a client may send, in any order, through the command
// logic of an upload session.

#include "FuzzCheck.h"

#include "server/ftp/FtpControl.h"

#include <cstdint>
#include <string_view>

using namespace vantor::server;

// Splits the input at newlines and feeds each line, in order, to one FtpControl, so a single input
// plays out a whole session.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    FtpControl control("FTPuser", "Tavin924870");
    bool passive = false;
    int failed = 0;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // Without a newline the piece is the last line and rest becomes empty. A trailing newline
        // also leaves rest empty, so "USER x\n" handles one line, not an extra empty one.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (const auto command = parseFtpCommand(line)) {
            FUZZ_CHECK(command->verb.size() >= 3 && command->verb.size() <= 4);
            for (char c : command->verb)
                FUZZ_CHECK(c >= 'A' && c <= 'Z');
        }
        // The input picks the second argument per line: false for an empty line or one starting
        // with '!'.
        const FtpStep step = control.handle(line, !line.empty() && line[0] != '!', passive);
        FUZZ_CHECK(step.reply.find_first_of("\r\n") == std::string::npos);
        // Failed logins are counted over the whole session and must never exceed MaxFailedLogins.
        if (step.loginFailed) ++failed;
        FUZZ_CHECK(failed <= FtpControl::MaxFailedLogins);
        if (step.action == FtpAction::Store) FUZZ_CHECK(control.loggedIn() && passive);
        if (step.action == FtpAction::OpenPassive || step.action == FtpAction::OpenExtendedPassive) {
            FUZZ_CHECK(control.loggedIn());
            passive = true;
        }
        // A store uses up the passive channel, so the next store needs another passive open.
        if (step.action == FtpAction::Store) passive = false;
        // Lines after a quit are not handled.
        if (step.action == FtpAction::Quit) break;
    }
    return 0;
}
