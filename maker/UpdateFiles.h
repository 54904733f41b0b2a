#pragma once

#include "server/http/HttpReply.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace vantor::maker {

// The published update files: a request path below the update folder of the site names a file
// below the root folder (DIR/update). Each "/"-separated part must be a plain name: not empty,
// not starting with "." (so neither "." nor ".." nor hidden files), without "\" or control
// characters; and the file found, symbolic links followed, must still lie inside the root.
// Nothing when the path breaks a rule (the caller answers 400) or names no regular file (404).
std::optional<std::filesystem::path> updateFilePath(const std::filesystem::path& root,
                                                    std::string_view relative, bool& badPath);

// The reply for relative below root: the file's bytes (text/plain for ".txt", else
// application/octet-stream), 404 when there is no such file, 400 for a path that breaks a rule.
server::HttpReply serveUpdateFile(const std::filesystem::path& root, std::string_view relative);

} // namespace vantor::maker
