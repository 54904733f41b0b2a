/*
 * Builds the registration number and registration URLs from a room host and settings, and reads
 * the player id out of the number page's reply; nicknameToSend limits what the registration
 * carries.
 */
#include "lobby/RegistrationRequests.h"

#include "platform/Text.h"
#include "protocol/Pages.h"
#include "protocol/ReplyText.h"

namespace vantor::registration {

std::string numberUrl(std::string_view roomHost, std::string_view link)
{
    // The host is inserted unencoded and may carry a path; only the link value is percent-encoded.
    return "http://" + std::string(roomHost) + std::string(page::RegistrationNumber) + "?" +
           std::string(query::RegistrationLink) + "=" + percentEncode(link);
}

std::string registerUrl(std::string_view host, std::string_view playerId, std::string_view browserPN,
                        std::string_view browserPP, std::string_view nickname)
{
    const auto pair = [](char separator, std::string_view key, std::string_view value) {
        return separator + std::string(key) + "=" + percentEncode(value);
    };
    // The host appears twice: once as the URL's host and path, and once encoded as the first
    // value.
    return "http://" + std::string(host) + std::string(page::Registration) +
           pair('?', query::PlayerId, playerId) + pair('&', query::Value, host) +
           pair('&', query::Second, browserPN) + pair('&', query::Third, browserPP) +
           pair('&', query::Fourth, nickname);
}

std::string playerIdOfReply(std::string_view reply)
{
    std::string id;
    std::string token;
    for (char c : reply) {
        if (c == '\r' || c == '\n') continue;
        if (c == ',') {
            // Example "A1 ,x;B2,y": "A1 " becomes id "A1", "x" is dropped at ";", "B2" replaces
            // it, and the trailing "y" is ignored, giving "B2".
            id = trimSpaces(token);
            token.clear();
        } else if (c == ';') {
            token.clear();
        } else {
            token += c;
        }
    }
    return id;
}

std::string nicknameToSend(std::string_view nickname)
{
    if (nickname.empty()) return std::string(DefaultNickname);
    // The cut counts characters, not bytes, so a multi-byte character is never split.
    return std::string(reply::cutToCharacters(nickname, NicknameLength));
}

} // namespace vantor::registration
