/*
 * Checks a whole address in one pass. The first "@" splits it into a local part and a domain. The
 * local part is tested byte by byte against a fixed set of characters and dot rules, and the
 * domain is walked one label at a time.
 */
#include "protocol/MailAddress.h"

namespace vantor {

namespace {

bool isLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isLocalChar(char c)
{
    static constexpr std::string_view Specials = "!#$%&'*+/=?^_`{|}~.-";
    return isLetterOrDigit(c) || Specials.find(c) != std::string_view::npos;
}

bool isDomainLabel(std::string_view label)
{
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
        if (!isLetterOrDigit(c) && c != '-') return false;
    return true;
}

} // namespace

bool isMailAddress(std::string_view text)
{
    if (text.size() > 254) return false;
    const auto at = text.find('@');
    // The position of the first "@" is the local part's length, so 0 means an empty local part.
    // Any later "@" falls into the domain and fails the label test.
    if (at == std::string_view::npos || at == 0 || at > 64) return false;
    const std::string_view local = text.substr(0, at);
    std::string_view domain = text.substr(at + 1);
    if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string_view::npos)
        return false;
    for (char c : local)
        if (!isLocalChar(c)) return false;
    if (domain.empty()) return false;
    for (;;) {
        const auto dot = domain.find('.');
        if (!isDomainLabel(domain.substr(0, dot))) return false;
        // The final label has passed, so "a@b" is accepted with a single label. A trailing dot
        // leaves an empty label, which the label test refuses.
        if (dot == std::string_view::npos) return true;
        domain.remove_prefix(dot + 1);
    }
}

} // namespace vantor
