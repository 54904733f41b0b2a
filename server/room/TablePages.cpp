#include "server/room/TablePages.h"

#include "server/http/ClientAddress.h"
#include "server/room/Avatars.h"
#include "server/room/RoomCode.h"

#include "protocol/Pages.h"
#include "protocol/PushChannels.h"
#include "protocol/RecordFields.h"
#include "protocol/ReplyText.h"

#include <array>
#include <mutex>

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

// The proof of the id and credentials a request carries, made before any lock is taken.
AccountBook::Proof proofOf(const HttpRequest& request)
{
    static const std::string none;
    const auto valueOf = [&request](std::string_view name) -> const std::string& {
        const std::string* value = request.find(name);
        return value ? *value : none;
    };
    return AccountBook::proofOf(valueOf(query::PlayerId), valueOf(query::BrowserPN),
                                valueOf(query::BrowserPP));
}

// caller() with the proof of the request's id made and the accounts lock held.
AccountBook::Account* callerLocked(RoomState& state, const Room& room, const AccountBook::Proof& proof,
                                   const HttpRequest& request, TimePoint now)
{
    if (!state.accounts().identify(proof)) {
        state.noteLoginFailure();
        return nullptr;
    }
    AccountBook::Account* account = state.accounts().authenticate(proof, room.code);
    if (account) {
        account->sessionAddress = clientAddressKey(request.peer);
        account->sessionSeen = now;
    }
    return account;
}

// The table the player's requests go to, with its lock taken: where the player sits (the table
// sat at last, given as last, is looked at first, as that is where a seated player sits), else
// the table sat at last; -1 and no lock when there is none. One table's lock at a time.
int lockPlayerTable(Room& room, const std::string& prefix, int last, std::unique_lock<ShortLock>& held)
{
    for (int step = 0; step < Room::TableCount; ++step) {
        const int position = last >= 0 ? (last + step) % Room::TableCount : step;
        std::unique_lock lock(room.tables[position].mutex);
        if (room.tables[position].players.count(prefix)) {
            held = std::move(lock);
            return position;
        }
    }
    if (last >= 0) held = std::unique_lock(room.tables[last].mutex);
    return last;
}

// The three table locks of a room, taken in position order.
struct RoomTablesLock
{
    explicit RoomTablesLock(const Room& room)
        : first(room.tables[0].mutex), second(room.tables[1].mutex), third(room.tables[2].mutex)
    {}
    std::lock_guard<ShortLock> first, second, third;
};
static_assert(Room::TableCount == 3, "RoomTablesLock holds one lock per table");

} // namespace

AccountBook::Account* caller(RoomState& state, const Room& room, const HttpRequest& request, TimePoint now)
{
    const auto proof = proofOf(request);
    std::lock_guard lock(state.accountsMutex());
    return callerLocked(state, room, proof, request, now);
}

bool fillPullRecord(RoomState& state, Room& room, const HttpRequest& request, TimePoint now,
                    std::vector<std::string>& fields)
{
    const auto proof = proofOf(request);
    AccountBook::Account* account = nullptr;
    int last = -1;
    {
        std::lock_guard lock(state.accountsMutex());
        account = callerLocked(state, room, proof, request, now);
        if (!account) return false;
        last = state.lastTableLocked(room, account->prefix);
    }
    std::unique_lock<ShortLock> tableLock;
    const int position = lockPlayerTable(room, account->prefix, last, tableLock);
    // The seats whose players show a face; their avatar flags are read with the balance below.
    std::array<const AccountBook::Account*, field::SeatCount + 1> faces{};
    if (position >= 0) {
        RoomTable& table = room.tables[position];
        table.game->notePull(account->prefix, now);
        table.game->fillRecord(account->prefix, fields);
        fields[field::TablePosition] = std::to_string(position);
        for (const auto& [prefix, seated] : table.players) {
            const int seat = table.game->seatOf(prefix);
            if (seat >= 1 && seat <= field::SeatCount) faces[seat] = seated;
        }
    }
    // Read while the table is still held, so a buy-in is seen either on the balance or at the table.
    std::lock_guard accountsLock(state.accountsMutex());
    for (int seat = 1; seat <= field::SeatCount; ++seat) {
        if (faces[seat] && faces[seat]->avatar)
            fields[field::seatField(field::SeatFaces, seat)] =
                faceAddress(request.host, room.code, faces[seat]->prefix);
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
        RoomTablesLock tables(room);
        if (!state.seatPlayer(room, *account, position))
            return HttpReply::text(std::string(reply::SeatRefused));
        state.settle(room, position);
        return HttpReply::text(std::string(reply::PushAccepted));
    }
    std::unique_lock<ShortLock> tableLock;
    const int position =
        lockPlayerTable(room, account->prefix, state.lastTable(room, account->prefix), tableLock);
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
        std::lock_guard lock(table.mutex);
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
    for (const auto& table : room.tables) {
        if (games) {
            text += fieldEnded(table.description);
            continue;
        }
        std::size_t seated = 0;
        {
            std::lock_guard lock(table.mutex);
            seated = table.game->seatedNames().size();
        }
        text += fieldEnded(std::to_string(seated));
    }
    return HttpReply::text(text);
}

HttpReply seatedPage(const Room& room, const HttpRequest& request)
{
    const int position = tablePosition(request.value(query::Value));
    if (position < 0)
        return HttpReply::badRequest(std::string(query::Value) + " must be a table position 0, 1 or 2");
    std::vector<std::string> names;
    {
        std::lock_guard lock(room.tables[position].mutex);
        names = room.tables[position].game->seatedNames();
    }
    if (names.empty()) return HttpReply::text(fieldEnded(reply::NoSeatedPlayers));
    std::string text;
    for (const auto& name : names)
        text += fieldEnded(pushedValue(name));
    return HttpReply::text(text);
}

HttpReply multiRoomPage(RoomState& state, const Room& room, const HttpRequest& request)
{
    if (request.value(query::MultiRoomKeyword) != query::MultiRoomCheckWord) return HttpReply::empty();
    std::string prefix;
    {
        std::lock_guard lock(state.accountsMutex());
        AccountBook::Account* account = state.accounts().identify(request.value(query::MultiRoomPlayer));
        if (account) prefix = account->prefix;
    }
    if (prefix.empty()) {
        state.noteLoginFailure();
        return HttpReply::empty();
    }
    std::string text;
    for (int offset = 0; offset < 4; ++offset) {
        const auto code = roomcode::following(room.code, offset);
        Room* other = code ? state.findRoom(*code) : nullptr;
        for (int position = 0; position < Room::TableCount; ++position) {
            bool seated = false;
            if (other) {
                std::lock_guard lock(other->tables[position].mutex);
                seated = other->tables[position].players.count(prefix) > 0;
            }
            text += fieldEnded(seated ? "1" : "0");
        }
    }
    return HttpReply::text(text);
}

} // namespace vantor::server
