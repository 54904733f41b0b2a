/*
 * Holds the rooms, with three tables each, and the player accounts in memory under one mutex, and
 * turns every change of them into batches of store changes that the StoreWriter applies on its own
 * thread. start rebuilds memory from the store: it first returns stale stacks to balances, then
 * gives each stored room the default tables before laying stored descriptions and bots over them.
 * tick advances each table's game, and settle turns the game's events into balance, points and
 * stack changes. setTable, addBot, createRoom and settle take no lock themselves; the shown
 * callers call them with m_mutex held.
 */
#include "server/RoomService.h"

#include "server/RoomCode.h"

#include <iostream>

namespace vantor::server {

// Indexed by table position; start and createRoom give each room these three games before any
// stored description replaces them.
const std::array<const char*, RoomService::TablesPerRoom> DefaultTableDescriptions = {
    "Game:Practice-Buy:1000/1000-Lim:NL-Amt:20-Style:blinds",
    "Game:Cash-Buy:100/500-Lim:NL-Amt:4-Style:blinds",
    "Game:Cash-Buy:200/1000-Lim:4/8-Amt:4-Style:blinds",
};

// The StoreWriter is built here, so its writer thread runs from construction on, before start
// loads anything.
RoomService::RoomService(RoomStore& store, SecureRandom& random, const RoomClock& clock,
                         TableGameFactory factory, RoomServiceSettings settings)
    : m_store(store), m_random(random), m_clock(clock), m_factory(std::move(factory)),
      m_settings(std::move(settings)), m_writer(store)
{}

RoomService::~RoomService() = default;

void RoomService::start()
{
    // Stacks are returned before load, so the balances loaded below already include those chips.
    const int returned = m_store.returnStacks();
    if (returned > 0)
        std::cerr << "VantorRoom: returned " << returned << " table stacks of the last run to their balances"
                  << std::endl;
    const StoredState state = m_store.load();
    // The store is read before the lock is taken, so only the in-memory rebuild blocks other
    // callers.
    std::lock_guard lock(m_mutex);
    m_accounts.load(state);
    m_chipsIssued = state.chipsIssued;
    m_rooms.clear();
    m_lastTable.clear();
    // Every stored room first gets the three default tables, so a table without a stored
    // description still has a game; errors of the defaults are ignored.
    for (const auto& code : state.rooms) {
        Room& room = m_rooms[code];
        room.code = code;
        for (int position = 0; position < TablesPerRoom; ++position) {
            std::string error;
            setTable(room, position, DefaultTableDescriptions[position], error);
        }
    }
    // Stored descriptions replace the defaults; an unknown room or an out-of-range position is
    // skipped silently, and a refused description is logged while the default stays.
    for (const auto& stored : state.tables) {
        Room* room = findRoom(stored.room);
        std::string error;
        if (room && stored.position >= 0 && stored.position < TablesPerRoom &&
            !setTable(*room, stored.position, stored.description, error))
            std::cerr << "VantorRoom: table " << stored.room << "/" << stored.position
                      << " keeps its default: " << error << std::endl;
    }
    // Bots are seated after the descriptions so they sit at the final game; no store change is
    // queued because they came from the store.
    for (const auto& bot : state.bots) {
        Room* room = findRoom(bot.room);
        if (room && bot.position >= 0 && bot.position < TablesPerRoom) addBot(*room, bot.position, bot.name);
    }
}

bool RoomService::flush()
{
    return m_writer.flush();
}

RoomService::Room* RoomService::findRoom(const std::string& code)
{
    auto found = m_rooms.find(code);
    return found == m_rooms.end() ? nullptr : &found->second;
}

// Returns false for a code already in use and adds nothing to changes; otherwise appends one
// AddRoom and three SetTable entries, which the caller queues as a single batch.
bool RoomService::createRoom(const std::string& code, std::vector<StoreChange>& changes)
{
    if (m_rooms.count(code)) return false;
    Room& room = m_rooms[code];
    room.code = code;
    changes.push_back(change::AddRoom{code});
    for (int position = 0; position < TablesPerRoom; ++position) {
        std::string error;
        setTable(room, position, DefaultTableDescriptions[position], error);
        changes.push_back(change::SetTable{{code, position, DefaultTableDescriptions[position]}});
    }
    return true;
}

// Validates before touching the table: unparsable stakes, a game the factory refuses, or seated
// players each set error and leave description, stakes and game as they were.
bool RoomService::setTable(Room& room, int position, const std::string& description, std::string& error)
{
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
    Table& table = room.tables[position];
    if (!table.players.empty()) {
        error = "players are seated at table " + std::to_string(position) + " of room " + room.code;
        return false;
    }
    // Bots are copied before the old game is replaced and are seated again in the new one; a bot
    // the new game does not seat drops out of table.bots.
    const auto bots = table.bots;
    table.description = description;
    table.stakes = *stakes;
    table.game = std::move(game);
    table.bots.clear();
    for (const auto& name : bots)
        addBot(room, position, name);
    return true;
}

int RoomService::addBot(Room& room, int position, const std::string& name)
{
    Table& table = room.tables[position];
    // With botChips 0 and a maximum buy-in of 1000, the bot brings 1000 chips; a positive botChips
    // applies to every table alike.
    const std::int64_t chips = m_settings.botChips > 0 ? m_settings.botChips : table.stakes.maxBuyIn;
    const int seat = table.game->addBot(name, chips, BotStyle::Balanced);
    // Only a positive seat counts as seated, and only then is the name recorded; callers check the
    // returned seat before storing an AddBot.
    if (seat > 0) table.bots.insert(name);
    return seat;
}

// Returns the position of the first table seating prefix, or -1 when the player sits at none in
// this room.
int RoomService::tableOf(const Room& room, const std::string& prefix) const
{
    for (int position = 0; position < TablesPerRoom; ++position)
        if (room.tables[position].players.count(prefix)) return position;
    return -1;
}

// Persists what a table reports: chips going back to balances, prize points and the stacks
// settled at the end of a hand, in one transaction per table and call.
void RoomService::settle(Room& room, int position)
{
    Table& table = room.tables[position];
    std::vector<StoreChange> changes;
    for (const auto& event : table.game->takeEvents()) {
        // Bot events never reach the store.
        if (event.bot) continue;
        AccountBook::Account* account = m_accounts.byPrefix(event.playerId);
        switch (event.kind) {
        case TableEvent::Kind::ChipsReturned:
            // The player leaves the seated map even without an account or at a non-cash table; at
            // a cash table the chips go back to the balance and the stack is removed (SetStack
            // with 0) in the same batch, so the move is one transaction.
            table.players.erase(event.playerId);
            if (!account || !table.stakes.cash) break;
            account->balance += event.chips;
            changes.push_back(change::AddToBalance{event.playerId, event.chips});
            changes.push_back(change::SetStack{{event.playerId, room.code, position, 0}});
            break;
        case TableEvent::Kind::HandWon:
            if (!account) break;
            account->points += PointsPerHandWon;
            changes.push_back(change::AddPoints{event.playerId, PointsPerHandWon});
            break;
        case TableEvent::Kind::StacksSettled:
            if (!table.stakes.cash) break;
            for (const auto& [player, chips] : event.stacks) {
                // Ids starting with bot:, players without an account, and players already erased
                // by an earlier ChipsReturned in this pass get no stack record, so a departed
                // player's stack is not written again.
                if (player.rfind("bot:", 0) == 0 || !m_accounts.byPrefix(player)) continue;
                if (!table.players.count(player)) continue;
                changes.push_back(change::SetStack{{player, room.code, position, chips}});
            }
            break;
        }
    }
    // The writer drops an empty batch, so a table without events costs no transaction.
    m_writer.queue(std::move(changes));
}

void RoomService::settleAll()
{
    for (auto& [code, room] : m_rooms)
        for (int position = 0; position < TablesPerRoom; ++position)
            settle(room, position);
}

void RoomService::tick()
{
    std::lock_guard lock(m_mutex);
    // One clock reading serves all tables, so every game advances to the same instant.
    const auto now = m_clock.steadyNow();
    for (auto& [code, room] : m_rooms) {
        for (int position = 0; position < TablesPerRoom; ++position) {
            room.tables[position].game->advance(now);
            settle(room, position);
        }
    }
}

bool RoomService::seatPlayer(Room& room, AccountBook::Account& account, int position)
{
    const int current = tableOf(room, account.prefix);
    // Seating at the table the player already occupies succeeds without a second buy-in.
    if (current == position) return true;
    if (current >= 0) return false; // one seat per player and room
    Table& table = room.tables[position];
    const auto registration = account.registrations.find(room.code);
    const std::string name =
        registration != account.registrations.end() ? registration->second.nickname : account.prefix;
    // At a non-cash table the player gets the maximum buy-in and the balance is untouched. At a
    // cash table with stakes 100/500, a balance of 300 buys in 300, a balance of 800 buys in 500,
    // and a balance of 50 is refused.
    std::int64_t chips = table.stakes.maxBuyIn;
    if (table.stakes.cash) {
        if (account.balance < table.stakes.minBuyIn) return false;
        chips = std::min(account.balance, table.stakes.maxBuyIn);
    }
    // The game is asked first; only when it returns a nonzero seat are the maps and the balance
    // changed, so a refusal changes nothing.
    if (table.game->seat(account.prefix, name, chips) == 0) return false;
    table.players.emplace(account.prefix, &account);
    m_lastTable[{account.prefix, room.code}] = position;
    if (table.stakes.cash) {
        account.balance -= chips;
        // Debit and stack go in one batch, hence one store transaction.
        m_writer.queue({change::AddToBalance{account.prefix, -chips},
                        change::SetStack{{account.prefix, room.code, position, chips}}});
    }
    return true;
}

std::string RoomService::faceAddress(const std::string& host, const std::string& room,
                                     const std::string& prefix) const
{
    return "http://" + host + std::string(roomcode::Directory) + room + "/faces/" + prefix + ".jpg";
}

void RoomService::createDemo()
{
    std::vector<StoreChange> changes;
    {
        std::lock_guard lock(m_mutex);
        // Offsets 0 to 3 give four consecutive codes from 00113; createRoom skips codes that
        // exist, so repeating the call adds no room.
        for (int offset = 0; offset < 4; ++offset)
            createRoom(*roomcode::following("00113", offset), changes);
        Room& first = m_rooms["00113"];
        // Bots are added only while the first table of 00113 has none, so a second call does not
        // add them twice; an AddBot is stored only for a bot the game seated.
        if (first.tables[0].bots.empty()) {
            for (const char* name : {"Ace Bot", "River Bot", "Button Bot"}) {
                if (addBot(first, 0, name) > 0) changes.push_back(change::AddBot{{"00113", 0, name}});
            }
        }
        m_writer.queue(std::move(changes));
    }
    // flush waits for the disk, so it runs after the lock is released.
    flush();
}

} // namespace vantor::server
