#pragma once

#include "server/http/HttpReply.h"
#include "server/http/HttpRequest.h"
#include "server/room/RoomState.h"
#include "server/room/SecureRandom.h"

namespace vantor::server {

// The two registration pages, plain functions of the room's state and the parsed request run
// under the room service's lock. Both record the new account or registration in the state; the
// service answers only once that is stored, since the player program writes what it gets into its
// room key file at once.

// The registration number page: with the room's registration link (query::RegistrationLink) it
// hands out a new player id followed by reply::RegistrationNumberEnd; empty otherwise.
HttpReply registrationNumberPage(RoomState& state, SecureRandom& random, const HttpRequest& request);
// Registers the player id in the room with its two credentials and its nickname:
// reply::RegistrationAccepted and the room code, or empty for an unknown id or other credentials
// than those of an earlier registration in this room. An account's first registration puts the
// room's starting balance on it.
HttpReply registrationPage(RoomState& state, const Room& room, const HttpRequest& request);

} // namespace vantor::server
