/*
 * Builds the room server page addresses as plain http to a host and path; most append the player
 * id and browser values as a percent-encoded query.
 */
#include "table/RoomUrls.h"

#include "platform/Text.h"

namespace vantor::roomurls {

namespace {

std::string credentials(const LoginValues& login)
{
    // Begins with "?", so it must follow a path that has no query yet.
    return "?UbrowserID=" + percentEncode(login.PlayerId) + "&UbrowserPN=" + percentEncode(login.BrowserPN) +
           "&UbrowserPP=" + percentEncode(login.BrowserPP);
}

std::string page(std::string_view host, std::string_view path)
{
    return "http://" + std::string(host) + std::string(path);
}

} // namespace

std::string pull(const LoginValues& login)
{
    return page(login.KeyHost, "/gameplay/UplayerDN.asp") + credentials(login);
}

// Channel 6 requests /gameplay/UupdateCh6.asp on KeyHost, with the encoded value in URT1 after the
// credentials.
std::string push(const LoginValues& login, int channel, std::string_view value)
{
    return page(login.KeyHost, "/gameplay/UupdateCh" + std::to_string(channel) + ".asp") +
           credentials(login) + "&URT1=" + percentEncode(value);
}

std::string offlineNotice(const LoginValues& login)
{
    // All four URT values are fixed at 0.
    return page(login.KeyHost, "/gameplay/UupdateOL.asp") + credentials(login) +
           "&URT1=0&URT2=0&URT3=0&URT4=0";
}

// These two take their host from the caller, not from login.KeyHost.
std::string overviewPlayers(const LoginValues& login, std::string_view host)
{
    return page(host, "/gameplay/MupdatePullplayers.asp") + credentials(login);
}

std::string overviewGames(const LoginValues& login, std::string_view host)
{
    return page(host, "/gameplay/MupdatePullgames.asp") + credentials(login);
}

std::string seatedPlayers(std::string_view host, int position)
{
    // No credentials are sent; the position is appended as a decimal number.
    return page(host, "/gameplay/UupdatePullNN.asp?URT1=") + std::to_string(position);
}

std::string multiRoomCheck(const LoginValues& login)
{
    // Goes to LobbyHost under /secure and sends only the player id.
    return page(login.LobbyHost, "/secure/multiroomchk.asp?keyword=multicheck&PlayerID=") +
           percentEncode(login.PlayerId);
}

} // namespace vantor::roomurls
