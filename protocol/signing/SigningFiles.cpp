/*
 * Provides three file helpers for the signing code: splitting text into lines without CR/LF,
 * replacing a file by renaming a finished temporary sibling over it, and reading a whole file up
 * to a byte limit. The helpers share no state, and each call stands alone.
 */
#include "protocol/signing/SigningFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace vantor::signing {

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        // Only a CR right before the LF is dropped, so "a\r\nb" gives "a" and "b". A final "\n"
        // adds no empty line, because the loop stops once start reaches the end; empty text gives
        // no lines.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

bool replaceFile(const std::filesystem::path& path, std::string_view content, mode_t mode)
{
    const std::filesystem::path temporary = path.string() + ".part";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    // fchmod sets the bits exactly, because open applies the umask to mode and ignores mode for a
    // .part file that already exists.
    bool ok = ::fchmod(fd, mode) == 0;
    std::size_t written = 0;
    while (ok && written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        // A write that returns 0 counts as failure, so the loop cannot spin without making
        // progress.
        if (n <= 0)
            ok = false;
        else
            written += static_cast<std::size_t>(n);
    }
    // fsync and close run even after a failed write, so the descriptor is closed on every path.
    // The rename comes only after the data is flushed, so path holds either its old content or the
    // whole new content.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string content;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        content.append(buffer, n);
        // The limit is checked after each append, so an oversized file is refused after at most
        // maxBytes plus one buffer. A file of exactly maxBytes passes.
        if (content.size() > maxBytes) {
            std::fclose(file);
            return std::nullopt;
        }
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return content;
}

} // namespace vantor::signing
