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

// The reply for relative below root: the file (text/plain for ".txt", else
// application/octet-stream), streamed from the disk, with "Accept-Ranges: bytes" and its ETag; 404
// when there is no such file, 400 for a path that breaks a rule. A Range header (range) asks for a
// part of it (server/http/ByteRange.h): 206 with Content-Range, or 416 for a range past its end; an
// If-Range header (ifRange) that is not the file's current ETag (the file was published anew since
// the client's first part) gets the whole file instead, so a resumed download never joins two
// versions of a file.
server::HttpReply serveUpdateFile(const std::filesystem::path& root, std::string_view relative,
                                  std::string_view range = {}, std::string_view ifRange = {});

} // namespace vantor::maker
