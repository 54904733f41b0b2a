#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantor::server {

// The longest talk line the table delivers, in characters (the player program sends at most 76,
// its own name and " : " included).
constexpr std::size_t TalkLineLimit = 76;

// A talk line as the table delivers it: the sender's seat name, " : " and what was said, at most
// TalkLineLimit characters (cut at a character boundary). The player program puts its name in
// front of what the player typed already: a line that begins with the sender's own name and
// " : " loses that part first, so an honest line arrives exactly as sent, and a line that claims
// another name shows the real sender in front of it. Empty when nothing but blanks was said.
std::string deliveredTalkLine(std::string_view senderName, std::string_view line);

} // namespace vantor::server
