/*
 * Maps names given to the program onto paths under one root folder, matching each component
 * case-insensitively. resolve splits the name on both slash kinds, refuses ".", ".." and any
 * component holding ":", and walks down with findEntry while components exist; after the first
 * missing one the rest are appended as given. exists builds on resolve, and list filters the
 * root's files with wildcardMatch.
 */
#include "platform/ProgramFolder.h"

#include "platform/Text.h"

#include <algorithm>
#include <unistd.h>

namespace vantor {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> splitComponents(const std::string& name)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : name) {
        if (c == '/' || c == '\\') {
            // Empty components are dropped, so "\Sounds\\Ring.wav" gives {"Sounds", "Ring.wav"}.
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

// The entry of folder whose name equals part ignoring case; an exact match wins.
std::string findEntry(const fs::path& folder, const std::string& part)
{
    std::error_code error;
    // The exact spelling is tried first, which spares listing the folder when it already fits.
    if (fs::exists(folder / part, error)) return part;
    const std::string wanted = asciiLower(part);
    // When several entries differ only in case, the first in directory order wins; a listing that
    // fails gives no match.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (asciiLower(entry) == wanted) return entry;
    }
    return {};
}

} // namespace

ProgramFolder::ProgramFolder(fs::path root) : m_root(std::move(root)) {}

fs::path ProgramFolder::resolve(const std::string& name) const
{
    // A leading "/" makes an absolute path and gives empty; a leading "\" is only a separator and
    // stays under the root.
    if (!name.empty() && name[0] == '/') return {};
    const std::vector<std::string> parts = splitComponents(name);
    fs::path path = m_root;
    bool existing = true;
    for (const std::string& part : parts) {
        // Any such component makes the whole name unsafe, even where it would not leave the
        // folder.
        if (part == "." || part == ".." || part.find(':') != std::string::npos) return {};
        if (existing) {
            const std::string entry = findEntry(path, part);
            if (!entry.empty()) {
                path /= entry;
                continue;
            }
            // Below a missing component nothing can exist, so the folder is no longer searched:
            // with only "sounds" present, "Sounds/New/A.wav" gives root/sounds/New/A.wav.
            existing = false;
        }
        path /= part;
    }
    // An empty name, or one of separators only, gives the root itself.
    return path;
}

bool ProgramFolder::exists(const std::string& name) const
{
    const fs::path path = resolve(name);
    std::error_code error;
    // An unsafe name and an error from exists both count as missing.
    return !path.empty() && fs::exists(path, error);
}

std::vector<std::string> ProgramFolder::list(const std::string& pattern) const
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(m_root, error), end; !error && it != end; it.increment(error)) {
        // Only regular files directly in the root are listed, not folders.
        if (!it->is_regular_file(error)) continue;
        const std::string name = it->path().filename().string();
        if (wildcardMatch(pattern, name)) names.push_back(name);
    }
    // Sorted byte by byte, so upper-case names come before lower-case ones.
    std::sort(names.begin(), names.end());
    return names;
}

fs::path ProgramFolder::executableFolder()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the current folder stands in.
    return error ? fs::current_path() : self.parent_path();
}

bool wildcardMatch(const std::string& pattern, const std::string& text)
{
    const std::string p = asciiLower(pattern);
    const std::string t = asciiLower(text);
    // starP marks the last "*" seen and starT the text position where its run ends; on a mismatch
    // the star takes one more character. For "*.wav" on "x.wav": "." fails on "x", the star takes
    // "x", then ".wav" matches.
    std::size_t pi = 0, ti = 0, starP = std::string::npos, starT = 0;
    while (ti < t.size()) {
        if (pi < p.size() && (p[pi] == '?' || p[pi] == t[ti])) {
            ++pi;
            ++ti;
        } else if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starT = ti;
        } else if (starP != std::string::npos) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    // Trailing stars match an empty run, so "abc*" matches "abc".
    return pi == p.size();
}

bool isPlainFileName(const std::string& name)
{
    // An embedded NUL is refused too.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

} // namespace vantor
