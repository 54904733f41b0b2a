#pragma once

#include <string_view>

namespace vantor {

// True when text is exactly one e-mail address in the usual form "local@domain": the local part
// made of letters, digits and !#$%&'*+/=?^_`{|}~.- (at most 64 bytes), the domain made of
// dot-separated labels of letters, digits and inner hyphens (each 1 to 63 bytes), 254 bytes in
// all. Blanks, commas, angle brackets, quotes, a second "@" and control characters (CR, LF)
// are refused, so the text can never name a second recipient or add a mail header line. The
// player program checks an address before sending it and the maker's mail pages before
// taking the order.
bool isMailAddress(std::string_view text);

} // namespace vantor
