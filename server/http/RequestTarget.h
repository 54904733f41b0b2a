#pragma once

#include "server/http/HttpRequest.h"

#include <optional>
#include <string_view>

namespace vantor::server {

// Splits a request target ("/path?name=value&name=value") into its decoded path and query
// values. Every value arrives percent-encoded, so "&", "#", "=" and blanks inside a value come
// through unchanged. Nothing when the target is malformed: not starting with "/", a broken "%"
// escape, or a NUL byte (sent as it is or as "%00").
std::optional<HttpRequest> parseRequestTarget(std::string_view target);

// Strict decoding of one part: "%XX" and "+" (a blank); nothing on a broken escape or a NUL.
std::optional<std::string> decodeQueryPart(std::string_view text);

} // namespace vantor::server
