// The program's settings file and the first line of its password file.

#include "FuzzCheck.h"

#include "lobby/LobbyRules.h"
#include "lobby/PasswordFile.h"
#include "lobby/ProgramSettings.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    for (const auto& line : lines) {
        if (const auto setting = parseSettingLine(line)) {
            FUZZ_CHECK(!setting->first.empty());
            FUZZ_CHECK(setting->first.find('=') == std::string::npos);
        }
    }
    const ProgramSettings settings = ProgramSettings::parse(lines);
    FUZZ_CHECK(!settings.browserPN().empty() && !settings.browserPP().empty());
    FUZZ_CHECK(!settings.registrationLink().empty());
    // The password file's line: whether it is a hash and the hint shown for it (checking a typed
    // password would run the hash of whatever parameters the line names, so it is left out).
    PasswordFile::isHash(lines.front());
    lobbyrules::passwordHint(lines.front());
    return 0;
}
