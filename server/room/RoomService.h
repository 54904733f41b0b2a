#pragma once

#include "server/holdem/TableGame.h"
#include "server/http/HttpReply.h"
#include "server/http/HttpRequest.h"
#include "server/room/RoomAdmin.h"
#include "server/room/RoomClock.h"
#include "server/room/RoomState.h"
#include "server/room/SecureRandom.h"
#include "server/store/RoomStore.h"
#include "server/store/StoreWriter.h"

#include <mutex>
#include <string>
#include <vector>

namespace vantor::server {

// The room server's front: it holds the room's state behind one lock, finds the page of every
// request (RoomPages.h) and runs it (TablePages.h, RegistrationPages.h, WebPages.h, Avatars.h),
// moves the tables on with tick(), and runs the admin commands (RoomAdmin.h). The lock is never
// held during network or disk I/O: what the state records for the store is queued to the
// StoreWriter under the lock and written on the writer's thread.
class RoomService
{
public:
    static constexpr int TablesPerRoom = Room::TableCount;
    static constexpr std::int64_t PointsPerHandWon = RoomState::PointsPerHandWon;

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
    // Queues what the state recorded since the last call; called under the lock.
    void queueChanges();
    HttpReply pullPage(const std::string& code, const HttpRequest& request);

    RoomStore& m_store;
    SecureRandom& m_random;
    const RoomClock& m_clock;
    StoreWriter m_writer;

    std::mutex m_mutex;
    RoomState m_state;
};

} // namespace vantor::server
