/*
 * Reads and writes the key=value settings file. load() gets the file text through settingslines,
 * which creates the file from format() of the defaults when it is missing. parse() then fills a
 * RoomSettings from the lines and rejects unknown keys and empty credentials.
 */
#include "server/store/RoomSettingsFile.h"

#include "platform/SettingsLines.h"

namespace vantor::server::roomsettings {

std::optional<RoomSettings> parse(std::string_view text, std::string& error)
{
    RoomSettings settings;
    const auto lines = settingslines::parse(text, error);
    if (!lines) return std::nullopt;
    // Keys are compared exactly, so "ftpuser" counts as unknown; if a key appears on two lines,
    // the later value stays.
    for (const settingslines::Setting& line : *lines) {
        if (line.key == "FtpUser") {
            settings.ftpUser = line.value;
        } else if (line.key == "FtpPassword") {
            settings.ftpPassword = line.value;
        } else {
            error = "line " + std::to_string(line.line) + ": unknown setting " + std::string(line.key);
            return std::nullopt;
        }
    }
    // A key that is given with an empty value clears its default and fails here.
    if (settings.ftpUser.empty() || settings.ftpPassword.empty()) {
        error = "the FTP user and password cannot be empty";
        return std::nullopt;
    }
    return settings;
}

std::string format(const RoomSettings& settings)
{
    return "# VantorRoom settings: key=value, one a line. Keep this file readable by its owner only.\n"
           "# The login of the avatar upload server (serve --ftp-port N).\n"
           "FtpUser=" +
           settings.ftpUser + "\nFtpPassword=" + settings.ftpPassword + "\n";
}

std::optional<RoomSettings> load(const std::filesystem::path& dataFolder, std::string& error,
                                 std::string& warning)
{
    // The default text is passed in as the content for a file that has to be created.
    const auto text = settingslines::readHostFile(dataFolder, FileName, format(RoomSettings{}),
                                                  "the FTP password", error, warning);
    if (!text) return std::nullopt;
    auto settings = parse(*text, error);
    // Prefixes the file path so that a parse error says which file it came from.
    if (!settings) error = (dataFolder / FileName).string() + ": " + error;
    return settings;
}

} // namespace vantor::server::roomsettings
