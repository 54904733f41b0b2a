/*
 * Reads and writes the program's "key=value" settings file. parseSettingLine trims one line and
 * splits it at its first "="; parse folds all lines into a map keyed in lower case, where a later
 * line overwrites an earlier one. value falls back when a key is missing or empty, and makerLink
 * builds on it. store reads the whole file, rewrites or appends one line through withSetting, and
 * writes every line back, so comments and line order survive.
 */
#include "lobby/ProgramSettings.h"

#include "platform/Text.h"
#include "platform/TextFile.h"

namespace vantor {

namespace {

// Blanks and tabs around a key or value; settings files are often edited by hand.
std::string trimBlanks(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    // A trailing '\r' is dropped too, so files with CRLF line ends read the same; " key = v \r"
    // becomes "key = v".
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r'))
        --end;
    return std::string(text.substr(begin, end - begin));
}

} // namespace

std::optional<std::pair<std::string, std::string>> parseSettingLine(std::string_view line)
{
    const std::string trimmed = trimBlanks(line);
    // The comment check runs after trimming, so "  # x" is a comment; a "#" after the "=" stays
    // part of the value.
    if (trimmed.empty() || trimmed[0] == '#' || trimmed[0] == ';') return std::nullopt;
    // Only the first "=" splits, so "a=b=c" gives key "a" and value "b=c".
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string::npos) return std::nullopt;
    std::string key = trimBlanks(std::string_view(trimmed).substr(0, equals));
    // "=v" has no key and is ignored; "k=" gives an empty value, which value() treats like a
    // missing key.
    if (key.empty()) return std::nullopt;
    return std::make_pair(std::move(key), trimBlanks(std::string_view(trimmed).substr(equals + 1)));
}

std::vector<std::string> withSetting(std::vector<std::string> lines, std::string_view key,
                                     std::string_view value)
{
    const std::string wanted = asciiLower(key);
    const std::string line = std::string(key) + "=" + std::string(value);
    // The search runs from the end because parse keeps the last line of a key; rewriting an
    // earlier duplicate would change nothing that is read.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const auto setting = parseSettingLine(*it);
        // Matching ignores case, so "makeraddress=x" is replaced by a line spelled with the key as
        // passed.
        if (setting && asciiLower(setting->first) == wanted) {
            *it = line;
            return lines;
        }
    }
    lines.push_back(line);
    return lines;
}

bool ProgramSettings::store(const ProgramFolder& folder, std::string_view key, std::string_view value)
{
    const auto path = folder.resolve(std::string(FileName));
    // An empty path means the folder gave no place for the file; nothing is written.
    if (path.empty()) return false;
    std::vector<std::string> lines;
    // Without a file the lines start empty, so the new file holds just the one setting.
    if (std::filesystem::exists(path)) {
        auto read = textfile::readLines(path);
        if (!read) return false; // never replace a file that could not be read
        lines = std::move(*read);
    }
    return textfile::writeLines(path, withSetting(std::move(lines), key, value));
}

ProgramSettings ProgramSettings::parse(const std::vector<std::string>& lines)
{
    ProgramSettings settings;
    for (const std::string& line : lines) {
        if (auto setting = parseSettingLine(line))
            settings.m_values[asciiLower(setting->first)] = std::move(setting->second);
    }
    return settings;
}

ProgramSettings ProgramSettings::load(const ProgramFolder& folder)
{
    const auto path = folder.resolve(std::string(FileName));
    if (path.empty()) return {};
    const auto lines = textfile::readLines(path);
    // An unreadable file gives every default, the same as a missing one.
    return lines ? parse(*lines) : ProgramSettings();
}

std::string ProgramSettings::value(std::string_view key, std::string_view fallback) const
{
    const auto it = m_values.find(asciiLower(key));
    // An empty value falls back, so "UpdateServer=" acts like no line at all.
    return it == m_values.end() || it->second.empty() ? std::string(fallback) : it->second;
}

MakerLink ProgramSettings::makerLink() const
{
    const MakerLink defaults;
    MakerLink link;
    link.address = value(MakerAddressKey, defaults.address);
    while (link.address.size() > 1 && link.address.back() == '/')
        link.address.pop_back();
    link.accessId = value(MakerAccessIdKey, defaults.accessId);
    link.leagueEmail = value(LeagueEmailKey, defaults.leagueEmail);
    return link;
}

} // namespace vantor
