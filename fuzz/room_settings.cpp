// The room server's settings file (VantorRoom.conf): whatever a host writes into it.

#include "FuzzCheck.h"

#include "server/store/RoomSettingsFile.h"

#include <cstdint>
#include <string_view>

// Any text either parses to settings with an empty error, or fails with an error text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    const auto settings = vantor::server::roomsettings::parse(
        std::string_view(reinterpret_cast<const char*>(data), size), error);
    FUZZ_CHECK(settings.has_value() == error.empty());
    if (settings) {
        FUZZ_CHECK(!settings->ftpUser.empty() && !settings->ftpPassword.empty());
        std::string again;
        // Formatting accepted settings and parsing them again must give back the same FTP user and
        // password; other fields are not compared.
        const auto reread =
            vantor::server::roomsettings::parse(vantor::server::roomsettings::format(*settings), again);
        FUZZ_CHECK(reread && reread->ftpUser == settings->ftpUser &&
                   reread->ftpPassword == settings->ftpPassword);
    }
    return 0;
}
