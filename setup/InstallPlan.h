#pragma once

#include <string>
#include <vector>

namespace vantor {

// What an entry of the install is, which decides how it is installed.
enum class InstallKind
{
    Program,          // a program file, installed executable
    PlayerFile,       // a file the player makes his own: installed only when the install has none
    ProgramVersion,   // "version.txt": goes with the player program (see Installer)
    Sound,            // a sound under "Sounds"
    Avatar,           // a picture under "Avatars": one the player chose is kept
    WindowsComponent, // a Windows control or batch file: not installed on Linux
    SystemFolder,     // a copy into the Windows system folder: nothing to do on Linux
};

// One file of the install: its name in the installer's source folder and in the install folder
// ("Vantor"), both with "/" between folder and file.
struct InstallEntry
{
    std::string source;
    std::string destination;
    InstallKind kind = InstallKind::PlayerFile;
    bool operator==(const InstallEntry&) const = default;
};

// The sound files the player program plays, in the order they are installed.
const std::vector<std::string>& installedSounds();

// The install, in order: the program and data files, the Windows components, the sounds, the
// system-folder copies, then each avatar picture of the source folder's "Avatars" (their names
// given, first to last), and last the settings file. Program files carry their Linux names: the
// source folder ships the player program as "VantorPoker.exec", installed as "VantorPoker"; the
// update applier is "VantorUP" in both. The player's own files are the invitation
// "TRVXuniverse.txt", the avatar slots "PokerFaces.txt", the last published version read
// "update.txt" and the settings "VantorSettings.txt" (the source folder's holds the defaults).
std::vector<InstallEntry> installPlan(const std::vector<std::string>& avatars);

} // namespace vantor
