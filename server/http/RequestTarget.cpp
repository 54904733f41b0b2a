/*
 * Parses a request target by splitting before decoding. The path before "?" and each name and
 * value between "&" and "=" are decoded separately, so escaped delimiters survive, and any part
 * that fails to decode rejects the whole target.
 */
#include "server/http/RequestTarget.h"

#include <algorithm>

namespace vantor::server {

namespace {

// The value of one hex digit in either case, or -1 for any other character.
int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::string> decodeQueryPart(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // "+" becomes a blank in the path as well as in the query, since both are decoded here.
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // An escape needs two characters after "%": "%4" at the end is rejected, and "%41" is
            // accepted.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            const char decoded = static_cast<char>(high * 16 + low);
            if (decoded == '\0') return std::nullopt;
            out += decoded;
            i += 2;
        } else if (c == '\0') {
            return std::nullopt;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<HttpRequest> parseRequestTarget(std::string_view target)
{
    if (target.empty() || target.front() != '/') return std::nullopt;
    const auto questionMark = target.find('?');
    HttpRequest request;
    auto path = decodeQueryPart(target.substr(0, questionMark));
    if (!path) return std::nullopt;
    request.path = std::move(*path);
    if (questionMark == std::string_view::npos) return request;

    std::string_view rest = target.substr(questionMark + 1);
    // The count of "&" plus one is an upper bound on the pairs kept.
    request.query.reserve(static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '&')) + 1);
    while (!rest.empty()) {
        const auto amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        // Empty pairs, as in "a=1&&b=2" or a trailing "&", are skipped.
        if (pair.empty()) continue;
        const auto equals = pair.find('=');
        auto name = decodeQueryPart(pair.substr(0, equals));
        // A pair with no "=" gets an empty value.
        auto value =
            decodeQueryPart(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
        if (!name || !value) return std::nullopt;
        request.query.emplace_back(std::move(*name), std::move(*value));
    }
    return request;
}

} // namespace vantor::server
