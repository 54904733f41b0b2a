#pragma once

#include "server/holdem/TableGame.h"
#include "server/holdem/TableStakes.h"
#include "server/holdem/TableTiming.h"
#include "server/room/AccountBook.h"
#include "server/room/ShortLock.h"
#include "server/store/StoreChange.h"
#include "server/store/StoredState.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vantor::server {

struct RoomServiceSettings
{
    // The link value the registration number page requires (empty: any).
    std::string registrationLink = "VWTQHLPNBZ3RMMXYD55KAF";
    // Where uploaded avatar pictures are kept ("<prefix>.jpg"); empty: no avatars.
    std::filesystem::path facesFolder;
    std::size_t maxAvatarBytes = 256 * 1024;
    // Where the live videos are kept ("Dealer.mp4", "Seat1.mp4" to "Seat9.mp4"); empty: none.
    std::filesystem::path videosFolder;
    // Chips a computer player brings to a practice table (0: the table's maximum buy-in).
    std::int64_t botChips = 0;
    // Chips put on a new account's balance when it registers in its first room (the demo gives
    // newcomers something to try the cash tables with); 0: none.
    std::int64_t startingBalance = 0;

    // New ids wait this long at most for their first registration, and at most this many at once.
    std::chrono::seconds pendingIdLifetime{600};
    std::size_t pendingIdLimit = 10000;
    // Per client address: registration numbers, registrationBurst at once and then one every
    // registrationInterval; account registrations (four per new player) four times as many.
    double registrationBurst = 20;
    std::chrono::milliseconds registrationInterval{30000};
    // All addresses together: registration numbers, registrationTotalBurst at once and then one
    // every registrationTotalInterval. This bounds how fast the ids can be used up however many
    // addresses a flood comes from: at one a second, the 32^6 prefixes last over 30 years.
    double registrationTotalBurst = 600;
    std::chrono::milliseconds registrationTotalInterval{1000};
    // Per client address: requests with an id that names no account, loginFailureBurst at once
    // and then one every loginFailureInterval; past that the address is refused for a while.
    double loginFailureBurst = 30;
    std::chrono::milliseconds loginFailureInterval{1000};
    // An avatar upload is taken only while its player has made an authenticated request from the
    // uploader's address within this time (the program pulls every few seconds while it runs).
    std::chrono::seconds uploadSessionLimit{120};
};

// One table of a room: its game description and stakes, the game that runs there, the computer
// players seated there and the seated players by prefix with their accounts (the account book
// never moves an account while the server runs, so a pull reaches the seated players' accounts
// without lookups). Its lock guards the game, the bots and the seated players while the room
// service serves requests (the description and stakes change only while the service holds the
// whole state alone).
struct RoomTable
{
    mutable ShortLock mutex;
    std::string description;
    TableStakes stakes;
    std::unique_ptr<TableGame> game;
    std::set<std::string> bots;
    std::map<std::string, AccountBook::Account*> players;
};

// A room: its code and its three tables (positions 0, 1 and 2).
struct Room
{
    static constexpr int TableCount = 3;

    std::string code;
    std::array<RoomTable, TableCount> tables;
    // A live dealer room: its pulls name the live videos (set for the demo rooms; not stored).
    bool liveVideo = false;
};

// The default game descriptions of a new room's three tables.
extern const std::array<const char*, Room::TableCount> DefaultTableDescriptions;

// Everything the room server knows in memory: accounts, rooms and their tables, where each
// player last sat, the chips issued. Every change that must outlive the process is recorded as a
// batch of store changes, taken by the service with takeChanges() and queued to the store writer
// in the same order, so memory and store never disagree about a movement of chips.
//
// Locks, always taken in this order and never the other way round:
//   1. the room service's state lock (shared for pages and the tick; alone for admin, loading
//      and creating rooms, which may change the room list and table descriptions);
//   2. one table's lock (RoomTable::mutex); two or more tables only as a room's three tables in
//      position order (seating, where one seat per room is checked), never tables of two rooms;
//   3. the accounts lock (accountsMutex()): the account book, balances and points, the player's
//      last table, the chips issued; it is taken last and never held while taking a table's;
//   4. the change list's own lock, inside record() and takeChanges().
// Functions marked "tables held" expect the caller to hold the named table locks (or the state
// lock alone); the others take what they need. Accounts stay where they are while the server
// runs, so an Account* found under the accounts lock stays valid after it is released (its
// prefix never changes; its other fields are read and written under the accounts lock).
class RoomState
{
public:
    static constexpr std::int64_t PointsPerHandWon = 100;

