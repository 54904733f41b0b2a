/*
 * Keeps the room server's state in memory and turns each movement of chips, points or stacks into
 * batches of store changes. load rebuilds rooms from a stored snapshot. createRoom, setTable and
 * addBot shape the tables. seatPlayer and settle move chips between account balances and the table
 * games, and advance drives each game's clock and settles it. record appends each batch under the
 * change-list lock, and takeChanges hands the batches over oldest first. The player's last table
 * is kept in this state only and is never recorded as a store change here.
 */
#include "server/room/RoomState.h"

#include <algorithm>

namespace vantor::server {

// Counted per thread, so requests served at the same time never mix their counts;
// takeLoginFailures reads the count and resets it to zero.
thread_local int RoomState::t_loginFailures = 0;

// Position i of every new or loaded room starts with entry i; load and createRoom ignore any error
// from these, so each must pass readTableStakes and the game factory.
const std::array<const char*, Room::TableCount> DefaultTableDescriptions = {
    "Game:Practice-Buy:1000/1000-Lim:NL-Amt:20-Style:blinds",
    "Game:Cash-Buy:100/500-Lim:NL-Amt:4-Style:blinds",
    "Game:Cash-Buy:200/1000-Lim:4/8-Amt:4-Style:blinds",
};

RoomState::RoomState(TableGameFactory factory, RoomServiceSettings settings)
    : m_factory(std::move(factory)), m_settings(std::move(settings)),
      m_accounts(m_settings.pendingIdLifetime, m_settings.pendingIdLimit)
{}

std::vector<std::string> RoomState::load(const StoredState& state)
{
    std::vector<std::string> problems;
    m_accounts.load(state);
    m_chipsIssued = state.chipsIssued;
    // Pending change batches that were never taken are dropped along with the rooms, so they are
    // never queued after a load.
    m_rooms.clear();
    m_lastTable.clear();
    m_changes.clear();
    // Every room first gets its default tables, so a stored description that setTable refuses
    // leaves the default game in place.
    for (const auto& code : state.rooms) {
        Room& room = m_rooms[code];
        room.code = code;
        for (int position = 0; position < Room::TableCount; ++position) {
            std::string error;
            setTable(room, position, DefaultTableDescriptions[position], error);
        }
    }
    for (const auto& stored : state.tables) {
        Room* room = findRoom(stored.room);
        std::string error;
        // An unknown room or a position outside 0 to 2 is skipped without a problem line; only
        // refused descriptions are reported.
        if (room && stored.position >= 0 && stored.position < Room::TableCount &&
            !setTable(*room, stored.position, stored.description, error))
            problems.push_back("table " + stored.room + "/" + std::to_string(stored.position) +
                               " keeps its default: " + error);
    }
    // Bots come after all the tables, so they sit at the final game; a bot the game refuses (seat
    // 0) is left out of table.bots.
    for (const auto& bot : state.bots) {
        Room* room = findRoom(bot.room);
        if (room && bot.position >= 0 && bot.position < Room::TableCount)
            addBot(*room, bot.position, bot.name);
    }
    return problems;
}

Room* RoomState::findRoom(const std::string& code)
{
    auto found = m_rooms.find(code);
    return found == m_rooms.end() ? nullptr : &found->second;
}

bool RoomState::createRoom(const std::string& code)
{
    // A duplicate code records nothing.
    if (m_rooms.count(code)) return false;
    Room& room = m_rooms[code];
    room.code = code;
    std::vector<StoreChange> changes;
    // The AddRoom change and its three SetTable changes go into one batch, so the store gets the
    // room together with its tables.
    changes.push_back(change::AddRoom{code});
    for (int position = 0; position < Room::TableCount; ++position) {
        std::string error;
        setTable(room, position, DefaultTableDescriptions[position], error);
        changes.push_back(change::SetTable{{code, position, DefaultTableDescriptions[position]}});
    }
    record(std::move(changes));
    return true;
}

bool RoomState::setTable(Room& room, int position, const std::string& description, std::string& error)
{
    // The checks run in order (stakes, engine, seated players), and a refusal leaves the table's
    // old game and bots untouched.
    const auto stakes = readTableStakes(description);
    if (!stakes) {
        error = "not a game description with a buy-in range min/max: " + description;
        return false;
    }
    auto game = m_factory(description);
    if (!game) {
        error = "the game engine refuses the description: " + description;
        return false;
    }
    RoomTable& table = room.tables[position];
    if (!table.players.empty()) {
        error = "players are seated at table " + std::to_string(position) + " of room " + room.code;
        return false;
    }
    // The bot names are copied before the set is cleared, so they sit down again at the new game
    // with its new stakes; names the new game refuses drop out.
    const auto bots = table.bots;
    table.description = description;
    table.stakes = *stakes;
    table.game = std::move(game);
    table.bots.clear();
    for (const auto& name : bots)
        addBot(room, position, name);
    return true;
}

int RoomState::addBot(Room& room, int position, const std::string& name)
{
    RoomTable& table = room.tables[position];
    // For example, with botChips 0 at a 1000/1000 table each bot brings 1000 chips.
    const std::int64_t chips = m_settings.botChips > 0 ? m_settings.botChips : table.stakes.maxBuyIn;
    const int seat = table.game->addBot(name, chips, BotStyle::Balanced);
    if (seat > 0) table.bots.insert(name);
    return seat;
}

int RoomState::tableOf(const Room& room, const std::string& prefix) const
{
    for (int position = 0; position < Room::TableCount; ++position)
        if (room.tables[position].players.count(prefix)) return position;
    return -1;
}

int RoomState::lastTable(const Room& room, const std::string& prefix)
{
    std::lock_guard lock(m_accountsMutex);
    return lastTableLocked(room, prefix);
}

int RoomState::lastTableLocked(const Room& room, const std::string& prefix) const
{
    const auto last = m_lastTable.find({prefix, room.code});
    return last != m_lastTable.end() ? last->second : -1;
}

void RoomState::forgetPlayerTable(const Room& room, const std::string& prefix)
{
    std::lock_guard lock(m_accountsMutex);
    m_lastTable.erase({prefix, room.code});
}

bool RoomState::seatPlayer(Room& room, AccountBook::Account& account, int position)
{
    const int current = tableOf(room, account.prefix);
    // A rejoin moves no chips and records nothing.
    if (current == position) {
        room.tables[position].game->rejoin(account.prefix);
        return true;
    }
    if (current >= 0) return false; // one seat per player and room
    RoomTable& table = room.tables[position];
    // The caller already holds the room's table locks, so taking the accounts lock here keeps the
    // lock order.
    std::lock_guard lock(m_accountsMutex);
    const auto registration = account.registrations.find(room.code);
    const std::string name =
        registration != account.registrations.end() ? registration->second.nickname : account.prefix;
    std::int64_t chips = table.stakes.maxBuyIn;
    // For example, a balance of 300 at a cash table of 100/500 buys in 300 chips, and a balance of
    // 80 is refused. Non-cash tables give maxBuyIn chips without touching the balance.
    if (table.stakes.cash) {
        if (account.balance < table.stakes.minBuyIn) return false;
        chips = std::min(account.balance, table.stakes.maxBuyIn);
    }
    if (table.game->seat(account.prefix, name, chips) == 0) return false;
    table.players.emplace(account.prefix, &account);
    m_lastTable[{account.prefix, room.code}] = position;
    if (table.stakes.cash) {
        // The balance is debited only after the game has seated the player, so a refusal leaves it
        // unchanged. The debit and the stack are recorded in one batch.
        account.balance -= chips;
        record({change::AddToBalance{account.prefix, -chips},
                change::SetStack{{account.prefix, room.code, position, chips}}});
    }
    return true;
}

void RoomState::settle(Room& room, int position)
{
    RoomTable& table = room.tables[position];
    const auto events = table.game->takeEvents();
    // Returning here skips the accounts lock when the game reported nothing.
    if (events.empty()) return;
    std::vector<StoreChange> changes;
    std::lock_guard lock(m_accountsMutex);
    for (const auto& event : events) {
        if (event.bot) {
            // A computer player that stood up (out of chips) no longer sits here, so the host can
            // seat it again; it stays among the stored bots that sit down at the next start.
            if (event.kind == TableEvent::Kind::ChipsReturned && event.playerId.rfind(BotIdPrefix, 0) == 0)
                table.bots.erase(event.playerId.substr(BotIdPrefix.size()));
            continue;
        }
        AccountBook::Account* account = m_accounts.byPrefix(event.playerId);
        switch (event.kind) {
        case TableEvent::Kind::ChipsReturned:
            // The player leaves the seated list even without an account or at a non-cash table;
            // only the balance credit depends on those.
            table.players.erase(event.playerId);
            if (!account || !table.stakes.cash) break;
            account->balance += event.chips;
            changes.push_back(change::AddToBalance{event.playerId, event.chips});
            changes.push_back(change::SetStack{{event.playerId, room.code, position, 0}});
            break;
        case TableEvent::Kind::WonAfterLeaving:
            if (!account || !table.stakes.cash) break;
            account->balance += event.chips;
            changes.push_back(change::AddToBalance{event.playerId, event.chips});
            break;
        case TableEvent::Kind::HandWon:
            if (!account) break;
            account->points += PointsPerHandWon;
            changes.push_back(change::AddPoints{event.playerId, PointsPerHandWon});
            break;
        case TableEvent::Kind::StacksSettled:
            // Only players who have an account and are still seated here get their stack stored;
            // bots are skipped.
            if (!table.stakes.cash) break;
            for (const auto& [player, chips] : event.stacks) {
                if (player.rfind(BotIdPrefix, 0) == 0 || !m_accounts.byPrefix(player)) continue;
                if (!table.players.count(player)) continue;
                changes.push_back(change::SetStack{{player, room.code, position, chips}});
            }
            break;
        }
    }
    // All of this call's events go into one batch; record drops it when it is empty.
    record(std::move(changes));
}

void RoomState::advance(TimePoint now)
{
    for (auto& [code, room] : m_rooms) {
        for (int position = 0; position < Room::TableCount; ++position) {
            // Only one table's lock is held at a time. The caller holds the state lock shared,
            // which keeps m_rooms stable while this loop runs.
            std::lock_guard lock(room.tables[position].mutex);
            room.tables[position].game->advance(now);
            settle(room, position);
        }
    }
}

void RoomState::record(std::vector<StoreChange> batch)
{
    // Dropping empty batches means takeChanges never yields an empty batch.
    if (batch.empty()) return;
    std::lock_guard lock(m_changesMutex);
    m_changes.push_back(std::move(batch));
}

std::vector<std::vector<StoreChange>> RoomState::takeChanges()
{
    std::lock_guard lock(m_changesMutex);
    // The list is left empty, so each batch is handed over once.
    return std::exchange(m_changes, {});
}

} // namespace vantor::server
