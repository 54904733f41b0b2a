#pragma once

#include "server/holdem/TableTiming.h"
#include "server/http/HttpReply.h"
#include "server/http/HttpRequest.h"
#include "server/room/RoomState.h"

#include <string>

namespace vantor::server {

// The avatar upload server's login as the room hands it to its players: the FTP user, password
// and port. No port: the room takes no uploads.
struct AvatarUploadLogin
{
    std::string user;
    std::string password;
    int port = 0;
};

// The upload login for a player registered in the room with the request's credentials: three
// lines, the user, the password and the port, each ended by CR LF. The program asks for it before
// each upload, so it carries no login of its own and a host who changes the login breaks no
// upload. Asking counts as the player's live session (the upload that follows comes from the same
// address). An unknown player or a wrong credential gets the empty reply; a room without uploads
// answers 404, so the program can say that there is nothing to log in to.
HttpReply avatarLoginPage(RoomState& state, const Room& room, const HttpRequest& request, TimePoint now,
                          const AvatarUploadLogin& login);

} // namespace vantor::server
