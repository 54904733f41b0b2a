/*
 * Dispatches the admin command line and runs a command on a data folder. Whoever gets the folder
 * lock runs the command in a fresh RoomService. When the lock is held elsewhere, the command is
 * queued in the store and the store is polled for the answer, so the running server applies it to
 * its own live tables.
 */
#include "server/cli/AdminCommand.h"

#include "server/cli/ShardAdminCommand.h"
#include "server/holdem/EngineGameFactory.h"
#include "server/http/ServerProcess.h"
#include "server/room/RoomService.h"
#include "server/store/SqliteRoomStore.h"

#include <chrono>
#include <iostream>
#include <thread>

namespace vantor::server {

int runAdminCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    // The shard form is passed on without "admin" and "--shard-map", so its arguments start at the
    // map file.
    if (arguments.size() >= 2 && arguments[1] == "--shard-map")
        return runShardAdminCommand({arguments.begin() + 2, arguments.end()}, out, err);
    if (arguments.size() < 3 || arguments[1] != "--data") {
        err << "usage: VantorRoom admin --data DIR COMMAND ...\n"
               "       VantorRoom admin --shard-map FILE [--room CODE] COMMAND ...\n";
        return 2;
    }
    // Everything after "admin --data DIR" is the command: "admin --data d list-players" gives
    // {list-players}.
    const std::vector<std::string> command(arguments.begin() + 3, arguments.end());
    if (command.empty()) {
        err << "usage: VantorRoom admin --data DIR COMMAND ... (see --help)\n";
        return 2;
    }
    return runAdminOnFolder(arguments[2], command, out, err);
}

int runAdminOnFolder(const std::string& folder, const std::vector<std::string>& command, std::ostream& out,
                     std::ostream& err)
{
    try {
        // The store is opened before the lock is tried because both branches need it, one to run
        // the command and the other to queue it.
        SqliteRoomStore store(folder);
        FolderLock lock(folder, SqliteRoomStore::LockFileName);
        if (lock.acquired()) {
            SodiumRandom random;
            SystemRoomClock clock;
            RoomService service(store, random, clock, engineGameFactory());
            service.start();
            const AdminResult result = service.admin(command);
            (result.exitCode == 0 ? out : err) << result.output;
            return result.exitCode;
        }
        // A server runs on this folder: it runs the command itself, so its tables stay in step.
        const std::int64_t id = store.queueCommand(command);
        // The poll checks every 50 ms and gives up after 15 s, which is about 300 reads of the
        // store.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline) {
            if (const auto result = store.commandResult(id)) {
                (result->first == 0 ? out : err) << result->second;
                return result->first;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        err << "error: the server running on " << folder << " did not answer\n";
        return 1;
    } catch (const std::exception& e) {
        err << "error: " << e.what() << "\n";
        return 1;
    }
}

} // namespace vantor::server
