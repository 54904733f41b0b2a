#pragma once

#include "platform/EventLog.h"
#include "platform/WindowsLayer.h"
#include "setup/InstallPlan.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vantor {

// How one of the seven install steps went.
enum class StepState
{
    NotRun, // an earlier step failed in a way that stopped the install
    Done,
    Failed,
};

struct StepOutcome
{
    StepState state = StepState::NotRun;
    std::string detail; // why it failed, for the window
};

// The seven steps as the progress display shows them.
inline constexpr int InstallStepCount = 7;
enum InstallStep
{
    CompatibilityStep = 0, // the install root is a folder that can be written to
    FreeSpaceStep = 1,     // the disk holds the files to be installed
    DirectoriesStep = 2,   // "Vantor", "Vantor/Sounds" and "Vantor/Avatars" exist
    UnpackStep = 3,        // every file to be installed is in the source folder
    CopyStep = 4,          // every file was copied
    RegisterStep = 5,      // the program files can be run
    FinishStep = 6,        // all of the above
};

struct InstallReport
{
    std::array<StepOutcome, InstallStepCount> steps;
    bool programInstalled = false; // "VantorPoker" was copied by this install
    std::filesystem::path installFolder;
};

// Installs the player program from the installer's source folder into "Vantor" under an install
// root, in the order of the install plan, and reports each step as it really went: a root that is
// not a writable folder, too little room on the disk or folders that cannot be made stop the
// install; a missing source file or a failed copy fails its step but the other files are still
// installed. Every file is replaced in one step, so a second install over the first replaces
// every file, even a program that is running. Source names resolve case-insensitively, and so do
// names in an existing install folder.
class Installer
{
public:
    // Free bytes on the disk holding a folder; nothing when unknown.
    using FreeSpace = std::function<std::optional<std::uintmax_t>(const std::filesystem::path&)>;

    Installer(std::filesystem::path source, WindowsLayer& layer, EventLog& log,
              FreeSpace freeSpace = diskFreeSpace);

    const std::filesystem::path& source() const { return m_source; }
    InstallReport install(const std::filesystem::path& root);

    static std::optional<std::uintmax_t> diskFreeSpace(const std::filesystem::path& folder);

private:
    std::filesystem::path m_source;
    WindowsLayer& m_layer;
    EventLog& m_log;
    FreeSpace m_freeSpace;
};

} // namespace vantor
