#pragma once

#include "server/holdem/TableTiming.h"
#include "server/http/HttpReply.h"
#include "server/http/HttpRequest.h"
#include "server/room/AccountBook.h"
#include "server/room/RoomState.h"

#include <string>
#include <vector>

namespace vantor::server {

// The pages the player program calls while it plays in a room: plain functions of the room's
// state, the room and the parsed request, run under the room service's shared state lock; they
// take the table and accounts locks they need themselves, in the order RoomState gives (they
// change memory only; store changes are recorded in the state). A request of a player who is not registered in
// the room with these credentials gets an empty reply, which the program takes as a failure.

// A pushed value kept at most this many characters (a talk line is cut shorter by the table).
constexpr std::size_t PushValueLimit = 200;

// The account that the request's id and credentials name in the room, or none. An id that names
// no account is counted as a failed login (RoomState::noteLoginFailure); a caller found is noted
// with its client address and the time (its live session, which lets it upload an avatar).
AccountBook::Account* caller(RoomState& state, const Room& room, const HttpRequest& request, TimePoint now);

// Fills the caller's table record into fields (which start as an idle record) apart from the
// server clock; false when the caller is not registered in the room.
bool fillPullRecord(RoomState& state, Room& room, const HttpRequest& request, TimePoint now,
                    std::vector<std::string>& fields);
// A push on a channel: channel::TablePosition seats the player at the table it names; every other
// channel goes to the table the player plays at.
HttpReply pushPage(RoomState& state, Room& room, int channel, const HttpRequest& request, TimePoint now);
// The player leaves every table of the room.
HttpReply offlinePage(RoomState& state, Room& room, const HttpRequest& request, TimePoint now);
// The room overview: per table the number of seated players, or (games) the game description.
HttpReply overviewPage(RoomState& state, const Room& room, const HttpRequest& request, bool games,
                       TimePoint now);
// The names seated at the table query::Value names (0, 1 or 2).
HttpReply seatedPage(const Room& room, const HttpRequest& request);
// One digit per table of this room and its three following rooms (the four rooms a lobby shows):
// "1" where the player holds a seat, "0" elsewhere.
HttpReply multiRoomPage(RoomState& state, const Room& room, const HttpRequest& request);

} // namespace vantor::server
