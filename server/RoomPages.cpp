/*
 * Routes the room server's HTTP requests to the page that answers each. handle splits the path
 * into room code and page, and serves the lobby and manual without a code. For coded paths it
 * finds the room under the service mutex before dispatching. Pull and push pages authenticate the
 * caller, pass its data to that player's HoldemTable and settle the table. Pages that change
 * accounts queue store changes, and those that must not answer before the store succeeds call
 * flush outside the lock.
 */
#include "server/RoomService.h"

#include "server/PlayerRecord.h"
#include "server/RoomCode.h"
#include "server/WebPages.h"

#include <ctime>
#include <strings.h>

namespace vantor::server {

namespace {

// The whole path is compared case-insensitively, so "/gameplay/uplayerdn.asp" matches too.
bool samePage(const std::string& page, const char* name)
{
    return strcasecmp(page.c_str(), name) == 0;
}

// The channel of a push page "/gameplay/UupdateCh<n>.asp", 1 to 14; 0 for any other page.
int pushChannel(const std::string& page)
{
    // "/gameplay/UupdateCh7.asp" gives 7 and "UupdateCh14.asp" gives 14, while "Ch0", "Ch07",
    // "Ch15" and "Ch1x" give 0. The <= size check requires at least one digit.
    static constexpr std::string_view Head = "/gameplay/UupdateCh";
    static constexpr std::string_view Tail = ".asp";
    if (page.size() <= Head.size() + Tail.size() || strncasecmp(page.data(), Head.data(), Head.size()) != 0 ||
        strcasecmp(page.c_str() + page.size() - Tail.size(), Tail.data()) != 0)
        return 0;
    const std::string digits = page.substr(Head.size(), page.size() - Head.size() - Tail.size());
    if (digits.empty() || digits.size() > 2 || digits[0] == '0') return 0;
    for (char c : digits)
        if (c < '0' || c > '9') return 0;
    const int channel = std::stoi(digits);
    return channel <= 14 ? channel : 0;
}

// A pushed value as a record field can hold it: no "|", CR or LF, at most 200 characters.
std::string fieldText(std::string value)
{
    // Also applied to names in the seated list, which keeps the field separator out of replies.
    std::erase_if(value, [](char c) { return c == '|' || c == '\r' || c == '\n'; });
    if (value.size() > 200) value.resize(200);
    return value;
}

std::string clockText(std::chrono::system_clock::time_point now)
{
    // Formatted in the server's local time zone with the reentrant POSIX localtime_r.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace

HttpReply RoomService::handle(const HttpRequest& request)
{
    // A path that splitPath rejects gets a 404.
    const auto path = roomcode::splitPath(request.path);
    if (!path) return HttpReply::notFound(request.path);
    if (path->code.empty()) {
        if (samePage(path->page, "/VNlobby/") || samePage(path->page, "/VNlobby") ||
            samePage(path->page, "/"))
            return HttpReply::html(webpages::serverLobby());
        if (samePage(path->page, "/QXplayermanual") || samePage(path->page, "/QXplayermanual/"))
            return HttpReply::html(webpages::playerManual());
        return HttpReply::notFound(request.path);
    }
    if (samePage(path->page, "/Registration/RegNumber.asp")) {
        // The lock covers only the room lookup and must be released first, because
        // registrationNumberPage takes the same mutex itself.
        std::unique_lock lock(m_mutex);
        if (!findRoom(path->code)) return HttpReply::notFound(request.path);
        lock.unlock();
        return registrationNumberPage(request);
    }
    if (path->page.rfind("/faces/", 0) == 0) {
        std::unique_lock lock(m_mutex);
        if (!findRoom(path->code)) return HttpReply::notFound(request.path);
        lock.unlock();
        return facePage(path->page);
    }
    // The pull, the heartbeat of every player program: only the record's values are taken under
    // the lock; building the idle record and the reply text happen outside it.
    if (samePage(path->page, "/gameplay/UplayerDN.asp")) {
        // The idle record is the base, and fillPullRecord overwrites whatever the table and the
        // account supply.
        auto fields = record::idleFields();
        {
            std::lock_guard lock(m_mutex);
            Room* room = findRoom(path->code);
            if (!room) return HttpReply::notFound(request.path);
            // A caller that fails authentication gets an empty reply, not a 404.
            if (!fillPullRecord(*room, request, fields)) return HttpReply::empty();
        }
        // Field 187 carries the server's wall-clock time, filled in after the lock is released.
        fields[187] = clockText(m_clock.wallNow());
        return HttpReply::text(record::formatReply(std::move(fields)));
    }
    HttpReply reply;
    bool durable = false;
    {
        std::lock_guard lock(m_mutex);
        Room* room = findRoom(path->code);
        if (!room) return HttpReply::notFound(request.path);
        // Only the registration page has to be flushed to the store before it is answered.
        durable = samePage(path->page, "/gameplay/GregistBROW.asp");
        reply = routeRoomPage(*room, path->page, request);
    }
    // A registration is answered only once it is stored, so a crash cannot lose an account that
    // the player program has already written into its room key file; while the store fails the
    // answer is empty, which the program takes as a failed registration.
    if (durable && !flush()) return HttpReply::empty();
    return reply;
}

HttpReply RoomService::routeRoomPage(Room& room, const std::string& page, const HttpRequest& request)
{
    // Push channels are checked first; a nonzero channel means the page matched the push pattern.
    if (const int channel = pushChannel(page)) return pushPage(room, channel, request);
    if (samePage(page, "/gameplay/UupdateOL.asp")) return offlinePage(room, request);
    if (samePage(page, "/gameplay/MupdatePullplayers.asp")) return overviewPage(room, request, false);
    if (samePage(page, "/gameplay/MupdatePullgames.asp")) return overviewPage(room, request, true);
    if (samePage(page, "/gameplay/UupdatePullNN.asp")) return seatedPage(room, request);
    if (samePage(page, "/secure/multiroomchk.asp")) return multiRoomPage(room, request);
    if (samePage(page, "/gameplay/GregistBROW.asp")) return registrationPage(room, request);
    if (samePage(page, "/secure/GateCheck.html"))
        return HttpReply::html(room.code + " " + webpages::gateCheck(room.code));
    // Each table's description and seated names feed the lobby and club pages below.
    std::vector<webpages::TableLine> tables;
    for (const auto& table : room.tables)
        tables.push_back({table.description, table.game->seatedNames()});
    if (samePage(page, "/VNlobby/") || samePage(page, "/VNlobby"))
        return HttpReply::html(webpages::serverLobby());
    if (samePage(page, "/branding/QXlobby/") || samePage(page, "/branding/QXlobby"))
        return HttpReply::html(webpages::roomLobby(room.code, tables));
    if (samePage(page, "/branding/QXclub/") || samePage(page, "/branding/QXclub"))
        return HttpReply::html(webpages::roomClub(room.code, tables));
    if (samePage(page, "/branding/QXcharity/") || samePage(page, "/branding/QXcharity"))
        return HttpReply::html(webpages::roomCharity(room.code));
    if (samePage(page, "/QXplayermanual") || samePage(page, "/QXplayermanual/"))
        return HttpReply::html(webpages::playerManual());
    return HttpReply::notFound(page);
}

AccountBook::Account* RoomService::caller(Room& room, const HttpRequest& request)
{
    // Authentication uses the UbrowserID, UbrowserPN and UbrowserPP parameters together with this
    // room's code.
    return m_accounts.authenticate(request.value("UbrowserID"), room.code, request.value("UbrowserPN"),
                                   request.value("UbrowserPP"));
}

bool RoomService::fillPullRecord(Room& room, const HttpRequest& request, std::vector<std::string>& fields)
{
    AccountBook::Account* account = caller(room, request);
    if (!account) return false;
    // A player not seated now falls back to the last table recorded in m_lastTable for this player
    // and room, and so keeps seeing that table as an onlooker.
    int position = tableOf(room, account->prefix);
    if (position < 0) {
        auto last = m_lastTable.find({account->prefix, room.code});
        if (last != m_lastTable.end()) position = last->second;
    }
    if (position >= 0) {
        Table& table = room.tables[position];
        // The pull is noted before filling, which keeps the table's idle clock for this player
        // current.
        table.game->notePull(account->prefix, m_clock.steadyNow());
        table.game->fillRecord(account->prefix, fields);
        // Field 64 tells the program its table position. Faces of seated players with an avatar go
        // into fields 112 to 120 for seats 1 to 9.
        fields[64] = std::to_string(position);
        for (const auto& [prefix, seated] : table.players) {
            if (!seated->avatar) continue;
            const int seat = table.game->seatOf(prefix);
            if (seat >= 1 && seat <= 9) fields[111 + seat] = faceAddress(request.host, room.code, prefix);
        }
    }
    fields[1] = request.value("UbrowserID");
    const auto registration = account->registrations.find(room.code);
    fields[19] = registration->second.nickname;
    fields[69] = std::to_string(account->points);
    fields[70] = std::to_string(account->balance);
    return true;
}

HttpReply RoomService::pushPage(Room& room, int channel, const HttpRequest& request)
{
    AccountBook::Account* account = caller(room, request);
    if (!account) return HttpReply::empty();
    const std::string value = fieldText(request.value("URT1"));
    if (channel == 3) {
        // Channel 3 is a seat request, and its value must be one digit below TablesPerRoom. "1"
        // gives table 1, while "12" or "x" is refused.
        const std::int64_t position = value.size() == 1 ? value[0] - '0' : -1;
        if (position < 0 || position >= TablesPerRoom) return HttpReply::text("REFUSED table position");
        if (!seatPlayer(room, *account, static_cast<int>(position)))
            return HttpReply::text("REFUSED no seat");
        settle(room, static_cast<int>(position));
        return HttpReply::text("DONE UL");
    }
    int position = tableOf(room, account->prefix);
    if (position < 0) {
        auto last = m_lastTable.find({account->prefix, room.code});
        if (last != m_lastTable.end()) position = last->second;
    }
    if (position >= 0) {
        // A push from a player with no current or last table is ignored but still answered with
        // "DONE UL".
        room.tables[position].game->push(account->prefix, channel, value, m_clock.steadyNow());
        settle(room, position);
    }
    return HttpReply::text("DONE UL");
}

HttpReply RoomService::offlinePage(Room& room, const HttpRequest& request)
{
    AccountBook::Account* account = caller(room, request);
    if (!account) return HttpReply::empty();
    // The player leaves every table of this room where listed, and the last table is forgotten so
    // that later pulls show no table.
    for (int position = 0; position < TablesPerRoom; ++position) {
        if (room.tables[position].players.count(account->prefix)) {
            // Moving the table on at once ends a hand that this leave decided, so the pot goes
            // to the player left in it before anyone else can leave too.
            room.tables[position].game->leave(account->prefix);
            room.tables[position].game->advance(m_clock.steadyNow());
            settle(room, position);
        }
    }
    m_lastTable.erase({account->prefix, room.code});
    return HttpReply::text("DONE OL");
}

HttpReply RoomService::overviewPage(Room& room, const HttpRequest& request, bool games)
{
    // Lists all tables in order: descriptions for the games page and seated counts for the players
    // page, each ended by "|".
    if (!caller(room, request)) return HttpReply::empty();
    std::string reply;
    for (const auto& table : room.tables) {
        reply += games ? table.description : std::to_string(table.game->seatedNames().size());
        reply += '|';
    }
    return HttpReply::text(reply);
}

HttpReply RoomService::seatedPage(Room& room, const HttpRequest& request)
{
    // This page checks no credentials, only the table position.
    const std::string position = request.value("URT1");
    // Any single digit from '0' up to, but not including, '0' + TablesPerRoom passes; two digits
    // or a letter get a 400.
    if (position.size() != 1 || position[0] < '0' || position[0] >= '0' + TablesPerRoom)
        return HttpReply::badRequest("URT1 must be a table position 0, 1 or 2");
    const auto names = room.tables[position[0] - '0'].game->seatedNames();
    if (names.empty()) return HttpReply::text("No Seated Players|");
    std::string reply;
    for (const auto& name : names)
        reply += fieldText(name) + "|";
    return HttpReply::text(reply);
}

// One digit per table of this room and its three following rooms (the four rooms a lobby
// shows): "1" where the player holds a seat, "0" elsewhere.
HttpReply RoomService::multiRoomPage(Room& room, const HttpRequest& request)
{
    if (request.value("keyword") != "multicheck") return HttpReply::empty();
    // The player is found by PlayerID alone. Offsets with no following code and unknown rooms both
    // read as "0|" for each table.
    AccountBook::Account* account = m_accounts.identify(request.value("PlayerID"));
    if (!account) return HttpReply::empty();
    std::string reply;
    for (int offset = 0; offset < 4; ++offset) {
        const auto code = roomcode::following(room.code, offset);
        Room* other = code ? findRoom(*code) : nullptr;
        for (int position = 0; position < TablesPerRoom; ++position)
            reply += other && other->tables[position].players.count(account->prefix) ? "1|" : "0|";
    }
    return HttpReply::text(reply);
}

HttpReply RoomService::registrationNumberPage(const HttpRequest& request)
{
    // With a registration link configured, the link parameter must match it exactly; with none
    // configured the check is skipped.
    if (!m_settings.registrationLink.empty() && request.value("link") != m_settings.registrationLink)
        return HttpReply::empty();
    std::vector<StoreChange> changes;
    std::string id;
    {
        std::lock_guard lock(m_mutex);
        // issueId fills changes with what must be stored; they are queued under the lock and
        // flushed after it.
        id = m_accounts.issueId(m_random, changes);
        m_writer.queue(std::move(changes));
    }
    if (!flush()) return HttpReply::empty(); // an id that may not be stored is not handed out
    return HttpReply::text(id + ",VantorRoom;");
}

HttpReply RoomService::registrationPage(Room& room, const HttpRequest& request)
{
    std::vector<StoreChange> changes;
    // On any refusal the reply is empty. On success handle flushes the queued changes before this
    // reply goes out.
    if (!m_accounts.registerPlayer(request.value("UbrowserID"), room.code, request.value("URT2"),
                                   request.value("URT3"), request.value("URT4"), changes))
        return HttpReply::empty();
    m_writer.queue(std::move(changes));
    return HttpReply::text("DONE REG " + room.code);
}

} // namespace vantor::server
