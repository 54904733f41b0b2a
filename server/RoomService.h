#pragma once

#include "server/AccountBook.h"
#include "server/http/HttpReply.h"
#include "server/http/HttpRequest.h"
#include "server/RoomClock.h"
#include "server/store/RoomStore.h"
#include "server/SecureRandom.h"
#include "server/store/StoreWriter.h"
#include "server/holdem/TableGame.h"
#include "server/holdem/TableStakes.h"

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace vantor::server {

struct RoomServiceSettings
{
    // The link value the registration number page requires (empty: any).
    std::string registrationLink = "VWTQHLPNBZ3RMMXYD55KAF";
    // Where uploaded avatar pictures are kept ("<prefix>.jpg"); empty: no avatars.
    std::filesystem::path facesFolder;
    std::size_t maxAvatarBytes = 256 * 1024;
    // Chips a computer player brings to a practice table (0: the table's maximum buy-in).
    std::int64_t botChips = 0;
};

// The answer of an admin command.
struct AdminResult
{
    int exitCode = 0;
    std::string output;
};

// The room server's state and pages: accounts, rooms with three tables each, seating, the
// per-player records, and the admin commands. Every page is a plain function from a parsed
// request to a reply; all state sits behind one lock that is never held during network or disk
// I/O (store changes are queued to the StoreWriter).
class RoomService
{
public:
    static constexpr int TablesPerRoom = 3;
    static constexpr std::int64_t PointsPerHandWon = 100;

    RoomService(RoomStore& store, SecureRandom& random, const RoomClock& clock, TableGameFactory factory,
                RoomServiceSettings settings = {});
    ~RoomService();

    // Returns the stacks of a server that stopped without settling them, then loads the store.
    void start();
    HttpReply handle(const HttpRequest& request);
    // Moves every table on to now and persists what happened.
    void tick();
    // Runs commands that the admin program left in the store for this running server.
    void runQueuedCommands();
    AdminResult admin(const std::vector<std::string>& arguments);
    // Waits until every change so far is in the store; false when the store kept failing for
    // the writer's time limit (the changes stay queued and are tried again).
    bool flush();

    // Takes an uploaded avatar "<six-digit player number>.jpg" of a registered player: it must
    // be a JPEG picture. Returns an empty text when stored, otherwise the reason for refusing.
    std::string acceptAvatar(const std::string& fileName, const std::string& bytes);

    // Creates the demo rooms 00113 to 00116 when missing, with bots at the practice table of
    // 00113.
    void createDemo();

private:
    struct Table
    {
        std::string description;
        TableStakes stakes;
        std::unique_ptr<TableGame> game;
        std::set<std::string> bots;
        // Seated players by prefix, with their accounts (the account book never moves an account
        // while the server runs), so a pull reaches the seated players' accounts without lookups.
        std::map<std::string, AccountBook::Account*> players;
    };
    struct Room
    {
        std::string code;
        std::array<Table, TablesPerRoom> tables;
    };
    struct Caller
    {
        AccountBook::Account* account = nullptr;
        std::string id;
    };

    HttpReply routeRoomPage(Room& room, const std::string& page, const HttpRequest& request);
    // Fills the caller's table record into fields (which start as an idle record); false when
    // the caller is not registered in the room. Runs under the lock; the reply is formatted after.
    bool fillPullRecord(Room& room, const HttpRequest& request, std::vector<std::string>& fields);
    HttpReply pushPage(Room& room, int channel, const HttpRequest& request);
    HttpReply offlinePage(Room& room, const HttpRequest& request);
    HttpReply overviewPage(Room& room, const HttpRequest& request, bool games);
    HttpReply seatedPage(Room& room, const HttpRequest& request);
    HttpReply multiRoomPage(Room& room, const HttpRequest& request);
    HttpReply registrationNumberPage(const HttpRequest& request);
    HttpReply registrationPage(Room& room, const HttpRequest& request);
    HttpReply facePage(const std::string& page) const;

    AccountBook::Account* caller(Room& room, const HttpRequest& request);
    bool seatPlayer(Room& room, AccountBook::Account& account, int position);
    int tableOf(const Room& room, const std::string& prefix) const;
    void settle(Room& room, int position);
    void settleAll();
    Room* findRoom(const std::string& code);
    bool createRoom(const std::string& code, std::vector<StoreChange>& changes);
    bool setTable(Room& room, int position, const std::string& description, std::string& error);
    int addBot(Room& room, int position, const std::string& name);
    std::string faceAddress(const std::string& host, const std::string& room,
                            const std::string& prefix) const;

    AdminResult adminLocked(const std::vector<std::string>& arguments);

    RoomStore& m_store;
    SecureRandom& m_random;
    const RoomClock& m_clock;
    TableGameFactory m_factory;
    RoomServiceSettings m_settings;
    StoreWriter m_writer;

    std::mutex m_mutex;
    AccountBook m_accounts;
    std::map<std::string, Room> m_rooms;
    std::map<std::pair<std::string, std::string>, int> m_lastTable; // (prefix, room) -> position
    std::int64_t m_chipsIssued = 0;
};

// The default game descriptions of a new room's three tables.
extern const std::array<const char*, RoomService::TablesPerRoom> DefaultTableDescriptions;

} // namespace vantor::server
