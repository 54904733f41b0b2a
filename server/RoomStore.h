#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vantor::server {

// A 32-byte BLAKE2b hash (libsodium crypto_generichash).
using SecretHash = std::array<unsigned char, 32>;

// What the store keeps. Ids and credentials are never stored: an account is found by the first
// six characters of its id, and a hash of the rest (and of the credentials) proves the rest.
struct StoredAccount
{
    std::string prefix;
    SecretHash secretHash{};
    std::int64_t balance = 0;
    std::int64_t points = 0;
    bool avatar = false;
};

struct StoredRegistration
{
    std::string prefix;
    std::string room;
    std::string nickname;
    SecretHash credentialHash{};
};

struct StoredTable
{
    std::string room;
    int position = 0;
    std::string description;
};

// Chips a player has at a cash table, as settled at the end of the last hand (or at the buy-in).
struct StoredStack
{
    std::string prefix;
    std::string room;
    int position = 0;
    std::int64_t chips = 0;
};

struct StoredBot
{
    std::string room;
    int position = 0;
    std::string name;
};

struct StoredState
{
    std::vector<StoredAccount> accounts;
    std::vector<StoredRegistration> registrations;
    std::vector<std::string> rooms;
    std::vector<StoredTable> tables;
    std::vector<StoredStack> stacks;
    std::vector<StoredBot> bots;
    // Every chip ever credited minus every chip debited by the room host.
    std::int64_t chipsIssued = 0;
};

// One change of the stored state. A batch of changes is applied in one transaction, so a
// movement of chips (balance to stack, stack to balance) is never half done.
namespace change {
struct AddAccount
{
    std::string prefix;
    SecretHash secretHash{};
};
struct SetRegistration
{
    StoredRegistration registration;
};
struct AddRoom
{
    std::string room;
};
struct SetTable
{
    StoredTable table;
};
struct AddToBalance
{
    std::string prefix;
    std::int64_t chips = 0;
};
struct AddPoints
{
    std::string prefix;
    std::int64_t points = 0;
};
// chips 0 removes the stack.
struct SetStack
{
    StoredStack stack;
};
struct AddBot
{
    StoredBot bot;
};
struct RemoveBot
{
    StoredBot bot;
};
struct AddIssued
{
    std::int64_t chips = 0;
};
struct SetAvatar
{
    std::string prefix;
};
} // namespace change

using StoreChange = std::variant<change::AddAccount, change::SetRegistration, change::AddRoom,
                                 change::SetTable, change::AddToBalance, change::AddPoints, change::SetStack,
                                 change::AddBot, change::RemoveBot, change::AddIssued, change::SetAvatar>;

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
