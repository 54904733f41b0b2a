#pragma once

#include "platform/Environment.h"
#include "platform/EventLog.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace vantor {

// The Linux name of a program file named the Windows way: "VantorPoker.exec" (how the installer's
// source folder ships the player program) and "VantorPoker.exe" are "VantorPoker", "VantorUP.exe"
// is "VantorUP"; any other name ("VantorPoker.new", "version.txt") stays as it is. Case is kept.
std::string linuxProgramName(std::string_view windowsName);

// True for the Windows system components a Windows install ships beside the program (".dll",
// ".ocx" and the ".bat" that registers them), which mean nothing on Linux.
bool isWindowsComponent(std::string_view name);

// The Windows facilities the installer and the update programs were written against, given on
// Linux. Copies into the Windows system folder and the registration of controls (regsvr32) have
// nothing to do here: each call says so in the log and succeeds. "explorer" on a folder opens it
// in the desktop's file manager through xdg-open; without a desktop, or without xdg-open, it logs
// why and does nothing else. Programs start through the injected ProgramControl, so tests see what
// was started.
class WindowsLayer
{
public:
    WindowsLayer(ProgramControl& programs, EventLog& log, bool desktop);

    // True when the session has a desktop to show windows on (DISPLAY or WAYLAND_DISPLAY is set).
    static bool desktopPresent();

    void copyToSystemFolder(const std::string& name);
    void registerControl(const std::string& control);
    void skipWindowsComponent(const std::string& name);
    bool openFolder(const std::filesystem::path& folder);

private:
    ProgramControl& m_programs;
    EventLog& m_log;
    bool m_desktop;
};

} // namespace vantor
