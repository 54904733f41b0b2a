#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vantor {

// Reading the header lines of an HTTP answer as a download sees them, one line at a time.

// A header line as (name in lower case, value without surrounding blanks and line end); nothing for
// a status line, the empty line that ends the header, or a line without ":".
std::optional<std::pair<std::string, std::string>> headerField(std::string_view line);

// True for a status line ("HTTP/1.1 206 Partial Content"): a new answer begins (after a redirect
// or a "100 Continue" the fields of the earlier answer no longer count).
bool isStatusLine(std::string_view line);

// A Content-Range value of a part: "bytes FIRST-LAST/SIZE" (SIZE may be "*").
struct ContentRange
{
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    std::optional<std::uint64_t> size;
};
std::optional<ContentRange> parseContentRange(std::string_view value);

// The size in the Content-Range value of a 416 answer, "bytes */SIZE": the whole file's size.
std::optional<std::uint64_t> parseUnsatisfiedRange(std::string_view value);

// A Content-Length value; nothing when it is not a plain number.
std::optional<std::uint64_t> parseContentLength(std::string_view value);

} // namespace vantor
