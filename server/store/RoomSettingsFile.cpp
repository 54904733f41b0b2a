#include "server/store/RoomSettingsFile.h"

#include "platform/SettingsLines.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor::server::roomsettings {

using settingslines::createOwnerOnly;

std::optional<RoomSettings> parse(std::string_view text, std::string& error)
{
    RoomSettings settings;
    const auto lines = settingslines::parse(text, error);
    if (!lines) return std::nullopt;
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
    std::error_code failure;
    std::filesystem::create_directories(dataFolder, failure);
    if (failure) {
        error = "cannot create the data folder " + dataFolder.string() + ": " + failure.message();
        return std::nullopt;
    }
    const auto file = dataFolder / FileName;
    if (!createOwnerOnly(file, format(RoomSettings{}), error)) return std::nullopt;
    struct stat status
    {
    };
    if (::stat(file.c_str(), &status) == 0 && (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        warning = file.string() + " holds the FTP password and can be read by other users (chmod 600 it)";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto settings = parse(text.str(), error);
    if (!settings) error = file.string() + ": " + error;
    return settings;
}

} // namespace vantor::server::roomsettings
