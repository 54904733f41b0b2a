/*
 * Maps drive names such as "D:" to folders and reads "letter = folder" lines for that map. Every
 * name passes through normalise, so "d", " d: " and "D:" reach the same entry. A name that is not
 * a single letter is dropped by set and never found by rootOf.
 */
#include "setup/DriveMap.h"

namespace vantor {

namespace {

std::string_view trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

} // namespace

DriveMap::DriveMap(std::filesystem::path home)
{
    // An empty home leaves C: unmapped, so rootOf("C:") gives nothing until set names it.
    if (!home.empty()) m_roots["C:"] = std::move(home);
}

std::vector<std::string> DriveMap::drives()
{
    std::vector<std::string> list;
    // Offers C: to M:, eleven drives, though set and rootOf take any letter from A to Z.
    for (char letter = 'C'; letter <= 'M'; ++letter)
        list.push_back(std::string(1, letter) + ":");
    return list;
}

std::optional<std::string> DriveMap::normalise(std::string_view drive)
{
    drive = trim(drive);
    // Only one colon at the end is removed: "D::" stays two characters after the cut and is
    // refused.
    if (drive.size() == 2 && drive[1] == ':') drive.remove_suffix(1);
    if (drive.size() != 1) return std::nullopt;
    char letter = drive[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return std::nullopt;
    return std::string(1, letter) + ":";
}

void DriveMap::set(const std::string& drive, std::filesystem::path root)
{
    if (const auto name = normalise(drive)) m_roots[*name] = std::move(root);
}

std::optional<std::filesystem::path> DriveMap::rootOf(std::string_view drive) const
{
    const auto name = normalise(drive);
    if (!name) return std::nullopt;
    const auto it = m_roots.find(*name);
    if (it == m_roots.end()) return std::nullopt;
    return it->second;
}

std::optional<std::pair<std::string, std::string>> parseDriveLine(std::string_view line)
{
    line = trim(line);
    // Lines starting with '#' or ';' after trimming are comments.
    if (line.empty() || line.front() == '#' || line.front() == ';') return std::nullopt;
    // Splits at the first '=', so the folder may hold further '=' signs: "e = /data/a=b" gives
    // ("E:", "/data/a=b").
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const auto drive = DriveMap::normalise(line.substr(0, equals));
    const std::string_view folder = trim(line.substr(equals + 1));
    if (!drive || folder.empty()) return std::nullopt;
    return std::make_pair(*drive, std::string(folder));
}

} // namespace vantor
