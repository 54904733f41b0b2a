/*
 * Opens a file for a streamed reply and takes its size and tag from fstat. choose() narrows the
 * part sent, and read() serves that part with pread, which keeps no shared file position.
 */
#include "server/http/ReplyFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor::server {

std::shared_ptr<ReplyFile> ReplyFile::open(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // The descriptor is owned before fstat, so the early return below closes it through the
    // destructor.
    std::shared_ptr<ReplyFile> file(new ReplyFile(fd));
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
    file->m_size = static_cast<std::uint64_t>(status.st_size);
    file->m_length = file->m_size;
    char tag[96];
    // The tag is inode, size and modification seconds and nanoseconds in hex, quoted, so any of
    // them changing gives another tag.
    std::snprintf(tag, sizeof tag, "\"%llx-%llx-%llx.%lx\"", static_cast<unsigned long long>(status.st_ino),
                  static_cast<unsigned long long>(status.st_size),
                  static_cast<unsigned long long>(status.st_mtim.tv_sec),
                  static_cast<long>(status.st_mtim.tv_nsec));
    file->m_tag = tag;
    return file;
}

ReplyFile::~ReplyFile()
{
    if (m_fd >= 0) ::close(m_fd);
}

void ReplyFile::choose(std::uint64_t offset, std::uint64_t length)
{
    // Both ends are clamped to the file. With size 100, choose(150, 10) gives offset 100 and
    // length 0, and choose(40, 100) gives length 60.
    m_offset = std::min(offset, m_size);
    m_length = std::min(length, m_size - m_offset);
}

std::size_t ReplyFile::read(std::uint64_t at, char* buffer, std::size_t size) const
{
    if (at >= m_length) return 0;
    const std::uint64_t wanted = std::min<std::uint64_t>(size, m_length - at);
    for (;;) {
        const ssize_t got =
            ::pread(m_fd, buffer, static_cast<std::size_t>(wanted), static_cast<off_t>(m_offset + at));
        // A read cut short by a signal is retried; an error or the end of the file reads as 0.
        if (got < 0 && errno == EINTR) continue;
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }
}

} // namespace vantor::server
