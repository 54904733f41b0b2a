#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// Text helpers with the program's number rules: a number is read by its leading number, so an
// empty or non-numeric text reads 0 ("12abc" reads 12, " 7" reads 7, "-3" reads -3).

// Integer part of the leading number; decimals are cut off ("2.5" reads 2).
std::int64_t leadingInt(std::string_view text);
// The leading number with its decimals ("2.5" reads 2.5, "1e3" reads 1).
double leadingValue(std::string_view text);
// Removes leading and trailing blanks (spaces only, as the record's trim does).
std::string trimSpaces(std::string_view text);
// Upper/lower case of ASCII letters; other bytes stay as they are.
std::string asciiLower(std::string_view text);
std::string asciiUpper(std::string_view text);
// Percent-encodes a value for a URL query: unreserved characters (A-Z a-z 0-9 - . _ ~) stay,
// every other byte becomes %XX, so "&", "#", "=", "+" and spaces cannot change the request.
std::string percentEncode(std::string_view value);
// Decodes %XX and "+" (as a space) of a query value; malformed escapes stay as they are.
std::string percentDecode(std::string_view value);
// A number of a command-line option or a host's settings file: one to nine decimal digits and
// nothing else, within low..high;
// nullopt otherwise (unlike leadingInt, "12abc", "-3" and "" are refused, not read as numbers).
std::optional<int> plainNumber(std::string_view text, int low, int high);
// The text with &, <, >, " and ' replaced by their HTML entities, safe inside an element or a
// quoted attribute of a page.
std::string escapeHtml(std::string_view text);
// The first count characters (all of them when the text is shorter).
std::string leftText(std::string_view text, std::size_t count);
// The last count characters (all of them when the text is shorter).
std::string rightText(std::string_view text, std::size_t count);

} // namespace vantor
