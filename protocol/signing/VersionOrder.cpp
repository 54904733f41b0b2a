#include "protocol/signing/VersionOrder.h"

#include "protocol/signing/UpdateSignature.h"

namespace vantor::signing {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The next number of a version from position at (which moves past it and its dot), without its
// leading zeros; "" at the end (a missing number, which counts as 0).
std::string_view nextNumber(std::string_view version, std::size_t& at)
{
    if (at >= version.size()) return {};
    std::size_t end = version.find('.', at);
    if (end == std::string_view::npos) end = version.size();
    std::string_view number = version.substr(at, end - at);
    at = end + 1;
    while (!number.empty() && number.front() == '0')
        number.remove_prefix(1);
    return number;
}

} // namespace

bool isVersionNumber(std::string_view text)
{
    if (text.empty() || text.size() > MaxVersionLength) return false;
    bool digitBefore = false;
    for (const char c : text) {
        if (isDigit(c)) {
            digitBefore = true;
        } else if (c == '.' && digitBefore) {
            digitBefore = false;
        } else {
            return false;
        }
    }
    return digitBefore;
}

std::optional<int> compareVersions(std::string_view a, std::string_view b)
{
    if (!isVersionNumber(a) || !isVersionNumber(b)) return std::nullopt;
    std::size_t atA = 0;
    std::size_t atB = 0;
    while (atA < a.size() || atB < b.size()) {
        const std::string_view x = nextNumber(a, atA);
        const std::string_view y = nextNumber(b, atB);
        // Numbers of any length: a longer one (without leading zeros) is the larger.
        if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
        if (const int order = x.compare(y); order != 0) return order < 0 ? -1 : 1;
    }
    return 0;
}

bool isNewerVersion(std::string_view candidate, std::string_view installed)
{
    if (!isVersionNumber(candidate)) return false;
    const auto order = compareVersions(candidate, installed);
    return !order || *order > 0;
}

bool isPublishedVersion(std::string_view text)
{
    return isVersionNumber(text) && text.front() == '1';
}

} // namespace vantor::signing
