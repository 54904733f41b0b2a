/*
 * Converts the avatar slots and the home avatar path between their text files and memory; the
 * parse and format steps are kept separate from the file access.
 */
#include "services/AvatarFiles.h"

#include "platform/TextFile.h"

namespace vantor::avatarfiles {

Slots parseSlots(const std::vector<std::string>& lines)
{
    Slots slots;
    // Both bounds apply: a short file leaves its last slots empty, and extra lines are never read.
    for (std::size_t i = 0; i < slots.size() && i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line == ";") continue;
        // The last character is dropped whatever it is, so "C:\a.jpg;" gives "C:\a.jpg".
        slots[i] = line.substr(0, line.size() - 1);
    }
    return slots;
}

std::vector<std::string> formatSlots(const Slots& slots)
{
    std::vector<std::string> lines;
    for (const auto& path : slots)
        lines.push_back(path + ";");
    return lines;
}

Slots readSlots(const ProgramFolder& folder)
{
    const auto lines = textfile::readLines(folder.resolve(SlotsFile));
    // An unreadable file gives six empty slots instead of an error.
    return lines ? parseSlots(*lines) : Slots{};
}

bool writeSlots(const ProgramFolder& folder, const Slots& slots)
{
    return textfile::writeLines(folder.resolve(SlotsFile), formatSlots(slots));
}

std::string readHome(const ProgramFolder& folder)
{
    return textfile::readFirstLine(folder.resolve(HomeFile));
}

bool writeHome(const ProgramFolder& folder, const std::string& path)
{
    return textfile::writeLines(folder.resolve(HomeFile), {path});
}

} // namespace vantor::avatarfiles
