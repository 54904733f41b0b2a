/*
 * Entry point of the program's command line: the first argument picks serve, admin, front-config,
 * eval or help, and each is handed to its own runner with the shared streams. For serve, the
 * options are parsed first. Then the data folder's settings file is loaded and its FTP login
 * copied into the options before the rooms are served, so the login only ever comes from that
 * file. Usage errors return 2, failures 1 and help 0.
 */
#include "server/cli/RoomCommandLine.h"

#include "server/cli/AdminCommand.h"
#include "server/cli/FrontConfigCommand.h"
#include "server/cli/ServeOptions.h"
#include "server/cli/ServeRooms.h"
#include "server/eval/EvalCommand.h"
#include "server/store/RoomSettingsFile.h"

#include <iostream>

namespace vantor::server {

// Its limits section comes from limitUsage, so the limit options are described in one place.
// Defaults stated here, such as port 80, two threads and a balance of 1000, must follow
// ServeOptions and DemoStartingBalance.
std::string roomUsage()
{
    return "VantorRoom - the room server of a privately hosted poker room\n"
           "\n"
           "  VantorRoom serve --data DIR [--listen ADDR] [--port N] [--demo] [--threads N]\n"
           "                   [--ftp-port N] [--pace real|fast] [--action-limit-ms N]\n"
           "                   [--starting-balance N] [--room-blocks LIST] [--videos DIR] [limits]\n"
           "      Serves the rooms kept in DIR over HTTP (default 0.0.0.0:80, 2 threads). Port 0 takes any\n"
           "      free port. Prints \"VantorRoom listening on ADDR:PORT\" once it listens. --demo creates\n"
           "      rooms 00113 to 00116 (practice, cash and fixed-limit tables) with bots at the practice\n"
           "      table of 00113, makes them live dealer rooms whose videos come from the --videos folder\n"
           "      (default: assets/Video beside VantorRoom), and gives every newly registered player a\n"
           "      balance of 1000 to try the cash tables with (--starting-balance N gives N instead, with\n"
           "      or without --demo). --ftp-port starts the avatar upload server. Its login is kept in\n"
           "      DIR/VantorRoom.conf (FtpUser=NAME, FtpPassword=TEXT, one a line; created owner-only\n"
           "      with the default login when missing), never on the command line.\n"
           "      --pace sets the table clocks: real (default) pauses 4 s from a new hand to the deal,\n"
           "      2 s before each board card, 15 s at the showdown and 3 s before the next hand; bots act\n"
           "      after 1.5 to 4 s and a player who does not act is checked or folded after 35 s, which\n"
           "      leaves the player program its deal and its 23-second bet clock (a time bank adds 10 s).\n"
           "      fast (for tests) shortens the pauses to 0.2 to 1.5 s, bots to 0.2 to 0.4 s, the pull\n"
           "      to every second and the action limit to 32 s. --action-limit-ms then sets the action\n"
           "      limit alone (1000 to 600000).\n"
           "      --room-blocks gives the blocks of four rooms this server owns when several servers\n"
           "      share the rooms behind a front (docs/scale-out.md): a comma-separated list of first\n"
           "      codes (00113: rooms 00113 to 00116) and ranges of whole blocks (00113-00128); requests\n"
           "      for other rooms get 421 with a plain message.\n"
           "      Avatar uploads are taken only from the address from which their player pulled within\n"
           "      the last two minutes, and replace only that player's picture.\n" +
           limitUsage() +
           "      Stops cleanly on SIGTERM or SIGINT.\n"
           "\n"
           "  VantorRoom admin --data DIR COMMAND\n"
           "      create-room CODE                 creates room CODE and its three following rooms (a\n"
           "                                       player registers in four consecutive rooms), each\n"
           "                                       with a practice, a cash and a fixed-limit table\n"
           "      set-table CODE POSITION TEXT     sets the game description of table 0, 1 or 2, e.g.\n"
           "                                       Game:Cash-Buy:100/500-Lim:NL-Amt:4-Style:blinds\n"
           "      credit PLAYER AMOUNT             adds chips to a player's balance (the first six\n"
           "                                       characters of the player id)\n"
           "      debit PLAYER AMOUNT              takes chips off a player's balance\n"
           "      add-bot CODE POSITION NAME       seats a computer player at a practice table\n"
           "      remove-bot CODE POSITION NAME\n"
           "      list-players\n"
           "      list-tables\n"
           "      While a server runs on DIR, the command is handed to it and its answer printed.\n"
           "\n"
           "  VantorRoom admin --shard-map FILE [--room CODE] COMMAND\n"
           "      Runs COMMAND on the data folder of the server that owns the room it names (or the\n"
           "      room given by --room: for a player, a room where the player registered), as the\n"
           "      shard map FILE says (docs/scale-out.md); the folder must be on this machine.\n"
           "      create-room then takes only the first room of a block. One more command:\n"
           "      which-shard CODE                 prints the room, its server's HOST:PORT and folder\n"
           "\n"
           "  VantorRoom front-config --shard-map FILE [--listen [ADDRESS:]PORT]\n"
           "      Prints the nginx configuration of the front that sends each room's requests to the\n"
           "      server owning it (default: listen on port 80). scripts/shard-front writes it.\n"
           "\n"
           "  VantorRoom eval\n"
           "      Reads seven-card hands from standard input and prints their strength.\n";
}

int runRoomCommand(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err)
{
    // With no verb at all, the usage goes to the error stream and counts as a wrong command line.
    // An asked-for --help instead prints to out and succeeds.
    if (arguments.empty()) {
        err << roomUsage();
        return 2;
    }
    const std::string& verb = arguments[0];
    if (verb == "--help" || verb == "-h" || verb == "help") {
        out << roomUsage();
        return 0;
    }
    if (verb == "serve") {
        std::string error;
        // The options parser sees only the arguments after "serve".
        auto options = parseServeOptions({arguments.begin() + 1, arguments.end()}, error);
        if (!options) {
            err << "error: " << error << "\n(see VantorRoom --help)\n";
            return 2;
        }
        std::string warning;
        // The settings file is read only after the options parse, since its folder comes from
        // --data. A failed load stops with 1, while a warning is printed and serving goes on.
        const auto settings = roomsettings::load(options->data, error, warning);
        if (!settings) {
            err << "error: " << error << "\n";
            return 1;
        }
        if (!warning.empty()) err << "VantorRoom: warning: " << warning << "\n";
        // The login is copied even without --ftp-port; it is used only when the FTP server starts.
        options->ftpUser = settings->ftpUser;
        options->ftpPassword = settings->ftpPassword;
        return serveRooms(*options, out, err);
    }
    // admin and front-config get the whole argument list, verb included, because their own parsers
    // start at index 1.
    if (verb == "admin") return runAdminCommand(arguments, out, err);
    if (verb == "front-config") return runFrontConfigCommand(arguments, out, err);
    if (verb == "eval") {
        // eval reads hands from in, so any extra argument is refused rather than ignored.
        if (arguments.size() != 1) {
            err << "usage: VantorRoom eval < hands (no further arguments)\n";
            return 2;
        }
        return runEvalCommand(in, out, err);
    }
    // An unknown verb is a wrong command line and returns 2.
    err << "error: unknown command " << verb << "\n(see VantorRoom --help)\n";
    return 2;
}

} // namespace vantor::server
