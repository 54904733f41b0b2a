// A room key file of any content, and what the lobby takes from it: the login values and the
// room hosts of the key's room and its following rooms.

#include "FuzzCheck.h"

#include "lobby/RoomKeyFile.h"
#include "table/link/LoginValues.h"
#include "table/link/RoomHost.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto file =
        std::filesystem::temp_directory_path() / ("vantor-fuzz-" + std::to_string(getpid()) + ".keys");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto key = roomkeyfile::read(file);
    if (!key) return 0;
    const LoginValues login =
        LoginValues::fromKey(key->playerId, key->browserPN, key->browserPP, key->roomHost);
    roomhost::code(login.KeyHost);
    roomhost::address(login.KeyHost);
    const std::string directory = roomhost::directory(login.KeyHost);
    for (int offset = 0; offset < 4; ++offset)
        roomhost::following(login.LobbyHost, offset);
    // A new key file for this host is named inside the program folder, whatever the host says.
    const std::string name = roomkeyfile::fileName(key->roomHost, 3);
    FUZZ_CHECK(name.find('/') == std::string::npos && name.find('\\') == std::string::npos);
    return 0;
}
