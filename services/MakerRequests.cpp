#include "services/MakerRequests.h"

#include "platform/Text.h"
#include "protocol/MakerPages.h"
#include "protocol/Pages.h"

namespace vantor::makerrequest {

std::string mailUrl(const MakerLink& maker, std::string_view page, std::string_view emailTo,
                    std::string_view tableCode, std::string_view name, std::string_view sendToName)
{
    std::string url = maker.address + std::string(page);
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

std::string lockBoxRegistrationUrl(const MakerLink& maker, std::string_view details, std::string_view name)
{
    return mailUrl(maker, makerpage::LockBoxRegistration, maker.leagueEmail, details, name,
                   mailquery::LockBoxAddressee);
}

std::string withdrawalUrl(const MakerLink& maker, std::string_view zelleTo, std::string_view amount,
                          std::string_view drawerId)
{
    return mailUrl(maker, makerpage::LockBoxWithdrawal, maker.leagueEmail,
                   std::string(zelleTo) + "-" + std::string(amount), drawerId, mailquery::LockBoxAddressee);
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
    if (!roomIp.empty() && roomIp.front() == '[') {
        const auto close = roomIp.find(']');
        return std::string(close == std::string_view::npos ? roomIp.substr(1) : roomIp.substr(1, close - 1));
    }
    const auto colon = roomIp.find(':');
    if (colon != std::string_view::npos && roomIp.find(':', colon + 1) == std::string_view::npos)
        return std::string(roomIp.substr(0, colon));
    return std::string(roomIp);
}

} // namespace vantor::sidetext
