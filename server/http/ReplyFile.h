#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace vantor::server {

// A reply body read from an open file instead of held in memory: length bytes from offset, read
// piece by piece while the client takes them, so a large file costs the server one piece of memory
// per connection. The file stays open as long as the reply, so a file replaced on the disk
// meanwhile (as the publisher replaces update files, by renaming a new one over it) still sends the
// bytes it had when the request came.
class ReplyFile
{
public:
    // The open file, or null when it cannot be opened or is not a regular file.
    static std::shared_ptr<ReplyFile> open(const std::filesystem::path& path);
    ~ReplyFile();
    ReplyFile(const ReplyFile&) = delete;
    ReplyFile& operator=(const ReplyFile&) = delete;

    // The whole file's size when it was opened.
    std::uint64_t size() const { return m_size; }
    // A strong validator of this version of the file (inode, size and modification time): a file
    // replaced by another gets another tag.
    const std::string& entityTag() const { return m_tag; }

    // The part sent; the whole file unless chosen otherwise (a part beyond the file is cut to it).
    void choose(std::uint64_t offset, std::uint64_t length);
    std::uint64_t offset() const { return m_offset; }
    std::uint64_t length() const { return m_length; }

    // Reads up to size bytes of the part from position at (0 = the part's first byte); the bytes
    // read, 0 at the part's end or when the file cannot be read.
    std::size_t read(std::uint64_t at, char* buffer, std::size_t size) const;

private:
    explicit ReplyFile(int fd) : m_fd(fd) {}

    int m_fd = -1;
    std::uint64_t m_size = 0;
    std::uint64_t m_offset = 0;
    std::uint64_t m_length = 0;
    std::string m_tag;
};

} // namespace vantor::server
