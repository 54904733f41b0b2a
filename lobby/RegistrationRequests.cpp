#include "lobby/RegistrationRequests.h"

#include "platform/Text.h"

namespace vantor::registration {

std::string numberUrl(std::string_view roomHost, std::string_view link)
{
    return "http://" + std::string(roomHost) + "/Registration/RegNumber.asp?link=" + percentEncode(link);
}

std::string registerUrl(std::string_view host, std::string_view playerId, std::string_view browserPN,
                        std::string_view browserPP, std::string_view nickname)
{
    return "http://" + std::string(host) + "/gameplay/GregistBROW.asp?UbrowserID=" + percentEncode(playerId) +
           "&URT1=" + percentEncode(host) + "&URT2=" + percentEncode(browserPN) +
           "&URT3=" + percentEncode(browserPP) + "&URT4=" + percentEncode(nickname);
}

std::string playerIdOfReply(std::string_view reply)
{
    std::string id;
    std::string token;
    for (char c : reply) {
        if (c == '\r' || c == '\n') continue;
        if (c == ',') {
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
    std::size_t characters = 0;
    for (std::size_t i = 0; i < nickname.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(nickname[i]) & 0xC0) != 0x80;
        if (startsCharacter && ++characters > NicknameLength) return std::string(nickname.substr(0, i));
    }
    return std::string(nickname);
}

} // namespace vantor::registration
