/*
 * Hands the avatar upload login to a checked caller as three CR LF lines.
 */
#include "server/room/AvatarLoginPage.h"

#include "server/room/TablePages.h"

namespace vantor::server {

HttpReply avatarLoginPage(RoomState& state, const Room& room, const HttpRequest& request, TimePoint now,
                          const AvatarUploadLogin& login)
{
    // This is checked before the caller, so a room without uploads answers 404 even to an unknown
    // player.
    if (login.port <= 0 || login.user.empty())
        return HttpReply::text("This room takes no avatar pictures.\n", 404);
    if (!caller(state, room, request, now)) return HttpReply::empty();
    return HttpReply::text(login.user + "\r\n" + login.password + "\r\n" + std::to_string(login.port) +
                           "\r\n");
}

} // namespace vantor::server
