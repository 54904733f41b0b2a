#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantor {

// The installer's drives on Linux. The drive list offers "C:" to "M:"; each entry stands for an
// install root folder. "C:" is the user's home folder unless mapped elsewhere; the other letters
// stand for nothing until mapped, and installing on one of them is refused. Maps come from the
// lines "X:=FOLDER" of "VantorSetup.txt" beside the installer and from its --drive options.
class DriveMap
{
public:
    static constexpr std::string_view SettingsFile = "VantorSetup.txt";

    explicit DriveMap(std::filesystem::path home);

    // The drive list's entries, "C:" to "M:".
    static std::vector<std::string> drives();
    // "C:" for "C:", "c:", "c" and " C: "; nothing for any text that is not one drive letter.
    static std::optional<std::string> normalise(std::string_view drive);

    void set(const std::string& drive, std::filesystem::path root);
    // The install root of a drive; nothing when the drive is not mapped.
    std::optional<std::filesystem::path> rootOf(std::string_view drive) const;

private:
    std::map<std::string, std::filesystem::path> m_roots;
};

// One "X:=FOLDER" line as (drive, folder); nothing for an empty line, a comment ("#" or ";"), a
// line without "=", a key that is not a drive or an empty folder.
std::optional<std::pair<std::string, std::string>> parseDriveLine(std::string_view line);

} // namespace vantor
