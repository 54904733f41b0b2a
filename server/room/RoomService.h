#pragma once

#include "server/holdem/TableGame.h"
#include "server/http/HttpReply.h"
#include "server/http/HttpRequest.h"
#include "server/http/LoginThrottle.h"
#include "server/http/RateLimiter.h"
#include "server/room/AvatarLoginPage.h"
#include "server/room/RoomAdmin.h"
#include "server/room/RoomClock.h"
#include "server/room/RoomState.h"
#include "server/room/SecureRandom.h"
#include "server/store/RoomStore.h"
#include "server/store/StoreWriter.h"

#include <filesystem>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

namespace vantor::server {

// The room server's front: it holds the room's state, finds the page of every request
// (RoomPages.h) and runs it (TablePages.h, RegistrationPages.h, WebPages.h, Avatars.h), moves the
// tables on with tick(), and runs the admin commands (RoomAdmin.h).
//
// Pages and the tick hold the state lock shared and take one table's lock (and the accounts lock
// briefly) for what they touch, so a pull at one table never waits for the tick or the requests
// of other tables; admin commands, loading and creating rooms hold the state lock alone. The
// whole lock order is in RoomState's comment; the service's own queue lock comes after all of
// them and only orders the hand-over of recorded changes to the writer. No lock is held during
// network or disk I/O: what the state records for the store is queued to the StoreWriter in the
// order it was recorded (per table, in the order the table's lock was held) and written on the
// writer's thread.
//
// Before a page runs, the service applies the per-address limits of its settings (client
// addresses as ClientAddress.h keys them): the registration pages are rate limited (the number
// page also for all addresses together), and an
// address whose requests carried too many ids that name no account is refused for a while; both
// answer 503 with Retry-After. The failed logins are summed up in one log line a minute.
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

    // Takes an uploaded avatar file named "<player id prefix>.jpg": it must be a JPEG picture,
    // and its player must have made an authenticated request from the uploader's address within
    // the upload session limit, so an upload can only replace the uploader's own face. True when
    // the picture was moved into the faces folder; every refusal looks the same to the uploader.
    bool acceptAvatar(const std::string& fileName, const std::filesystem::path& file,
                      const std::string& clientAddress);

    // Creates the demo rooms 00113 to 00116 when missing, with bots at the practice table of
    // 00113.
    void createDemo();

    // The avatar upload server's login that the room hands to its players (AvatarLoginPage.h);
    // set before the server starts serving.
    void setAvatarUploadLogin(AvatarUploadLogin login) { m_uploadLogin = std::move(login); }

private:
    // Queues what the state recorded since the last call, in the order it was recorded; called
    // with no table or accounts lock held.
    void queueChanges();
    HttpReply pullPage(const std::string& code, const HttpRequest& request, TimePoint now);
    HttpReply registrationNumber(const std::string& code, const HttpRequest& request, TimePoint now);
    // Passes the failed logins the state counted on this thread to the throttle.
    void countLoginFailures(const std::string& address, TimePoint now);

    RoomStore& m_store;
    SecureRandom& m_random;
    const RoomClock& m_clock;
    StoreWriter m_writer;

    std::mutex m_drawMutex; // the random source, for new ids drawn outside the room's lock
    RateLimiter m_registrationNumbers;
    RateLimiter m_allRegistrationNumbers; // one bucket for every address together
    RateLimiter m_registrations;
    LoginThrottle m_logins;

    std::shared_mutex m_stateMutex; // shared: pages and the tick; alone: admin, loading, new rooms
    std::mutex m_queueMutex;        // takes and queues recorded changes as one step
    RoomState m_state;
    AvatarUploadLogin m_uploadLogin;
};

} // namespace vantor::server
