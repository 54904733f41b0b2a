#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace vantor::atomicfile {

// Files replaced in one step, so that a reader, a crash or a kill sees either the old content or
// the whole new one, never a part: the bytes go to "<name>.part" beside the file, are flushed to
// the disk with the given permission bits, and the temporary file is renamed over the file; the
// folder is flushed as well. On any failure the old file is untouched and the temporary removed.

// The temporary name a replacement of path writes first.
std::filesystem::path partName(const std::filesystem::path& path);

// The two halves of a replacement, for callers that do more between them: writePart writes and
// flushes "<name>.part" (removing it again on failure); commitPart renames it over the file and
// flushes the folder.
bool writePart(const std::filesystem::path& path, std::span<const unsigned char> bytes, mode_t mode);
bool commitPart(const std::filesystem::path& path);

bool replace(const std::filesystem::path& path, std::span<const unsigned char> bytes, mode_t mode = 0644);
bool replace(const std::filesystem::path& path, std::string_view text, mode_t mode = 0644);

// Flushes a folder's entries (after a rename or unlink in it).
bool syncFolder(const std::filesystem::path& folder);

// The whole content of a regular file of at most maxBytes; nothing when it is missing,
// unreadable, not a regular file or larger.
std::optional<std::vector<unsigned char>> readAll(const std::filesystem::path& path,
                                                  std::size_t maxBytes = std::size_t(1) << 30);

} // namespace vantor::atomicfile
