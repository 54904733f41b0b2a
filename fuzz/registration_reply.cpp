// The replies the program reads before it has an account: the registration number, the gate
// check and the multi-room check.

#include "FuzzCheck.h"

#include "lobby/GateCheck.h"
#include "lobby/LobbyRules.h"
#include "lobby/RegistrationRequests.h"

#include <cstdint>
#include <string_view>

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    const std::string id = registration::playerIdOfReply(reply);
    FUZZ_CHECK(id.size() <= reply.size());
    FUZZ_CHECK(id.find_first_of("\r\n,;") == std::string::npos);
    gatecheck::replyMatches(reply, "00113");
    lobbyrules::alreadyPlaying(reply);
    const std::string sent = registration::nicknameToSend(reply);
    FUZZ_CHECK(sent.size() <= reply.size() || reply.empty());
    return 0;
}
