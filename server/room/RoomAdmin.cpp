/*
 * Parses and runs one admin command line against the room state. Each command checks its argument
 * count with expect(), validates every argument, applies the change to the state, and then hands
 * the matching store change to state.record(). A refusal returns before any state is touched.
 * failure() builds the "error: " answer, with exit code 1 for refusals and 2 for usage mistakes.
 */
#include "server/room/RoomAdmin.h"

#include "server/room/RoomCode.h"

#include "protocol/ReplyText.h"

#include <optional>
#include <sstream>

namespace vantor::server {

namespace {

AdminResult failure(const std::string& message, int code = 1)
{
    // Code 1 is the default for refusals such as a missing room or player. Callers pass 2 for
    // malformed commands.
    return {code, "error: " + message + "\n"};
}

std::optional<std::int64_t> positiveAmount(const std::string& text)
{
    // At most 12 digits keeps the value below 10^12, well inside int64. "007" gives 7, while "0"
    // and "-5" are refused.
    if (text.empty() || text.size() > 12) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value <= 0) return std::nullopt;
    return value;
}

std::optional<int> tablePosition(const std::string& text)
{
    // A single digit from 0 to TableCount - 1. "3" or "10" give nothing when TableCount is 3.
    if (text.size() != 1 || text[0] < '0' || text[0] >= '0' + Room::TableCount) return std::nullopt;
    return text[0] - '0';
}

// 1 to 14 bytes of plain field text without outer blanks.
bool validBotName(const std::string& name)
{
    // Blanks inside the name are allowed; only leading and trailing ones are refused.
    if (name.empty() || name.size() > 14 || !reply::isPlainFieldText(name)) return false;
    return name.front() != ' ' && name.back() != ' ';
}

} // namespace

