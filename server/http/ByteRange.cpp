/*
 * Reads a Range header into one byte range over a file of known size and prints the matching
 * Content-Range value. Malformed or multi-range headers fall back to the whole file, and
 * contentRange must get the same size as the choice.
 */
#include "server/http/ByteRange.h"

#include <charconv>
#include <optional>

namespace vantor::server {

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Digits only (no sign, no blanks), and small enough for 64 bits.
std::optional<std::uint64_t> number(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value past 64 bits sets an error, and text after the digits leaves end short of the text's
    // end.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool startsWithBytesUnit(std::string_view text)
{
    constexpr std::string_view unit = "bytes=";
    if (text.size() < unit.size()) return false;
    for (std::size_t i = 0; i < unit.size(); ++i) {
        // The unit is compared without case, so "Bytes=" counts as well.
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != unit[i]) return false;
    }
    return true;
}

} // namespace

RangeChoice chooseByteRange(std::string_view range, std::uint64_t size)
{
    const RangeChoice whole{RangeAnswer::Whole, 0, size};
    range = trimmed(range);
    if (!startsWithBytesUnit(range)) return whole;
    const std::string_view wanted = trimmed(range.substr(6));
    if (wanted.find(',') != std::string_view::npos) return whole;
    const auto dash = wanted.find('-');
    if (dash == std::string_view::npos) return whole;
    const std::string_view from = trimmed(wanted.substr(0, dash));
    const std::string_view to = trimmed(wanted.substr(dash + 1));

    if (from.empty()) {
        // The last N bytes.
        const auto suffix = number(to);
        if (!suffix) return whole;
        // "bytes=-0" asks for nothing and an empty file has no last bytes, so both cases are
        // unsatisfiable.
        if (*suffix == 0 || size == 0) return {RangeAnswer::Unsatisfiable, 0, 0};
        // A suffix longer than the file takes all of it: "bytes=-500" on a 100-byte file gives
        // first 0, length 100.
        const std::uint64_t length = std::min(*suffix, size);
        return {RangeAnswer::Part, size - length, length};
    }
    const auto first = number(from);
    if (!first) return whole;
    // With size 0, last stays 0, but the start check below refuses any first, since every first is
    // at least 0.
    std::uint64_t last = size == 0 ? 0 : size - 1;
    if (!to.empty()) {
        const auto end = number(to);
        if (!end || *end < *first) return whole;
        last = std::min(last, *end);
    }
    if (*first >= size) return {RangeAnswer::Unsatisfiable, 0, 0};
    // "bytes=10-999" on a 100-byte file cuts last to 99 and gives first 10, length 90.
    return {RangeAnswer::Part, *first, last - *first + 1};
}

std::string contentRange(const RangeChoice& choice, std::uint64_t size)
{
    if (choice.answer != RangeAnswer::Part) return "bytes */" + std::to_string(size);
    // A Part from chooseByteRange has a length of at least 1, so first + length - 1 never falls
    // below first.
    return "bytes " + std::to_string(choice.first) + "-" + std::to_string(choice.first + choice.length - 1) +
           "/" + std::to_string(size);
}

} // namespace vantor::server
