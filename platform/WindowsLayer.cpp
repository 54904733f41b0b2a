/*
 * Maps Windows program and component file names to Linux ones by their suffix, and carries out the
 * Windows facilities the installer uses. The system-folder copy, control registration and skipped
 * components only write a log line. openFolder starts xdg-open through the injected
 * ProgramControl, and only when the layer was built with a desktop.
 */
#include "platform/WindowsLayer.h"

#include "platform/Text.h"

#include <cstdlib>

namespace vantor {

namespace {

bool endsWithIgnoringCase(std::string_view text, std::string_view end)
{
    // Only text is lower-cased, so end must be given in lower case; text must also be longer than
    // end, so a name that is only ".exe" stays as it is.
    return text.size() > end.size() && asciiLower(text.substr(text.size() - end.size())) == end;
}

} // namespace

std::string linuxProgramName(std::string_view windowsName)
{
    for (const std::string_view extension : {".exec", ".exe"}) {
        if (endsWithIgnoringCase(windowsName, extension))
            return std::string(windowsName.substr(0, windowsName.size() - extension.size()));
    }
    return std::string(windowsName);
}

bool isWindowsComponent(std::string_view name)
{
    return endsWithIgnoringCase(name, ".dll") || endsWithIgnoringCase(name, ".ocx") ||
           endsWithIgnoringCase(name, ".bat");
}

WindowsLayer::WindowsLayer(ProgramControl& programs, EventLog& log, bool desktop)
    : m_programs(programs), m_log(log), m_desktop(desktop)
{}

bool WindowsLayer::desktopPresent()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty does not count as a desktop.
        if (value && *value) return true;
    }
    return false;
}

void WindowsLayer::copyToSystemFolder(const std::string& name)
{
    m_log.line("system folder copy of " + name + ": Linux has no Windows system folder; nothing to do");
}

void WindowsLayer::registerControl(const std::string& control)
{
    m_log.line("regsvr32 " + control + ": Linux has no control registration; nothing to do");
}

void WindowsLayer::skipWindowsComponent(const std::string& name)
{
    m_log.line(name + ": a Windows component, not needed on Linux; not installed");
}

bool WindowsLayer::openFolder(const std::filesystem::path& folder)
{
    if (!m_desktop) {
        m_log.line("no desktop to open " + folder.string() + " on");
        return false;
    }
    // Each failure is logged with the folder, and false tells the caller that nothing was opened.
    if (!m_programs.start("xdg-open", {folder.string()})) {
        m_log.line("xdg-open could not be started to open " + folder.string());
        return false;
    }
    return true;
}

} // namespace vantor