    RoomState(TableGameFactory factory, RoomServiceSettings settings);

    // Replaces everything with the stored state: every stored room with its default tables, then
    // the stored tables and bots. Returns a line for each stored table that keeps its default.
    std::vector<std::string> load(const StoredState& state);

    const RoomServiceSettings& settings() const { return m_settings; }
    // The account book; used under accountsMutex() (or the state lock alone).
    AccountBook& accounts() { return m_accounts; }
    ShortLock& accountsMutex() { return m_accountsMutex; }
    const std::map<std::string, Room>& rooms() const { return m_rooms; }
    std::int64_t chipsIssued() const { return m_chipsIssued; }
    void addIssued(std::int64_t chips) { m_chipsIssued += chips; }

    Room* findRoom(const std::string& code);
    // Creates the room with its default tables; false when it exists.
    bool createRoom(const std::string& code);
    // Gives the table a new game description (its bots sit down again at the new game); false
    // with the reason in error when the description is refused or players are seated there.
    bool setTable(Room& room, int position, const std::string& description, std::string& error);
    // Seats a computer player with the room's bot chips; returns the seat or 0.
    int addBot(Room& room, int position, const std::string& name);

    // The position of the table where the player sits in the room, or -1 (tables held: all
    // three of the room).
    int tableOf(const Room& room, const std::string& prefix) const;
    // Where the player sat last in this room (-1: none); takes the accounts lock.
    int lastTable(const Room& room, const std::string& prefix);
    // The same with the accounts lock held.
    int lastTableLocked(const Room& room, const std::string& prefix) const;
    void forgetPlayerTable(const Room& room, const std::string& prefix);
    // Seats the player at the table with a buy-in taken from the balance at a cash table (as much
    // as the balance allows up to the maximum); true when the player sits there now. One seat per
    // player and room; a player who sits there already takes his seat again (the game hears of
    // it, so a program started anew gets the turn the table waits for). Tables held: all three of
    // the room.
    bool seatPlayer(Room& room, AccountBook::Account& account, int position);
    // Records what the table reports: chips going back to balances, prize points and the stacks
    // settled at the end of a hand, as one batch per table and call. Tables held: this one.
    void settle(Room& room, int position);
    // Moves every table on to now and settles it, taking each table's lock in turn, so requests
    // at the other tables go on meanwhile.
    void advance(TimePoint now);

    // Counts a request whose player id names no account (a failed login, for the throttle). A
    // request runs on one thread from its start to takeLoginFailures(), so the count is kept per
    // thread and requests served at the same time never get each other's failures.
    void noteLoginFailure() { ++t_loginFailures; }
    // The failed logins counted on this thread since the last call.
    int takeLoginFailures() { return std::exchange(t_loginFailures, 0); }

    // Records a batch of store changes (an empty batch is dropped).
    void record(std::vector<StoreChange> batch);
    // The batches recorded since the last call, oldest first.
    std::vector<std::vector<StoreChange>> takeChanges();

private:
    TableGameFactory m_factory;
    RoomServiceSettings m_settings;
    AccountBook m_accounts;
    std::map<std::string, Room> m_rooms;
    std::map<std::pair<std::string, std::string>, int> m_lastTable; // (prefix, room) -> position
    std::int64_t m_chipsIssued = 0;
    ShortLock m_accountsMutex;
    std::mutex m_changesMutex;
    std::vector<std::vector<StoreChange>> m_changes;
    static thread_local int t_loginFailures;
};

} // namespace vantor::server
