#include "server/room/RegistrationPages.h"

#include "protocol/Pages.h"
#include "protocol/ReplyText.h"

namespace vantor::server {

HttpReply registrationNumberPage(RoomState& state, SecureRandom& random, const HttpRequest& request)
{
    const std::string& link = state.settings().registrationLink;
    if (!link.empty() && request.value(query::RegistrationLink) != link) return HttpReply::empty();
    std::vector<StoreChange> changes;
    const std::string id = state.accounts().issueId(random, changes);
    state.record(std::move(changes));
    return HttpReply::text(id + std::string(reply::RegistrationNumberEnd));
}

HttpReply registrationPage(RoomState& state, const Room& room, const HttpRequest& request)
{
    std::vector<StoreChange> changes;
    AccountBook::Account* account = state.accounts().identify(request.value(query::PlayerId));
    const bool newcomer = account && account->registrations.empty();
    if (!state.accounts().registerPlayer(request.value(query::PlayerId), room.code,
                                         request.value(query::Second), request.value(query::Third),
                                         request.value(query::Fourth), changes))
        return HttpReply::empty();
    const std::int64_t starting = state.settings().startingBalance;
    if (newcomer && starting > 0) {
        account->balance += starting;
        changes.push_back(change::AddToBalance{account->prefix, starting});
        changes.push_back(change::AddIssued{starting});
    }
    state.record(std::move(changes));
    return HttpReply::text(std::string(reply::RegistrationAccepted) + room.code);
}

} // namespace vantor::server
