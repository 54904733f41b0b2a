#include "table/link/RoomUrls.h"

#include "platform/Text.h"
#include "protocol/Pages.h"

namespace vantor::roomurls {

namespace {

// "&key=" + the percent-encoded value ("?key=" for the first pair).
std::string pair(char separator, std::string_view key, std::string_view value)
{
    return separator + std::string(key) + "=" + percentEncode(value);
}

std::string credentials(const LoginValues& login)
{
    // PlayerId opens the query with '?', so these credentials must follow a bare page path that
    // has no query yet.
    return pair('?', query::PlayerId, login.PlayerId) + pair('&', query::BrowserPN, login.BrowserPN) +
           pair('&', query::BrowserPP, login.BrowserPP);
}

std::string page(std::string_view host, std::string_view path)
{
    return "http://" + std::string(host) + std::string(path);
}

} // namespace

std::string pull(const LoginValues& login)
{
    return page(login.KeyHost, page::Pull) + credentials(login);
}

std::string push(const LoginValues& login, int channel, std::string_view value)
{
    // Channel 3 gives PushPrefix + "3" + PushSuffix; the channel number is not range-checked here.
    const std::string path =
        std::string(page::PushPrefix) + std::to_string(channel) + std::string(page::PushSuffix);
    return page(login.KeyHost, path) + credentials(login) + pair('&', query::Value, value);
}

std::string offlineNotice(const LoginValues& login)
{
    // After the credentials, the offline notice sends four pairs that all carry the value "0".
    return page(login.KeyHost, page::Offline) + credentials(login) + pair('&', query::Value, "0") +
           pair('&', query::Second, "0") + pair('&', query::Third, "0") + pair('&', query::Fourth, "0");
}

std::string overviewPlayers(const LoginValues& login, std::string_view host)
{
    return page(host, page::OverviewPlayers) + credentials(login);
}

std::string overviewGames(const LoginValues& login, std::string_view host)
{
    return page(host, page::OverviewGames) + credentials(login);
}

std::string seatedPlayers(std::string_view host, int position)
{
    // No credentials come first here, so the position pair opens the query with '?' itself.
    return page(host, page::SeatedPlayers) + pair('?', query::Value, std::to_string(position));
}

std::string multiRoomCheck(const LoginValues& login)
{
    // This check goes to the lobby host rather than the key host, with a fixed keyword pair ahead
    // of the player id.
    return page(login.LobbyHost, page::MultiRoomCheck) + pair('?', query::MultiRoomKeyword, "multicheck") +
           pair('&', query::MultiRoomPlayer, login.PlayerId);
}

std::string avatarUploadLogin(const LoginValues& login)
{
    return page(login.KeyHost, page::AvatarUploadLogin) + credentials(login);
}

} // namespace vantor::roomurls
