/*
 * Builds the mail service's request addresses and cuts the lobby's labels into the pieces the side
 * services name. The makerrequest builders join the maker's base address, a page and a query whose
 * values all pass through percentEncode. The lock box queries are put together from three shared
 * helpers, so registration and withdrawal carry the league address, box number, nickname, player
 * id, drawer key, addressee and access id in the same places. The sidetext functions take the
 * lobby's raw texts apart by position and by their "/" and ":" separators.
 */
#include "services/MakerRequests.h"

#include "platform/Text.h"
#include "protocol/MakerPages.h"
#include "protocol/Pages.h"

namespace vantor::makerrequest {

std::string mailUrl(const MakerLink& maker, std::string_view page, std::string_view emailTo,
                    std::string_view tableCode, std::string_view name, std::string_view sendToName)
{
    std::string url = maker.address + std::string(page);
    // Only the values are encoded; the mailquery key names go in as written.
    url += "?" + std::string(mailquery::EmailTo) + "=" + percentEncode(emailTo);
    url += "&" + std::string(mailquery::TableCode) + "=" + percentEncode(tableCode);
    url += "&" + std::string(mailquery::Name) + "=" + percentEncode(name);
    url += "&" + std::string(mailquery::SendToName) + "=" + percentEncode(sendToName);
    url += "&" + std::string(mailquery::AccessId) + "=" + percentEncode(maker.accessId);
    return url;
}

std::string invitationUrl(const MakerLink& maker, std::string_view friendEmail,
                          std::string_view roomDirectory, std::string_view ownName,
                          std::string_view friendName)
{
    return mailUrl(maker, makerpage::Invitation, friendEmail, roomDirectory, ownName, friendName);
}

namespace {

std::string keyValue(std::string_view key, std::string_view value)
{
    return std::string(key) + "=" + percentEncode(value);
}

// Opens every lock box query with the league address as the recipient and the box number under the
// table-code key, the same two keys an invitation starts with.
std::string drawerQuery(const MakerLink& maker, const DrawerValues& drawer)
{
    return "?" + keyValue(mailquery::EmailTo, maker.leagueEmail) + "&" +
           keyValue(mailquery::TableCode, drawer.boxNumber);
}

std::string drawerTail(const DrawerValues& drawer)
{
    return "&" + keyValue(mailquery::Nickname, drawer.nickname) + "&" +
           keyValue(mailquery::PlayerId, drawer.playerId);
}

// Ends every lock box query with the drawer key, the fixed lock box addressee and the program's
// access id. An empty key is still sent, as an empty value.
std::string closing(const MakerLink& maker, const DrawerValues& drawer)
{
    return "&" + keyValue(mailquery::DrawerKey, drawer.key) + "&" +
           keyValue(mailquery::SendToName, mailquery::LockBoxAddressee) + "&" +
           keyValue(mailquery::AccessId, maker.accessId);
}

} // namespace

std::string lockBoxRegistrationUrl(const MakerLink& maker, const DrawerValues& drawer,
                                   std::string_view fullName, std::string_view birthDate,
                                   std::string_view email)
{
    // Key order: recipient, box number, full name, nickname, player id, birth date, player e-mail,
    // then the closing three.
    return maker.address + std::string(makerpage::LockBoxRegistration) + drawerQuery(maker, drawer) + "&" +
           keyValue(mailquery::Name, fullName) + drawerTail(drawer) + "&" +
           keyValue(mailquery::BirthDate, birthDate) + "&" + keyValue(mailquery::PlayerEmail, email) +
           closing(maker, drawer);
}

std::string withdrawalUrl(const MakerLink& maker, const DrawerValues& drawer, std::string_view zelleTo,
                          std::int64_t amount)
{
    // Unlike the registration there is no name key. After the drawer tail come the Zelle-to text
    // and the amount, written in decimal by std::to_string.
    return maker.address + std::string(makerpage::LockBoxWithdrawal) + drawerQuery(maker, drawer) +
           drawerTail(drawer) + "&" + keyValue(mailquery::ZelleTo, zelleTo) + "&" +
           keyValue(mailquery::Amount, std::to_string(amount)) + closing(maker, drawer);
}

std::string leaguePageUrl(const MakerLink& maker)
{
    return maker.address + std::string(makerpage::League);
}

std::string supportSiteUrl(const MakerLink& maker)
{
    return maker.address + std::string(makerpage::Support);
}

} // namespace vantor::makerrequest

namespace vantor::sidetext {

std::string roomDirectory(std::string_view roomHost)
{
    // Uses the last "/", so "host/rooms/QFX003-00113" gives "QFX003-00113".
    const auto slash = roomHost.rfind('/');
    return std::string(slash == std::string_view::npos ? roomHost : roomHost.substr(slash + 1));
}

std::string boxNumber(std::string_view lobbyHost)
{
    const auto slash = lobbyHost.find('/');
    if (slash == std::string_view::npos || slash + 4 > lobbyHost.size()) return {};
    return std::string(lobbyHost.substr(slash + 4));
}

std::string drawerPin(std::string_view idLabel)
{
    return rightText(idLabel, 8);
}

std::string drawerId(std::string_view nickname, std::string_view box, std::string_view pin)
{
    return std::string(nickname) + "-" + std::string(box) + "-" + std::string(pin);
}

std::string shownPlayerId(std::string_view idLabel)
{
    // Drops the blanks the id label pads the PIN with, so "ID :K7QX2M  " gives "K7QX2M".
    return trimSpaces(drawerPin(idLabel));
}

std::string uploadName(std::string_view playerId)
{
    return leftText(playerId, 6) + ".jpg";
}

std::string playerManualUrl(std::string_view roomIp)
{
    return "http://" + std::string(roomIp) + std::string(page::PlayerManual);
}

std::string hostOnly(std::string_view roomIp)
{
    // A bracketed text is an IPv6 literal. "[::1]:80" has its ']' at 4 and gives the three
    // characters "::1"; without a ']', everything after the '[' is kept.
    if (!roomIp.empty() && roomIp.front() == '[') {
        const auto close = roomIp.find(']');
        return std::string(close == std::string_view::npos ? roomIp.substr(1) : roomIp.substr(1, close - 1));
    }
    // Exactly one colon is read as host:port. A text with two or more colons is taken as a bare
    // IPv6 address and returned whole, as is a text with none.
    const auto colon = roomIp.find(':');
    if (colon != std::string_view::npos && roomIp.find(':', colon + 1) == std::string_view::npos)
        return std::string(roomIp.substr(0, colon));
    return std::string(roomIp);
}

} // namespace vantor::sidetext
