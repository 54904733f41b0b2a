/*
 * Routes every HTTP request of the room server and runs its background work. handle() sends live
 * video, server-wide pages and room pages their own ways, and checks rate limits and the login
 * throttle before any room state is touched. Room state is read under the shared lock
 * m_stateMutex, with finer locks inside it; only start(), admin() and createDemo() take that lock
 * exclusively. queueChanges() moves the store changes the state collects into the writer after
 * requests and ticks, and flush() writes them. Registrations and admin commands wait for that
 * write.
 */
#include "server/room/RoomService.h"

#include "server/http/ClientAddress.h"
#include "server/room/LiveVideoPages.h"
#include "server/room/Avatars.h"
#include "server/room/PlayerRecord.h"
#include "server/room/RegistrationPages.h"
#include "server/room/RoomCode.h"
#include "server/room/RoomPages.h"
#include "server/room/TablePages.h"
#include "server/room/WebPages.h"

#include "protocol/RecordFields.h"

#include <iostream>

namespace vantor::server {
namespace {

// What the room's web pages show of its tables (each table's lock taken in turn).
std::vector<webpages::TableLine> tableLines(const Room& room)
{
    std::vector<webpages::TableLine> lines;
    for (const auto& table : room.tables) {
        // Each table's own lock is held only while its line is copied, never for two tables at
        // once.
        std::lock_guard lock(table.mutex);
        lines.push_back({table.description, table.game->seatedNames()});
    }
    return lines;
}

// The pages whose requests carry a player id: refused while the address is throttled for
// failed logins.
bool carriesPlayerId(RoomPage page)
{
    // SeatedPlayers, GateCheck, the registration number and the web pages stay reachable while an
    // address is throttled.
    switch (page) {
    case RoomPage::Pull:
    case RoomPage::Push:
    case RoomPage::Offline:
    case RoomPage::OverviewPlayers:
    case RoomPage::OverviewGames:
    case RoomPage::MultiRoomCheck:
    case RoomPage::AvatarLogin:
    case RoomPage::Registration:
        return true;
    default:
        return false;
    }
}

} // namespace

RoomService::RoomService(RoomStore& store, SecureRandom& random, const RoomClock& clock,
                         TableGameFactory factory, RoomServiceSettings settings)
    : m_store(store), m_random(random), m_clock(clock), m_writer(store),
      m_registrationNumbers(settings.registrationBurst, settings.registrationInterval),
      m_allRegistrationNumbers(settings.registrationTotalBurst, settings.registrationTotalInterval, 1),
      m_registrations(settings.registrationBurst * 4, settings.registrationInterval / 4),
      m_logins("HTTP", settings.loginFailureBurst, settings.loginFailureInterval),
      m_state(std::move(factory), std::move(settings))
{}

RoomService::~RoomService() = default;

void RoomService::start()
{
    // Stacks from the last run and orphan accounts are handled in the store before load(), so the
    // loaded state already includes their results.
    const int returned = m_store.returnStacks();
    if (returned > 0)
        std::cerr << "VantorRoom: returned " << returned << " table stacks of the last run to their balances"
                  << std::endl;
    const int orphans = m_store.removeOrphanAccounts();
    if (orphans > 0)
        std::cerr << "VantorRoom: removed " << orphans << " accounts that were never registered in a room"
                  << std::endl;
    const StoredState stored = m_store.load();
    // An exclusive lock, because load() replaces the whole state.
    std::unique_lock lock(m_stateMutex);
    for (const auto& problem : m_state.load(stored))
        std::cerr << "VantorRoom: " << problem << std::endl;
}

void RoomService::queueChanges()
{
    // m_queueMutex keeps the batches in the order they were taken, even when several threads queue
    // changes at once.
    std::lock_guard lock(m_queueMutex);
    for (auto& batch : m_state.takeChanges())
        m_writer.queue(std::move(batch));
}

bool RoomService::flush()
{
    return m_writer.flush();
}

HttpReply RoomService::handle(const HttpRequest& request)
{
    // Live video is matched before room paths, with its prefix in exact case, and needs no state
    // lock.
    if (request.path.rfind(livevideo::PathPrefix, 0) == 0)
        return livevideo::page(m_state.settings().videosFolder, request.path);
    const auto path = roomcode::splitPath(request.path);
    // A path that names a room with an invalid code gets 404 right away.
    if (!path) return HttpReply::notFound(request.path);
    if (path->code.empty()) {
        switch (serverPageOf(path->page)) {
        case ServerPage::Lobby:
            return HttpReply::html(webpages::serverLobby());
        case ServerPage::PlayerManual:
            return HttpReply::html(webpages::playerManual());
        case ServerPage::None:
            break;
        }
        return HttpReply::notFound(request.path);
    }
    const RoomPage page = roomPageOf(path->page);
    const TimePoint now = m_clock.steadyNow();
    const std::string address = clientAddressKey(request.peer);
    if (page == RoomPage::RegistrationNumber || page == RoomPage::Registration) {
        // Registration numbers and registrations each draw on their own per-address limiter. A
        // positive wait means the caller must wait that long, and it becomes Retry-After.
        RateLimiter& limiter = page == RoomPage::RegistrationNumber ? m_registrationNumbers : m_registrations;
        const auto wait = limiter.take(address, now);
        if (wait > RateLimiter::LimitClock::duration::zero())
            return HttpReply::unavailable("too many registrations from your address, try again later",
                                          retryAfterSeconds(wait));
        if (page == RoomPage::RegistrationNumber) {
            // Registration numbers also draw on one limiter for the whole room (empty key), so
            // many addresses together cannot drain the id space.
            const auto allWait = m_allRegistrationNumbers.take({}, now);
            if (allWait > RateLimiter::LimitClock::duration::zero())
                return HttpReply::unavailable("too many registrations at this room, try again later",
                                              retryAfterSeconds(allWait));
        }
    }
    // The throttle counts failed logins per address; the failures are charged later by
    // countLoginFailures().
    if (carriesPlayerId(page) && !m_logins.allows(address, now))
        return HttpReply::unavailable("too many unknown player ids from your address, try again later",
                                      retryAfterSeconds(m_logins.wait(address, now)));
    // The pull page and the registration number page lock on their own, so they return before the
    // shared block below.
    if (page == RoomPage::Pull) return pullPage(path->code, request, now);
    if (page == RoomPage::RegistrationNumber) return registrationNumber(path->code, request, now);
    if (page == RoomPage::Face) {
        {
            // Only the room's existence is checked under the lock; the picture file is read after
            // the lock is released.
            std::shared_lock lock(m_stateMutex);
            if (!m_state.findRoom(path->code)) return HttpReply::notFound(request.path);
        }
        return facePage(m_state.settings().facesFolder, path->page);
    }

    HttpReply reply;
    {
        std::shared_lock lock(m_stateMutex);
        Room* room = m_state.findRoom(path->code);
        if (!room) return HttpReply::notFound(request.path);
        switch (page) {
        case RoomPage::Push:
            reply = pushPage(m_state, *room, pushChannel(path->page), request, now);
            break;
        case RoomPage::Offline:
            reply = offlinePage(m_state, *room, request, now);
            break;
        case RoomPage::OverviewPlayers:
        case RoomPage::OverviewGames:
            reply = overviewPage(m_state, *room, request, page == RoomPage::OverviewGames, now);
            break;
        case RoomPage::SeatedPlayers:
            reply = seatedPage(*room, request);
            break;
        case RoomPage::MultiRoomCheck:
            reply = multiRoomPage(m_state, *room, request);
            break;
        case RoomPage::AvatarLogin:
            reply = avatarLoginPage(m_state, *room, request, now, m_uploadLogin);
            break;
        case RoomPage::Registration:
            reply = registrationPage(m_state, *room, request, now);
            break;
        case RoomPage::GateCheck:
            reply = HttpReply::html(room->code + " " + webpages::gateCheck(room->code));
            break;
        case RoomPage::ServerLobby:
            reply = HttpReply::html(webpages::serverLobby());
            break;
        case RoomPage::RoomLobby:
        case RoomPage::RoomClub:
            reply = HttpReply::html(page == RoomPage::RoomLobby
                                        ? webpages::roomLobby(room->code, tableLines(*room))
                                        : webpages::roomClub(room->code, tableLines(*room)));
            break;
        case RoomPage::RoomCharity:
            reply = HttpReply::html(webpages::roomCharity(room->code));
            break;
        case RoomPage::PlayerManual:
            reply = HttpReply::html(webpages::playerManual());
            break;
        case RoomPage::Pull:
        case RoomPage::RegistrationNumber:
        case RoomPage::Face:
        case RoomPage::None:
            reply = HttpReply::notFound(path->page);
            break;
        }
        // Failures noted while the page ran are charged to this address and the changes are
        // queued, both before the shared lock is released.
        countLoginFailures(address, now);
        queueChanges();
    }
    // A registration is answered only once it is stored (the first one of a new id with its
    // account), so a crash cannot lose an account that the player program has already written into
    // its room key file; while the store fails the answer is empty, which the program takes as a
    // failure.
    if (page == RoomPage::Registration && !reply.body.empty() && !flush()) return HttpReply::empty();
    return reply;
}

// A new id: the random draw and its hashes are made outside the room's lock; only the choice of
// a free prefix happens under it, so a flood of requests never holds the room up and a nearly
// full id space cannot make the choice spin.
HttpReply RoomService::registrationNumber(const std::string& code, const HttpRequest& request, TimePoint now)
{
    // A request without the link is answered empty before any random draw is made.
    if (!carriesRegistrationLink(m_state.settings(), request)) return HttpReply::empty();
    AccountBook::IdDraw draw;
    {
        // m_drawMutex serialises use of the shared random source; the state lock is not held
        // during the draw.
        std::lock_guard drawLock(m_drawMutex);
        draw = AccountBook::drawId(m_random);
    }
    std::shared_lock lock(m_stateMutex);
    if (!m_state.findRoom(code)) return HttpReply::notFound(request.path);
    return registrationNumberPage(m_state, draw, now);
}

void RoomService::countLoginFailures(const std::string& address, TimePoint now)
{
    // Each failure the state counted since the last take is charged to this address once.
    for (int failures = m_state.takeLoginFailures(); failures > 0; --failures)
        m_logins.failed(address, now);
}

// The pull, the heartbeat of every player program: only the caller's table is locked while its
// record is filled (the accounts briefly); the record and the reply text are built in buffers
// that each server thread keeps, so a pull allocates no record. A pull records no store change.
HttpReply RoomService::pullPage(const std::string& code, const HttpRequest& request, TimePoint now)
{
    // These buffers live for the whole thread, so each pull reuses the storage of the previous
    // one.
    thread_local std::vector<std::string> fields;
    thread_local std::string text;
    record::resetToIdle(fields);
    {
        std::shared_lock lock(m_stateMutex);
        Room* room = m_state.findRoom(code);
        if (!room) return HttpReply::notFound(request.path);
        const bool known = fillPullRecord(m_state, *room, request, now, fields);
        // Failures are charged before an unknown caller gets its empty reply, so repeated unknown
        // ids reach the throttle.
        countLoginFailures(clientAddressKey(request.peer), now);
        if (!known) return HttpReply::empty();
        // Video fields are filled only when the room has a live dealer and a video folder is set,
        // matching the folder check in livevideo::page().
        if (room->liveVideo && !m_state.settings().videosFolder.empty())
            livevideo::fillFields(fields, request.host);
    }
    // The clock is written after the lock is released, and after fillPullRecord(), so it is never
    // overwritten by the record.
    fields[field::ServerClock] = record::clockText(m_clock.wallNow());
    record::formatReplyInto(fields, text);
    return HttpReply::text(text);
}

void RoomService::tick()
{
    const TimePoint now = m_clock.steadyNow();
    {
        std::shared_lock lock(m_stateMutex);
        // A shared lock is enough here: advancing takes whatever finer locks it needs, while
        // requests keep running.
        m_state.advance(now);
    }
    // Changes made by advance() are queued but not flushed; a later flush writes them.
    queueChanges();
    if (const auto line = m_logins.summary(now)) std::cerr << "VantorRoom: " << *line << std::endl;
}

AdminResult RoomService::admin(const std::vector<std::string>& arguments)
{
    AdminResult result;
    {
        // An exclusive lock, because admin commands change rooms, tables and balances directly.
        std::unique_lock lock(m_stateMutex);
        result = applyAdminCommand(m_state, arguments);
        queueChanges();
    }
    // The flush runs after the lock is released, so requests are not blocked while the store
    // writes.
    flush();
    return result;
}

void RoomService::runQueuedCommands()
{
    for (const auto& command : m_store.pendingCommands()) {
        // Each stored command runs like a direct admin call, and its exit code and output are
        // written back under its id.
        const AdminResult result = admin(command.arguments);
        m_store.finishCommand(command.id, result.exitCode, result.output);
    }
}

bool RoomService::acceptAvatar(const std::string& fileName, const std::filesystem::path& file,
                               const std::string& clientAddress)
{
    const RoomServiceSettings& settings = m_state.settings();
    // No faces folder means uploads are off. The file-name prefix and the JPEG check are tested
    // next, before any lock is taken.
    if (settings.facesFolder.empty()) return false;
    const std::string prefix = avatarPrefix(fileName);
    if (prefix.empty() || !looksLikeJpegFile(file, settings.maxAvatarBytes)) return false;
    {
        std::shared_lock lock(m_stateMutex);
        std::lock_guard accountsLock(m_state.accountsMutex());
        // The upload needs a live session of that player from the same address, no older than
        // uploadSessionLimit.
        if (!m_state.accounts().hasLiveSession(prefix, clientAddressKey(clientAddress), m_clock.steadyNow(),
                                               settings.uploadSessionLimit))
            return false;
    }
    // The file is stored outside every lock, since moving it is file system work.
    if (!storeAvatarFile(settings.facesFolder, prefix, file)) return false;
    {
        std::shared_lock lock(m_stateMutex);
        std::lock_guard accountsLock(m_state.accountsMutex());
        // If the account is gone by now, the file stays stored and true is still returned, but no
        // avatar flag or change is recorded.
        if (AccountBook::Account* account = m_state.accounts().byPrefix(prefix)) {
            account->avatar = true;
            m_state.record({change::SetAvatar{prefix}});
        }
    }
    queueChanges();
    return true;
}

void RoomService::createDemo()
{
    {
        std::unique_lock lock(m_stateMutex);
        // Creates 00113 to 00116; createRoom() skips rooms that already exist, so a repeated demo
        // start does not fail.
        for (int offset = 0; offset < 4; ++offset)
            m_state.createRoom(*roomcode::following("00113", offset));
        for (int offset = 0; offset < 4; ++offset)
            m_state.findRoom(*roomcode::following("00113", offset))->liveVideo = true;
        Room& first = *m_state.findRoom("00113");
        // Bots are added only when table 0 of 00113 has none, so restarting the demo does not seat
        // them twice; a change is recorded only for a bot that got a seat.
        if (first.tables[0].bots.empty()) {
            for (const char* name : {"Ace Bot", "River Bot", "Button Bot"}) {
                if (m_state.addBot(first, 0, name) > 0) m_state.record({change::AddBot{{"00113", 0, name}}});
            }
        }
        queueChanges();
    }
    flush();
}

} // namespace vantor::server
