/*
 * Reads the room's avatar upload reply into an FtpLogin. It splits the reply on LF, dropping one
 * CR before each break, then checks the user and password lines for plain characters and the port
 * line for digits.
 */
#include "services/UploadLogin.h"

#include <string>
#include <vector>

namespace vantor {

namespace {

bool isPlainLine(std::string_view text)
{
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return !text.empty() && text.size() <= 256;
}

} // namespace

std::optional<FtpLogin> readUploadLogin(std::string_view reply)
{
    std::vector<std::string_view> lines;
    while (!reply.empty()) {
        const auto end = reply.find('\n');
        std::string_view line = reply.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        reply.remove_prefix(end + 1);
        // Stops as soon as a fourth line appears. A single trailing line break leaves no fourth
        // line, so "u\np\n21\n" still counts as three.
        if (lines.size() > 3) return std::nullopt;
    }
    if (lines.size() != 3 || !isPlainLine(lines[0]) || !isPlainLine(lines[1])) return std::nullopt;
    const std::string_view port = lines[2];
    // A leading zero is refused, which also rejects "0". Five digits at most keep the number well
    // within int before the 65535 check.
    if (port.empty() || port.size() > 5 || port.front() == '0') return std::nullopt;
    int number = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number > 65535) return std::nullopt;
    return FtpLogin{std::string(lines[0]), std::string(lines[1]), number};
}

} // namespace vantor
