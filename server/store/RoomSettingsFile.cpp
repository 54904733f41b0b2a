#include "server/store/RoomSettingsFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor::server::roomsettings {

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Creates the file with the text only when it does not exist yet, readable by the owner alone.
bool createOwnerOnly(const std::filesystem::path& file, const std::string& text, std::string& error)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) return true;
        error = "cannot create " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        if (count <= 0) {
            error = "cannot write " + file.string() + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    ::close(fd);
    return true;
}

} // namespace

std::optional<RoomSettings> parse(std::string_view text, std::string& error)
{
    RoomSettings settings;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            error = "line " + std::to_string(lineNumber) + " is not key=value";
            return std::nullopt;
        }
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string value(trimmed(line.substr(equals + 1)));
        if (key == "FtpUser") {
            settings.ftpUser = value;
        } else if (key == "FtpPassword") {
            settings.ftpPassword = value;
        } else {
            error = "line " + std::to_string(lineNumber) + ": unknown setting " + std::string(key);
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
