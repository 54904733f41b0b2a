// The name of an uploaded picture (the FTP STOR argument) and the face page's name below a room:
// whatever they hold, the prefix they give names a file inside the faces folder.

#include "FuzzCheck.h"

#include "server/room/AccountBook.h"
#include "server/room/Avatars.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string name(reinterpret_cast<const char*>(data), size);
    const std::string prefix = vantor::server::avatarPrefix(name);
    if (!prefix.empty()) {
        FUZZ_CHECK(vantor::server::AccountBook::isPrefix(prefix));
        FUZZ_CHECK(prefix.find_first_of("./\\") == std::string::npos);
    }
    vantor::server::looksLikeJpeg(name);
    return 0;
}
