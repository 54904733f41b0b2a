#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::server {

// The server's own settings, kept in "VantorRoom.conf" in the data folder so that secrets never
// appear on the command line (where any user sees them in the process list). One "key=value" a
// line; blanks around keys and values are ignored, lines starting with "#" and empty lines are
// comments. Keys: FtpUser, FtpPassword (the avatar upload login). The file is created owner-only
// (0600) with the defaults below when it is missing.
struct RoomSettings
{
    std::string ftpUser = "FTPuser";
    std::string ftpPassword = "Tavin924870";
};

namespace roomsettings {

inline constexpr const char* FileName = "VantorRoom.conf";

// Reads the text of a settings file; a missing key keeps its default. On an unknown key, a line
// without "=" or an empty user or password, error names the line and nothing is returned.
std::optional<RoomSettings> parse(std::string_view text, std::string& error);
// The text of a settings file with every key and a short explanation.
std::string format(const RoomSettings& settings);

// Loads "VantorRoom.conf" from the data folder, creating the folder and the file (owner-only,
// with the defaults) when missing. A file that others may read is still used, with a warning in
// warning. Nothing (and error set) when the file cannot be read, created or parsed.
std::optional<RoomSettings> load(const std::filesystem::path& dataFolder, std::string& error,
                                 std::string& warning);

} // namespace roomsettings

} // namespace vantor::server
