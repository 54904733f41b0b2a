/*
 * Implements replace-by-rename with POSIX calls. writePart fills and flushes the temporary,
 * commitPart renames it over the target and flushes the folder, and readAll reads a bounded
 * regular file back.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor::atomicfile {

namespace fs = std::filesystem;

fs::path partName(const fs::path& path)
{
    return path.string() + ".part";
}

bool syncFolder(const fs::path& folder)
{
    // An empty folder, the parent of a bare file name, means the current directory.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool writePart(const fs::path& path, std::span<const unsigned char> bytes, mode_t mode)
{
    const fs::path temporary = partName(path);
    // O_TRUNC clears any temporary left behind by an earlier crash.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    // The mode given at creation is cut by the umask, and an old temporary keeps its own bits.
    bool ok = ::fchmod(fd, mode) == 0;
    std::size_t written = 0;
    while (ok && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0)
            ok = false;
        else
            written += static_cast<std::size_t>(n);
    }
    // fsync and close run even after a failed write, so the descriptor is always closed. An error
    // reported by close also fails the write.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

bool commitPart(const fs::path& path)
{
    const fs::path temporary = partName(path);
    // rename within one folder swaps the name in one step. The result of the folder sync is not
    // checked, so the commit counts as done once the rename succeeds.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(path.parent_path());
    return true;
}

bool replace(const fs::path& path, std::span<const unsigned char> bytes, mode_t mode)
{
    return writePart(path, bytes, mode) && commitPart(path);
}

bool replace(const fs::path& path, std::string_view text, mode_t mode)
{
    return replace(path, std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()), mode);
}

std::optional<std::vector<unsigned char>> readAll(const fs::path& path, std::size_t maxBytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status
    {
    };
    // The size is checked on the descriptor actually opened, and checked again while reading,
    // because the file may grow after fstat.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::size_t>(status.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<unsigned char> bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    unsigned char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
        if (bytes.size() > maxBytes) {
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return bytes;
}

} // namespace vantor::atomicfile
