#pragma once

#include "server/store/StoreChange.h"
#include "server/store/StoredState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vantor::server {

// A command that the admin program leaves for a running server, and the server's answer.
struct QueuedCommand
{
    std::int64_t id = 0;
    std::vector<std::string> arguments;
};

// The room server's persistent store. SQLite is the embedded default; another database only
// has to implement this interface.
class RoomStore
{
public:
    virtual ~RoomStore() = default;
    // Stacks left at the tables by a server that did not shut down cleanly go back to their
    // balances (one transaction), so no chip is lost; returns how many stacks were returned.
    virtual int returnStacks() = 0;
    // Removes accounts that were never registered in any room and hold nothing (no balance,
    // points, picture or stack): ids that no player program keeps (it writes a room key file only
    // after the registration), such as those a flood of registration numbers left behind before
    // ids were stored only on registration. Returns how many were removed.
    virtual int removeOrphanAccounts() = 0;
    virtual StoredState load() = 0;
    // Applies the batch in one transaction; throws on failure (nothing of the batch is kept).
    virtual void apply(const std::vector<StoreChange>& batch) = 0;

    virtual std::int64_t queueCommand(const std::vector<std::string>& arguments) = 0;
    virtual std::vector<QueuedCommand> pendingCommands() = 0;
    virtual void finishCommand(std::int64_t id, int exitCode, const std::string& output) = 0;
    // The answer of a finished command: exit code and output.
    virtual std::optional<std::pair<int, std::string>> commandResult(std::int64_t id) = 0;
};

} // namespace vantor::server
