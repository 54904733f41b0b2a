#pragma once

#include "services/ServiceSettings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vantor::makerrequest {

// The addresses the side services ask for, built from the maker's link. Every query value is
// percent-encoded, so nothing a player types (an "&", "#", "=", "+", a blank or a line break)
// can change the request; the keys go in the order the mail service expects them.

// A mail page's address: page + "?admin_emailto=..&admin_tablecode=..&admin_name=..
// &sendto_name=..&admin_accessid=.." (the invitation's keys).
std::string mailUrl(const MakerLink& maker, std::string_view page, std::string_view emailTo,
                    std::string_view tableCode, std::string_view name, std::string_view sendToName);

// The invitation to a friend: to the friend's address, naming the room directory, the player's
// own name and the friend's name.
std::string invitationUrl(const MakerLink& maker, std::string_view friendEmail,
                          std::string_view roomDirectory, std::string_view ownName,
                          std::string_view friendName);
// A lock box drawer as the maker knows it: the box number, the nickname and the player id, and
// the key that proves the program registered it.
struct DrawerValues
{
    std::string boxNumber;
    std::string nickname;
    std::string playerId;
    std::string key;
};

// The lock box registration, mailed to the league: the drawer, the full name, the birth date
// ("YYYY-MM-DD") and the player's e-mail address, each under its own key.
std::string lockBoxRegistrationUrl(const MakerLink& maker, const DrawerValues& drawer,
                                   std::string_view fullName, std::string_view birthDate,
                                   std::string_view email);
// The withdrawal order, mailed to the league: the drawer, where to pay and the whole amount,
// each under its own key.
std::string withdrawalUrl(const MakerLink& maker, const DrawerValues& drawer, std::string_view zelleTo,
                          std::int64_t amount);

// The league page and the support site of the maker.
std::string leaguePageUrl(const MakerLink& maker);
std::string supportSiteUrl(const MakerLink& maker);

} // namespace vantor::makerrequest

namespace vantor::sidetext {

// The room directory of a room host: the part after its last "/" ("QFX003-00113"); the whole
// text when it has no "/".
std::string roomDirectory(std::string_view roomHost);
// The lock box number: the lobby host from four characters after its first "/" on, i.e. the
// room directory without its "QFX" ("003-00113"); empty when the host has no "/".
std::string boxNumber(std::string_view lobbyHost);
// The drawer PIN: the last eight characters of the lobby's id label ("ID :123456  " gives
// "123456  ").
std::string drawerPin(std::string_view idLabel);
// nickname + "-" + box number + "-" + drawer PIN.
std::string drawerId(std::string_view nickname, std::string_view box, std::string_view pin);
// The player id as the lobby shows it: the drawer PIN without its blanks ("K7QX2M").
std::string shownPlayerId(std::string_view idLabel);
// The name an avatar is uploaded under: the first six characters of the player id + ".jpg".
std::string uploadName(std::string_view playerId);
// "http://" + room IP + "/QXplayermanual": the room's player manual.
std::string playerManualUrl(std::string_view roomIp);
// The host part of a room IP ("10.0.0.5:8080" gives "10.0.0.5", "[::1]:80" gives "::1").
std::string hostOnly(std::string_view roomIp);

} // namespace vantor::sidetext
