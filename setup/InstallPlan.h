#pragma once

#include <string>
#include <vector>

namespace vantor {

// What an entry of the install is, which decides how it is installed.
enum class InstallKind
{
    Program,          // a program file, installed executable
    DataFile,         // a data file of the program folder
    Sound,            // a sound under "Sounds"
    Avatar,           // a picture under "Avatars"
    WindowsComponent, // a Windows control or batch file: not installed on Linux
    SystemFolder,     // a copy into the Windows system folder: nothing to do on Linux
};

// One file of the install: its name in the installer's source folder and in the install folder
// ("Vantor"), both with "/" between folder and file.
struct InstallEntry
{
    std::string source;
    std::string destination;
    InstallKind kind = InstallKind::DataFile;
    bool operator==(const InstallEntry&) const = default;
};

// The sound files the player program plays, in the order they are installed.
const std::vector<std::string>& installedSounds();

// The install, in order: the program and data files, the Windows components, the sounds, the
// system-folder copies, then each avatar picture of the source folder's "Avatars" (their names
// given, first to last). Program files carry their Linux names: the source folder ships the
// player program as "VantorPoker.exec", installed as "VantorPoker"; the update applier is
// "VantorUP" in both.
std::vector<InstallEntry> installPlan(const std::vector<std::string>& avatars);

} // namespace vantor
