/*
 * Maps request paths to the pages of the room server with the player program's matching rules.
 * sameText() compares without regard to case, and sameWebPage() also ignores one closing "/".
 * roomPageOf() checks push channels first, then the faces folder, then the exact page names, then
 * the web pages. pushChannel() both recognises a push page and gives its channel number.
 */
#include "server/room/RoomPages.h"

#include "protocol/Pages.h"
#include "protocol/PushChannels.h"

#include <strings.h>

namespace vantor::server {
namespace {

bool sameText(std::string_view a, std::string_view b)
{
    // The size check comes first, so strncasecmp never reads past either view and a longer name
    // never matches on a shared beginning.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view withoutClosingSlash(std::string_view page)
{
    // Only one closing slash is removed: "page//" still ends in "/".
    if (!page.empty() && page.back() == '/') page.remove_suffix(1);
    return page;
}

// A web page, with or without its closing "/".
bool sameWebPage(std::string_view page, std::string_view name)
{
    return sameText(withoutClosingSlash(page), withoutClosingSlash(name));
}

} // namespace

ServerPage serverPageOf(std::string_view path)
{
    // "/" counts as the lobby, and so does the lobby page with or without its closing slash.
    if (path == "/" || sameWebPage(path, page::LobbyPage)) return ServerPage::Lobby;
    if (sameWebPage(path, page::PlayerManual)) return ServerPage::PlayerManual;
    return ServerPage::None;
}

RoomPage roomPageOf(std::string_view name)
{
    struct Entry
    {
        std::string_view page;
        RoomPage kind;
    };
    static constexpr Entry exact[] = {
        {page::Pull, RoomPage::Pull},
        {page::Offline, RoomPage::Offline},
        {page::OverviewPlayers, RoomPage::OverviewPlayers},
        {page::OverviewGames, RoomPage::OverviewGames},
        {page::SeatedPlayers, RoomPage::SeatedPlayers},
        {page::MultiRoomCheck, RoomPage::MultiRoomCheck},
        {page::AvatarUploadLogin, RoomPage::AvatarLogin},
        {page::RegistrationNumber, RoomPage::RegistrationNumber},
        {page::Registration, RoomPage::Registration},
        {page::GateCheck, RoomPage::GateCheck},
    };
    static constexpr Entry web[] = {
        {page::LobbyPage, RoomPage::ServerLobby},     {page::BrandingLobby, RoomPage::RoomLobby},
        {page::BrandingClub, RoomPage::RoomClub},     {page::BrandingCharity, RoomPage::RoomCharity},
        {page::PlayerManual, RoomPage::PlayerManual},
    };
    // Push pages are tested first because their names vary with the channel number; any nonzero
    // channel marks the page.
    if (pushChannel(name) != 0) return RoomPage::Push;
    // Unlike every other page, the faces folder is matched with its letter case, and anything
    // after it is the picture name that facePage() checks.
    if (name.substr(0, page::FacesFolder.size()) == page::FacesFolder) return RoomPage::Face;
    for (const Entry& entry : exact)
        if (sameText(name, entry.page)) return entry.kind;
    for (const Entry& entry : web)
        if (sameWebPage(name, entry.page)) return entry.kind;
    return RoomPage::None;
}

int pushChannel(std::string_view page)
{
    const std::string_view head = page::PushPrefix;
    const std::string_view tail = page::PushSuffix;
    // Strictly greater ensures at least one character lies between the prefix and the suffix. Both
    // ends are matched without regard to case.
    if (page.size() <= head.size() + tail.size() || !sameText(page.substr(0, head.size()), head) ||
        !sameText(page.substr(page.size() - tail.size()), tail))
        return 0;
    const std::string_view digits = page.substr(head.size(), page.size() - head.size() - tail.size());
    // One or two digits with no leading zero, so "07" and "007" are refused while "7" and "12"
    // pass.
    if (digits.empty() || digits.size() > 2 || digits[0] == '0') return 0;
    int channel = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        channel = channel * 10 + (c - '0');
    }
    // A number outside channel::First to channel::Last gives 0, just like a page that is not a
    // push page.
    return channel >= channel::First && channel <= channel::Last ? channel : 0;
}

} // namespace vantor::server
