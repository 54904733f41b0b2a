/*
 * Reads and writes whole text files line by line with standard streams and POSIX calls.
 * readFirstLine builds on readLines, and writeLines joins the lines with CR LF and writes them
 * through one file descriptor.
 */
#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace vantor::textfile {

std::optional<std::vector<std::string>> readLines(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode keeps the CR of a CR LF line, so it is removed here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string readFirstLine(const std::filesystem::path& path)
{
    const auto lines = readLines(path);
    return lines && !lines->empty() ? lines->front() : std::string();
}

bool writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines, bool ownerOnly)
{
    std::string content;
    for (const std::string& line : lines) content += line + "\r\n";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, ownerOnly ? 0600 : 0644);
    if (fd < 0) return false;
    // The 0600 mode given to open applies only when the file is created; fchmod also narrows an
    // existing file.
    if (ownerOnly) ::fchmod(fd, 0600);
    std::size_t written = 0;
    // write may take fewer bytes than asked, so it repeats until all are written.
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0;
}

} // namespace vantor::textfile
