/*
 * Reads and parses Key=value settings files kept in a data folder. readHostFile makes the folder,
 * writes the default text only when the file does not exist yet, warns when the file is open to
 * group or others, and returns the whole text. parse splits such text into trimmed key and value
 * pairs with their line numbers.
 */
#include "platform/SettingsLines.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor::settingslines {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // "\r" is cut only at the end, so CRLF files parse like LF ones.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::optional<std::vector<Setting>> parse(std::string_view text, std::string& error)
{
    std::vector<Setting> settings;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // A last line without a newline is still read, and a trailing newline adds no empty line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        // Skipped lines are still counted, so error numbers match the file's lines.
        if (line.empty() || line.front() == '#') continue;
        // Only the first "=" splits: "Url=a=b" gives key "Url" and value "a=b". An empty key is
        // accepted.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            error = "line " + std::to_string(lineNumber) + " is not Key=value";
            // One bad line fails the whole parse; no partial list is returned.
            return std::nullopt;
        }
        settings.push_back({trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)), lineNumber});
    }
    return settings;
}

bool createOwnerOnly(const std::filesystem::path& file, const std::string& text, std::string& error)
{
    // O_EXCL makes the existence check and creation one step: an existing file keeps its content
    // and mode and counts as success.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) return true;
        error = "cannot create " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        // A write of 0 is treated as a failure, so the loop cannot spin without progress.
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

std::optional<std::string> readHostFile(const std::filesystem::path& dataFolder, const std::string& fileName,
                                        const std::string& defaultText, const std::string& secretName,
                                        std::string& error, std::string& warning)
{
    std::error_code failure;
    // An existing folder is no failure.
    std::filesystem::create_directories(dataFolder, failure);
    if (failure) {
        error = "cannot create the data folder " + dataFolder.string() + ": " + failure.message();
        return std::nullopt;
    }
    const auto file = dataFolder / fileName;
    if (!createOwnerOnly(file, defaultText, error)) return std::nullopt;
    struct stat status
    {
    };
    // A file made earlier with looser permissions still triggers the warning; a failing stat gives
    // none.
    if (::stat(file.c_str(), &status) == 0 && (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        warning = file.string() + " holds " + secretName + " and can be read by other users (chmod 600 it)";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace vantor::settingslines
