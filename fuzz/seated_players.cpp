// The seated players of one table as the lobby lists them.

#include "FuzzCheck.h"

#include "table/link/SeatedPlayers.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto items =
        vantor::seatedplayers::listItems(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& item : items) {
        FUZZ_CHECK(item == "No Seated Players" || item.rfind("00 ", 0) == 0);
        FUZZ_CHECK(item.find_first_of("|\r\n") == std::string::npos);
    }
    return 0;
}
