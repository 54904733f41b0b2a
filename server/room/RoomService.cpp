#include "server/room/RoomService.h"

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

// What the room's web pages show of its tables.
std::vector<webpages::TableLine> tableLines(const Room& room)
{
    std::vector<webpages::TableLine> lines;
    for (const auto& table : room.tables)
        lines.push_back({table.description, table.game->seatedNames()});
    return lines;
}

} // namespace

RoomService::RoomService(RoomStore& store, SecureRandom& random, const RoomClock& clock,
                         TableGameFactory factory, RoomServiceSettings settings)
    : m_store(store), m_random(random), m_clock(clock), m_writer(store),
      m_state(std::move(factory), std::move(settings))
{}

RoomService::~RoomService() = default;

void RoomService::start()
{
    const int returned = m_store.returnStacks();
    if (returned > 0)
        std::cerr << "VantorRoom: returned " << returned << " table stacks of the last run to their balances"
                  << std::endl;
    const StoredState stored = m_store.load();
    std::lock_guard lock(m_mutex);
    for (const auto& problem : m_state.load(stored))
        std::cerr << "VantorRoom: " << problem << std::endl;
}

void RoomService::queueChanges()
{
    for (auto& batch : m_state.takeChanges())
        m_writer.queue(std::move(batch));
}

bool RoomService::flush()
{
    return m_writer.flush();
}

HttpReply RoomService::handle(const HttpRequest& request)
{
    if (request.path.rfind(livevideo::PathPrefix, 0) == 0)
        return livevideo::page(m_state.settings().videosFolder, request.path);
    const auto path = roomcode::splitPath(request.path);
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
    if (page == RoomPage::Pull) return pullPage(path->code, request);
    if (page == RoomPage::Face) {
        {
            std::lock_guard lock(m_mutex);
            if (!m_state.findRoom(path->code)) return HttpReply::notFound(request.path);
        }
        return facePage(m_state.settings().facesFolder, path->page);
    }

    HttpReply reply;
    {
        std::lock_guard lock(m_mutex);
        Room* room = m_state.findRoom(path->code);
        if (!room) return HttpReply::notFound(request.path);
        const TimePoint now = m_clock.steadyNow();
        switch (page) {
        case RoomPage::Push:
            reply = pushPage(m_state, *room, pushChannel(path->page), request, now);
            break;
        case RoomPage::Offline:
            reply = offlinePage(m_state, *room, request, now);
            break;
        case RoomPage::OverviewPlayers:
        case RoomPage::OverviewGames:
            reply = overviewPage(m_state, *room, request, page == RoomPage::OverviewGames);
            break;
        case RoomPage::SeatedPlayers:
            reply = seatedPage(*room, request);
            break;
        case RoomPage::MultiRoomCheck:
            reply = multiRoomPage(m_state, *room, request);
            break;
        case RoomPage::RegistrationNumber:
            reply = registrationNumberPage(m_state, m_random, request);
            break;
        case RoomPage::Registration:
            reply = registrationPage(m_state, *room, request);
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
        case RoomPage::Face:
        case RoomPage::None:
            reply = HttpReply::notFound(path->page);
            break;
        }
        queueChanges();
    }
    // A new player id and a registration are answered only once they are stored, so a crash
    // cannot lose an account that the player program has already written into its room key file;
    // while the store fails the answer is empty, which the program takes as a failure.
    const bool durable = page == RoomPage::RegistrationNumber || page == RoomPage::Registration;
    if (durable && !reply.body.empty() && !flush()) return HttpReply::empty();
    return reply;
}

// The pull, the heartbeat of every player program: only the record's values are taken under the
// lock; building the idle record and the reply text happen outside it.
HttpReply RoomService::pullPage(const std::string& code, const HttpRequest& request)
{
    auto fields = record::idleFields();
    {
        std::lock_guard lock(m_mutex);
        Room* room = m_state.findRoom(code);
        if (!room) return HttpReply::notFound(request.path);
        const bool known = fillPullRecord(m_state, *room, request, m_clock.steadyNow(), fields);
        queueChanges();
        if (!known) return HttpReply::empty();
        if (room->liveVideo && !m_state.settings().videosFolder.empty())
            livevideo::fillFields(fields, request.host);
    }
    fields[field::ServerClock] = record::clockText(m_clock.wallNow());
    return HttpReply::text(record::formatReply(std::move(fields)));
}

void RoomService::tick()
{
    std::lock_guard lock(m_mutex);
    m_state.advance(m_clock.steadyNow());
    queueChanges();
}

AdminResult RoomService::admin(const std::vector<std::string>& arguments)
{
    AdminResult result;
    {
        std::lock_guard lock(m_mutex);
        result = applyAdminCommand(m_state, arguments);
        queueChanges();
    }
    flush();
    return result;
}

void RoomService::runQueuedCommands()
{
    for (const auto& command : m_store.pendingCommands()) {
        const AdminResult result = admin(command.arguments);
        m_store.finishCommand(command.id, result.exitCode, result.output);
    }
}

std::string RoomService::acceptAvatar(const std::string& fileName, const std::string& bytes)
{
    const RoomServiceSettings& settings = m_state.settings();
    if (settings.facesFolder.empty()) return "avatars are not taken here";
    const std::string prefix = avatarPrefix(fileName);
    if (prefix.empty()) return "the file must be named after the player number, as 123456.jpg";
    if (bytes.size() > settings.maxAvatarBytes) return "the picture is too large";
    if (!looksLikeJpeg(bytes)) return "the file is not a JPEG picture";
    {
        std::lock_guard lock(m_mutex);
        if (!m_state.accounts().byPrefix(prefix)) return "no such player";
    }
    if (const std::string failure = storeAvatarFile(settings.facesFolder, prefix, bytes); !failure.empty())
        return failure;
    std::lock_guard lock(m_mutex);
    if (AccountBook::Account* account = m_state.accounts().byPrefix(prefix)) {
        account->avatar = true;
        m_state.record({change::SetAvatar{prefix}});
        queueChanges();
    }
    return {};
}

void RoomService::createDemo()
{
    {
        std::lock_guard lock(m_mutex);
        for (int offset = 0; offset < 4; ++offset)
            m_state.createRoom(*roomcode::following("00113", offset));
        for (int offset = 0; offset < 4; ++offset)
            m_state.findRoom(*roomcode::following("00113", offset))->liveVideo = true;
        Room& first = *m_state.findRoom("00113");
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
