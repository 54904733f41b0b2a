#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace vantor::signing {

// The few file steps the signing library needs for key and signature files, kept here so that the
// library depends on libsodium alone.

// The lines of a text, without their CR/LF; a last line without an end counts.
std::vector<std::string> splitLines(std::string_view text);
// Replaces a file in one step (a temporary file beside it, flushed, renamed over it) with the
// given permission bits; false, with the old file untouched, when any step fails.
bool replaceFile(const std::filesystem::path& path, std::string_view content, mode_t mode);
// The content of a file of at most maxBytes; nothing when it is missing, unreadable or larger.
std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::size_t maxBytes = 64 * 1024);

} // namespace vantor::signing
