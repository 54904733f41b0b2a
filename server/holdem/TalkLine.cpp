/*
 * Rebuilds a player's talk line with the real seat name in front and cuts it to the limit.
 */
#include "server/holdem/TalkLine.h"

#include "protocol/ReplyText.h"

namespace vantor::server {

std::string deliveredTalkLine(std::string_view senderName, std::string_view line)
{
    const std::string own = std::string(senderName) + " : ";
    std::string_view said = line;
    // Only one prefix is removed: "Ann : Ann : hi" from Ann arrives as sent.
    if (said.substr(0, own.size()) == own) said.remove_prefix(own.size());
    if (said.find_first_not_of(' ') == std::string_view::npos) return {};
    std::string delivered = own;
    delivered += said;
    delivered.resize(reply::utf8PrefixLength(delivered, TalkLineLimit));
    return delivered;
}

} // namespace vantor::server
