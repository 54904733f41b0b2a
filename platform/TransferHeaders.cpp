/*
 * Parses HTTP answer headers for a download. headerField splits and normalises each line, and the
 * Content-Range and Content-Length readers share one trim and one strict unsigned number reader,
 * so a value with a sign, trailing text or more than 64 bits is refused rather than partly read.
 */
#include "platform/TransferHeaders.h"

#include <charconv>

namespace vantor {

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // Line ends are cut only at the back, where a raw header line carries them.
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

std::optional<std::uint64_t> number(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars must consume the whole text: "12x" and "-1" give nothing, and a value too large
    // for 64 bits gives an error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

bool isStatusLine(std::string_view line)
{
    return line.rfind("HTTP/", 0) == 0;
}

std::optional<std::pair<std::string, std::string>> headerField(std::string_view line)
{
    if (isStatusLine(line)) return std::nullopt;
    const auto colon = line.find(':');
    // A colon in first place means an empty name, so the line is refused; the name is then
    // lower-cased so lookups ignore case.
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    std::string name(trimmed(line.substr(0, colon)));
    if (name.empty()) return std::nullopt;
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return std::make_pair(std::move(name), std::string(trimmed(line.substr(colon + 1))));
}

std::optional<ContentRange> parseContentRange(std::string_view value)
{
    value = trimmed(value);
    constexpr std::string_view unit = "bytes ";
    if (value.rfind(unit, 0) != 0) return std::nullopt;
    value.remove_prefix(unit.size());
    const auto dash = value.find('-');
    const auto slash = value.find('/');
    // The dash must come before the slash: "bytes 0-499/1234" gives first 0, last 499 and size
    // 1234.
    if (dash == std::string_view::npos || slash == std::string_view::npos || dash > slash)
        return std::nullopt;
    const auto first = number(value.substr(0, dash));
    const auto last = number(value.substr(dash + 1, slash - dash - 1));
    if (!first || !last || *last < *first) return std::nullopt;
    ContentRange range{*first, *last, std::nullopt};
    const std::string_view size = value.substr(slash + 1);
    if (size != "*") {
        range.size = number(size);
        // A size must exceed last, so "bytes 0-499/499" is refused; "*" leaves size empty.
        if (!range.size || *range.size <= *last) return std::nullopt;
    }
    return range;
}

std::optional<std::uint64_t> parseUnsatisfiedRange(std::string_view value)
{
    value = trimmed(value);
    constexpr std::string_view prefix = "bytes */";
    if (value.rfind(prefix, 0) != 0) return std::nullopt;
    return number(value.substr(prefix.size()));
}

std::optional<std::uint64_t> parseContentLength(std::string_view value)
{
    return number(trimmed(value));
}

} // namespace vantor
