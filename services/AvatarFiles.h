#pragma once

#include "platform/ProgramFolder.h"

#include <array>
#include <string>
#include <vector>

namespace vantor::avatarfiles {

// The six avatar slots of "PokerFaces.txt": one line per slot in slot order, a filled slot is
// the picture's full path followed by ";", an empty slot the line ";" alone.
inline constexpr const char* SlotsFile = "PokerFaces.txt";
// "HomeAvatar.txt": one line, the full path of the picture last sent to the table.
inline constexpr const char* HomeFile = "HomeAvatar.txt";
inline constexpr int SlotCount = 6;

using Slots = std::array<std::string, SlotCount>;

// The slots' paths from the file's lines: a line other than ";" loses its last character (the
// ";"); a ";" line, an empty line and a missing line leave the slot empty; lines past the sixth
// are ignored.
Slots parseSlots(const std::vector<std::string>& lines);
// Always six lines.
std::vector<std::string> formatSlots(const Slots& slots);

// The program folder's files; a missing file gives empty slots or an empty path.
Slots readSlots(const ProgramFolder& folder);
bool writeSlots(const ProgramFolder& folder, const Slots& slots);
std::string readHome(const ProgramFolder& folder);
bool writeHome(const ProgramFolder& folder, const std::string& path);

} // namespace vantor::avatarfiles
