#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantor::server {

// The part of a file a GET with a Range header asks for. One range of bytes is served: "bytes=A-B"
// (B past the end is cut to the end), "bytes=A-" (from A to the end) and "bytes=-N" (the last N
// bytes). A header that is not one well-formed byte range (another unit, several ranges, a range
// that ends before it starts, text that is no number) is ignored and the whole file is sent, as
// HTTP allows; a range that starts at or past the end of the file cannot be satisfied (416).
enum class RangeAnswer
{
    Whole,         // 200 with the whole file
    Part,          // 206 with first..first+length-1
    Unsatisfiable, // 416
};

struct RangeChoice
{
    RangeAnswer answer = RangeAnswer::Whole;
    std::uint64_t first = 0;
    std::uint64_t length = 0; // of the part sent (the whole file's size for Whole)
};

// The choice for the Range header's value over a file of size bytes ("" when there was none).
RangeChoice chooseByteRange(std::string_view range, std::uint64_t size);

// "bytes FIRST-LAST/SIZE" for a part, "bytes */SIZE" for an unsatisfiable range.
std::string contentRange(const RangeChoice& choice, std::uint64_t size);

} // namespace vantor::server