AdminResult applyAdminCommand(RoomState& state, const std::vector<std::string>& arguments)
{
    // An empty argument list is a usage mistake, so it gets exit code 2.
    if (arguments.empty()) return failure("no command given", 2);
    const std::string& command = arguments[0];
    // The count excludes the command name itself: expect(3) means four entries in arguments.
    const auto expect = [&](std::size_t count) { return arguments.size() == count + 1; };

    if (command == "create-room") {
        if (!expect(1)) return failure("usage: create-room CODE", 2);
        if (!roomcode::isValid(arguments[1]))
            return failure("a room code is five or six digits: " + arguments[1], 2);
        std::string created;
        // Creates the given code and the three codes after it. Rooms that already exist are
        // skipped: "00113" tries 00113 to 00116.
        for (int offset = 0; offset < 4; ++offset) {
            const auto code = roomcode::following(arguments[1], offset);
            // For example, "999998" stops at offset 2 (1000000), but the rooms created at offsets
            // 0 and 1 stay.
            if (!code) return failure("room code out of range: " + arguments[1], 2);
            if (state.createRoom(*code)) created += " " + *code;
        }
        return {0, created.empty() ? "rooms " + arguments[1] + " to the third following room exist already\n"
                                   : "created rooms" + created + "\n"};
    }
    if (command == "set-table") {
        if (!expect(3)) return failure("usage: set-table CODE POSITION DESCRIPTION", 2);
        Room* room = state.findRoom(arguments[1]);
        if (!room) return failure("no room " + arguments[1]);
        const auto position = tablePosition(arguments[2]);
        if (!position) return failure("a table position is 0, 1 or 2", 2);
        std::string error;
        // The store change is recorded only after setTable() has accepted the description; on a
        // refusal its error text is passed on.
        if (!state.setTable(*room, *position, arguments[3], error)) return failure(error);
        state.record({change::SetTable{{room->code, *position, arguments[3]}}});
        return {0,
                "table " + std::to_string(*position) + " of room " + room->code + ": " + arguments[3] + "\n"};
    }
    if (command == "credit" || command == "debit") {
        if (!expect(2)) return failure("usage: " + command + " PLAYER AMOUNT", 2);
        AccountBook::Account* account = state.accounts().byPrefix(arguments[1]);
        if (!account)
            return failure("no player " + arguments[1] + " (give the first six characters of the player id)");
        const auto amount = positiveAmount(arguments[2]);
        if (!amount) return failure("an amount is a whole number of chips above 0", 2);
        // A debit may bring a balance down to exactly 0 but never below it: with balance 50,
        // "debit X 50" succeeds and "debit X 51" is refused.
        if (command == "debit" && *amount > account->balance)
            return failure("player " + account->prefix + " has only " + std::to_string(account->balance) +
                           " chips");
        const std::int64_t delta = command == "credit" ? *amount : -*amount;
        account->balance += delta;
        // The issued total moves with the balance: a credit issues chips and a debit withdraws
        // them. The store gets both changes in one batch.
        state.addIssued(delta);
        state.record({change::AddToBalance{account->prefix, delta}, change::AddIssued{delta}});
        return {0, "player " + account->prefix + " balance " + std::to_string(account->balance) + "\n"};
    }
    if (command == "add-bot" || command == "remove-bot") {
        if (!expect(3)) return failure("usage: " + command + " CODE POSITION NAME", 2);
        Room* room = state.findRoom(arguments[1]);
        if (!room) return failure("no room " + arguments[1]);
        const auto position = tablePosition(arguments[2]);
        if (!position) return failure("a table position is 0, 1 or 2", 2);
        RoomTable& table = room->tables[*position];
        const std::string& name = arguments[3];
        if (command == "remove-bot") {
            // erase() returns the number removed, so 0 means no bot of that name sat there.
            if (!table.bots.erase(name)) return failure("no bot " + name + " at that table");
            table.game->removeBot(name);
            // Settling follows the removal so the table is brought up to date after the bot
            // leaves.
            state.settle(*room, *position);
            state.record({change::RemoveBot{{room->code, *position, name}}});
            return {0, "removed bot " + name + "\n"};
        }
        if (!validBotName(name)) return failure("a bot name has 1 to 14 characters, no \"|\"", 2);
        // Bots are refused at cash tables, because chips won or lost against a bot would belong to
        // no account.
        if (table.stakes.cash)
            return failure("bots play only at practice tables (their chips belong to nobody)");
        if (table.bots.count(name)) return failure("bot " + name + " is already seated there");
        // addBot() returns 0 when no seat is free, and then nothing is recorded.
        if (state.addBot(*room, *position, name) == 0) return failure("no free seat at that table");
        state.record({change::AddBot{{room->code, *position, name}}});
        return {0, "added bot " + name + "\n"};
    }
    if (command == "list-players") {
        if (!expect(0)) return failure("usage: list-players", 2);
        std::ostringstream out;
        out << "player  balance  points  rooms\n";
        for (const auto& [prefix, account] : state.accounts().accounts()) {
            out << prefix << "  " << account.balance << "  " << account.points << " ";
            for (const auto& [code, registration] : account.registrations) {
                out << " " << code << ":" << registration.nickname;
                const Room* room = state.findRoom(code);
                // -1 when the room is missing or the player sits at none of its tables; only a
                // position of 0 or more is printed.
                const int position = room ? state.tableOf(*room, prefix) : -1;
                if (position >= 0) out << "(seated at " << position << ")";
            }
            out << "\n";
        }
        return {0, out.str()};
    }
    if (command == "list-tables") {
        if (!expect(0)) return failure("usage: list-tables", 2);
        std::ostringstream out;
        // One line per table of every room, listing the seated names in brackets.
        for (const auto& [code, room] : state.rooms()) {
            for (int position = 0; position < Room::TableCount; ++position) {
                const RoomTable& table = room.tables[position];
                out << code << " " << position << " " << table.description << " seated:";
                for (const auto& name : table.game->seatedNames())
                    out << " [" << name << "]";
                out << "\n";
            }
        }
        return {0, out.str()};
    }
    return failure("unknown admin command: " + command, 2);
}

} // namespace vantor::server
