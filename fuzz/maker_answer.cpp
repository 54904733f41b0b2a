// What the player program reads from the maker's mail service and from the room's upload login
// page: the refusal words, the three login lines.

#include "FuzzCheck.h"

#include "services/MakerAnswer.h"
#include "services/UploadLogin.h"

#include <cstdint>
#include <string>

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int status : {0, 200, 400, 403, 409, 429, 503}) {
        const MakerAnswer answer = readMakerAnswer({status, text});
        FUZZ_CHECK(!answer.text.empty());
        FUZZ_CHECK(answer.taken == (status == 200 && !text.empty()));
    }
    if (const auto login = readUploadLogin(text)) {
        FUZZ_CHECK(!login->user.empty() && !login->password.empty());
        FUZZ_CHECK(login->port >= 1 && login->port <= 65535);
        FUZZ_CHECK(login->user.find('\n') == std::string::npos &&
                   login->password.find('\n') == std::string::npos);
    }
    return 0;
}
