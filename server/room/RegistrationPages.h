#pragma once

#include "server/http/HttpReply.h"
#include "server/http/HttpRequest.h"
#include "server/room/AccountBook.h"
#include "server/room/RoomState.h"

namespace vantor::server {

// The two registration pages, plain functions of the room's state and the parsed request run
// under the room service's shared state lock; they take the accounts lock themselves (the random
// draw of a new id is made before, outside it).

// Whether the request carries the room's registration link (query::RegistrationLink); any
// request does when the room sets none.
bool carriesRegistrationLink(const RoomServiceSettings& settings, const HttpRequest& request);

// The registration number page: a new player id from the draw followed by
// reply::RegistrationNumberEnd. The id is only reserved (nothing is stored) until its first
// registration; 503 with Retry-After when no prefix of the draw is free or too many new ids wait
// for their registration.
HttpReply registrationNumberPage(RoomState& state, const AccountBook::IdDraw& draw, TimePoint now);

// Registers the player id in the room with its two credentials and its nickname:
// reply::RegistrationAccepted and the room code, or empty for an unknown id, other credentials
// than those of an earlier registration in this room, or a value no player program sends (an id,
// credential or nickname longer than ValueLimit). The first registration of a new id creates the
// account and puts the room's starting balance on it; the service answers only once it is stored,
// since the player program writes what it gets into its room key file at once.
HttpReply registrationPage(RoomState& state, const Room& room, const HttpRequest& request, TimePoint now);

// The longest id, credential or nickname a registration may carry.
constexpr std::size_t RegistrationValueLimit = 64;

} // namespace vantor::server
