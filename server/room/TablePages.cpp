#include "server/room/TablePages.h"

#include "server/http/ClientAddress.h"
#include "server/room/Avatars.h"
#include "server/room/RoomCode.h"

#include "protocol/Pages.h"
#include "protocol/PushChannels.h"
#include "protocol/RecordFields.h"
#include "protocol/ReplyText.h"

namespace vantor::server {
namespace {

// A pushed value as a record field can hold it: field-safe, at most PushValueLimit characters.
std::string pushedValue(std::string_view value)
{
    std::string text = reply::fieldSafe(value);
    text.resize(reply::utf8PrefixLength(text, PushValueLimit));
    return text;
}

// The table position (0, 1 or 2) of a one-digit text, or -1.
int tablePosition(std::string_view text)
{
    if (text.size() != 1 || text[0] < '0' || text[0] >= '0' + Room::TableCount) return -1;
    return text[0] - '0';
}

std::string fieldEnded(std::string_view text)
{
    std::string ended(text);
    ended += reply::FieldEnd;
    return ended;
}

} // namespace

AccountBook::Account* caller(RoomState& state, const Room& room, const HttpRequest& request, TimePoint now)
{
    const std::string id = request.value(query::PlayerId);
    if (!state.accounts().identify(id)) {
        state.noteLoginFailure();
        return nullptr;
    }
    AccountBook::Account* account = state.accounts().authenticate(
        id, room.code, request.value(query::BrowserPN), request.value(query::BrowserPP));
    if (account) {
        account->sessionAddress = clientAddressKey(request.peer);
        account->sessionSeen = now;
    }
    return account;
}

bool fillPullRecord(RoomState& state, Room& room, const HttpRequest& request, TimePoint now,
                    std::vector<std::string>& fields)
{
    AccountBook::Account* account = caller(state, room, request, now);
    if (!account) return false;
    const int position = state.playerTable(room, account->prefix);
    if (position >= 0) {
        RoomTable& table = room.tables[position];
        table.game->notePull(account->prefix, now);
        table.game->fillRecord(account->prefix, fields);
        fields[field::TablePosition] = std::to_string(position);
        for (const auto& [prefix, seated] : table.players) {
            if (!seated->avatar) continue;
            const int seat = table.game->seatOf(prefix);
            if (seat >= 1 && seat <= field::SeatCount)
                fields[field::seatField(field::SeatFaces, seat)] =
                    faceAddress(request.host, room.code, prefix);
        }
    }
    fields[field::PlayerId] = request.value(query::PlayerId);
    const auto registration = account->registrations.find(room.code);
    fields[field::Nickname] = registration->second.nickname;
    fields[field::PrizePoints] = std::to_string(account->points);
    fields[field::Balance] = std::to_string(account->balance);
    return true;
}

HttpReply pushPage(RoomState& state, Room& room, int channel, const HttpRequest& request, TimePoint now)
{
    AccountBook::Account* account = caller(state, room, request, now);
    if (!account) return HttpReply::empty();
    const std::string value = pushedValue(request.value(query::Value));
    if (channel == channel::TablePosition) {
        const int position = tablePosition(value);
        if (position < 0) return HttpReply::text(std::string(reply::PositionRefused));
        if (!state.seatPlayer(room, *account, position))
            return HttpReply::text(std::string(reply::SeatRefused));
        state.settle(room, position);
        return HttpReply::text(std::string(reply::PushAccepted));
    }
    const int position = state.playerTable(room, account->prefix);
    if (position >= 0) {
        room.tables[position].game->push(account->prefix, channel, value, now);
        state.settle(room, position);
    }
    return HttpReply::text(std::string(reply::PushAccepted));
}

HttpReply offlinePage(RoomState& state, Room& room, const HttpRequest& request, TimePoint now)
{
    AccountBook::Account* account = caller(state, room, request, now);
    if (!account) return HttpReply::empty();
    for (int position = 0; position < Room::TableCount; ++position) {
        RoomTable& table = room.tables[position];
        if (table.players.count(account->prefix)) {
            // Moving the table on at once ends a hand that this leave decided, so the pot goes
            // to the player left in it before anyone else can leave too.
            table.game->leave(account->prefix);
            table.game->advance(now);
            state.settle(room, position);
        }
    }
    state.forgetPlayerTable(room, account->prefix);
    return HttpReply::text(std::string(reply::OfflineAccepted));
}

HttpReply overviewPage(RoomState& state, const Room& room, const HttpRequest& request, bool games,
                       TimePoint now)
{
    if (!caller(state, room, request, now)) return HttpReply::empty();
    std::string text;
    for (const auto& table : room.tables)
        text += fieldEnded(games ? table.description : std::to_string(table.game->seatedNames().size()));
    return HttpReply::text(text);
}

HttpReply seatedPage(const Room& room, const HttpRequest& request)
{
    const int position = tablePosition(request.value(query::Value));
    if (position < 0)
        return HttpReply::badRequest(std::string(query::Value) + " must be a table position 0, 1 or 2");
    const auto names = room.tables[position].game->seatedNames();
    if (names.empty()) return HttpReply::text(fieldEnded(reply::NoSeatedPlayers));
    std::string text;
    for (const auto& name : names)
        text += fieldEnded(pushedValue(name));
    return HttpReply::text(text);
}

HttpReply multiRoomPage(RoomState& state, const Room& room, const HttpRequest& request)
{
    if (request.value(query::MultiRoomKeyword) != query::MultiRoomCheckWord) return HttpReply::empty();
    AccountBook::Account* account = state.accounts().identify(request.value(query::MultiRoomPlayer));
    if (!account) {
        state.noteLoginFailure();
        return HttpReply::empty();
    }
    std::string text;
    for (int offset = 0; offset < 4; ++offset) {
        const auto code = roomcode::following(room.code, offset);
        Room* other = code ? state.findRoom(*code) : nullptr;
        for (int position = 0; position < Room::TableCount; ++position)
            text += fieldEnded(other && other->tables[position].players.count(account->prefix) ? "1" : "0");
    }
    return HttpReply::text(text);
}

} // namespace vantor::server
