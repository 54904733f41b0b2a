/*
 * Dispatches the VantorMaker command line. makerCommands is a fixed table of verb, help text and
 * handler, and runMakerCommand looks up the first argument in it and hands the matching handler
 * every argument. The --help text is built from the same table, so a command's usage and its
 * handler stay together in one row. Exit code 2 marks a usage error and 0 a printed help;
 * otherwise the handler's own code is returned.
 */
#include "maker/MakerCommandLine.h"

#include "maker/MakerServeOptions.h"
#include "maker/OutboxCommand.h"
#include "maker/PublishUpdate.h"
#include "maker/ServeMaker.h"

#include <ostream>

namespace vantor::maker {

namespace {

// Receives the arguments with "serve" still first and skips that word before parsing. A parse
// error is printed with a pointer to --help, and 2 is returned without starting anything.
int serveCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    std::string error;
    const auto options = parseMakerServeOptions({arguments.begin() + 1, arguments.end()}, error);
    if (!options) {
        err << "error: " << error << "\n(see VantorMaker --help)\n";
        return 2;
    }
    return serveMaker(*options, out, err);
}

// The usage texts are joined into --help in table order, each after an empty line, so each starts
// with its two-space indent and ends with a newline.
constexpr std::string_view ServeUsage =
    "  VantorMaker serve --data DIR [--listen ADDR] [--port N] [--tls-cert FILE --tls-key FILE]\n"
    "                    [--threads N]\n"
    "      Serves the maker's web services from DIR (default 127.0.0.1, port 18090, or 18443 with TLS;\n"
    "      port 0 takes any free port) and prints \"VantorMaker listening on ADDR:PORT\" once it listens:\n"
    "        /Inviteafriend/WebSend4D.asp, /mailpool/WebACreg.asp, /mailpool/WebACwit.asp\n"
    "            mail orders (query: admin_emailto, admin_tablecode, admin_name, sendto_name,\n"
    "            admin_accessid; the lock box pages also player_nickname, player_id, drawer_key and\n"
    "            birth_date, player_email or zelle_to, amount), recorded in the outbox\n"
    "            DIR/VantorMaker.db and mailed through the relay of the settings\n"
    "        /pellion/digital   the league page;   /support/   the support site\n"
    "        /vpl/update/usa/...  the files of DIR/update (the published update files)\n"
    "      Settings live in DIR/VantorMaker.conf (created owner-only with defaults when missing): the\n"
    "      access id (made at random), the mail relay (SmtpUrl; empty keeps every order in the outbox),\n"
    "      its login (sent only over TLS), the league's addresses, the limits. With --tls-cert and --tls-key "
    "(PEM files) it serves HTTPS.\n"
    "      Logs go to standard error. Stops cleanly on SIGTERM or SIGINT.\n";

constexpr std::string_view AdminUsage =
    "  VantorMaker admin --data DIR COMMAND\n"
    "      outbox       lists the mail orders: queued, sending, sent, unconfirmed (the relay's answer\n"
    "                   to the end of the message never came: it may have been delivered, so it is\n"
    "                   never sent again by itself) and failed (refused by the relay or given up)\n"
    "      resend N     queues the unconfirmed or failed order N again\n"
    "      drawers      lists the registered lock box drawers (BOX/ID: box number and player id)\n"
    "      release-drawer BOX/ID\n"
    "                   forgets a drawer, so that a player whose program lost its drawer key can\n"
    "                   register it again (the next registration brings the new key)\n"
    "      Works beside a running server.\n";

constexpr std::string_view KeygenUsage =
    "  VantorMaker keygen KEYFILE [PUBFILE]\n"
    "      Makes a publisher key pair: the Ed25519 secret key into KEYFILE (readable by its owner only;\n"
    "      an existing file is never replaced) and its public key into PUBFILE (default KEYFILE.pub),\n"
    "      the key the player program is built with.\n";

constexpr std::string_view PublishUsage =
    "  VantorMaker publish --data DIR --key KEYFILE BUILD VERSION\n"
    "      Publishes the program file BUILD as VERSION (numbers joined by dots, starting with \"1\",\n"
    "      such as 1.3; player programs take only a version newer than theirs) in DIR/update: the\n"
    "      program as download/VantorPoker, its signature as download/VantorPoker.sig and, last,\n"
    "      Update-1.txt naming the version; each file is replaced in one step. Works beside a running\n"
    "      server.\n";

} // namespace

// Built once on the first call as a function-local static and returned by reference. The order of
// the rows is the order of the help text.
const std::vector<MakerCommand>& makerCommands()
{
    static const std::vector<MakerCommand> commands = {
        {"serve", ServeUsage, serveCommand},
        {"admin", AdminUsage, runMakerAdmin},
        {"keygen", KeygenUsage, runKeygen},
        {"publish", PublishUsage, runPublish},
    };
    return commands;
}

std::string makerUsage()
{
    std::string usage =
        "VantorMaker - the maker's web services: invitation and lock box mail, the league page,\n"
        "the support site and the published update files\n";
    for (const auto& command : makerCommands())
        usage += "\n" + std::string(command.usage);
    return usage;
}

int runMakerCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    // No arguments is a usage error: the help goes to err rather than out, with exit code 2.
    if (arguments.empty()) {
        err << makerUsage();
        return 2;
    }
    const std::string& verb = arguments[0];
    // A request for help goes to out with code 0. These three words are checked before the table,
    // so a command with one of those names would never be reached.
    if (verb == "--help" || verb == "-h" || verb == "help") {
        out << makerUsage();
        return 0;
    }
    for (const auto& command : makerCommands())
        if (command.name == verb) return command.run(arguments, out, err);
    // Any other first word, including an option other than --help or -h, is refused with code 2.
    err << "error: unknown command " << verb << "\n(see VantorMaker --help)\n";
    return 2;
}

} // namespace vantor::maker
