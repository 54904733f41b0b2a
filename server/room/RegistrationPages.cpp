/*
 * Serves the two registration pages against the room's account book. registrationNumberPage()
 * reserves a drawn id under the accounts lock. registrationPage() registers an id with its
 * credentials and nickname, credits the starting balance on a first registration, and passes every
 * store change to state.record() in one batch.
 */
#include "server/room/RegistrationPages.h"

#include "protocol/Pages.h"
#include "protocol/ReplyText.h"

#include <mutex>
#include <optional>

namespace vantor::server {

bool carriesRegistrationLink(const RoomServiceSettings& settings, const HttpRequest& request)
{
    // An empty link setting accepts every request. Otherwise the query value must match the
    // setting exactly.
    return settings.registrationLink.empty() ||
           request.value(query::RegistrationLink) == settings.registrationLink;
}

HttpReply registrationNumberPage(RoomState& state, const AccountBook::IdDraw& draw, TimePoint now)
{
    std::optional<std::string> id;
    {
        // The lock covers only reserve(), so the reply text is built after it is released.
        std::lock_guard lock(state.accountsMutex());
        id = state.accounts().reserve(draw, now);
    }
    if (!id) return HttpReply::unavailable("no new player number can be handed out now, try again later", 60);
    return HttpReply::text(*id + std::string(reply::RegistrationNumberEnd));
}

HttpReply registrationPage(RoomState& state, const Room& room, const HttpRequest& request, TimePoint now)
{
    const std::string id = request.value(query::PlayerId);
    const std::string pn = request.value(query::Second);
    const std::string pp = request.value(query::Third);
    const std::string nickname = request.value(query::Fourth);
    // Any over-long value ends the request before the accounts lock is taken, with the same empty
    // reply as a refused registration.
    for (const std::string* value : {&id, &pn, &pp, &nickname})
        if (value->size() > RegistrationValueLimit) return HttpReply::empty();
    std::vector<StoreChange> changes;
    std::lock_guard lock(state.accountsMutex());
    const AccountBook::Account* before = state.accounts().identify(id);
    // This is decided before registerPlayer(), because afterwards the registration just made would
    // count. An unknown id, or one with no registration in any room, is a newcomer.
    const bool newcomer = !before || before->registrations.empty();
    if (!state.accounts().registerPlayer(id, room.code, pn, pp, nickname, now, changes)) {
        // An id that is still unknown after a refusal counts as a login failure, which the service
        // later charges to the caller's address. Wrong credentials for a known id are not counted.
        if (!state.accounts().identify(id)) state.noteLoginFailure();
        return HttpReply::empty();
    }
    // An account's first registration puts the room's starting balance on it.
    const std::int64_t starting = state.settings().startingBalance;
    // The account is looked up again because a newcomer's account may exist only now.
    AccountBook::Account* account = state.accounts().identify(id);
    if (newcomer && starting > 0 && account) {
        account->balance += starting;
        changes.push_back(change::AddToBalance{account->prefix, starting});
        changes.push_back(change::AddIssued{starting});
    }
    state.record(std::move(changes));
    return HttpReply::text(std::string(reply::RegistrationAccepted) + room.code);
}

} // namespace vantor::server
