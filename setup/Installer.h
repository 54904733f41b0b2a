#pragma once

#include "platform/EventLog.h"
#include "platform/WindowsLayer.h"
#include "setup/InstallPlan.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

// How one of the seven install steps went.
enum class StepState
{
    NotRun, // not reached (yet, or because an earlier step stopped the install)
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
    bool programInstalled = false; // "VantorPoker" is in place: copied by this install, or kept
    std::filesystem::path installFolder;
    // The player's own files found in the install folder and kept as they were.
    std::vector<std::string> kept;
    // The newer version of the player program that was already installed and was kept, when it was.
    std::string keptVersion;

    // True when every step is done: the only install that may be launched.
    bool complete() const { return steps[FinishStep].state == StepState::Done; }
};

class Installer;

// One install under way, done a piece at a time (a check, the folders, one file), so that a window
// can show each step as it really ends and the copying as it goes.
class Installation
{
public:
    Installation(const Installer& installer, std::filesystem::path root);

    // Does the next piece of work; false once the install has ended (then report() is final).
    bool advance();
    bool finished() const { return m_step >= InstallStepCount; }
    // The step under way (InstallStepCount once finished).
    int currentStep() const { return m_step; }
    const InstallReport& report() const { return m_report; }
    // The bytes of the files to copy, and of those copied so far.
    std::uint64_t bytesToCopy() const { return m_bytesToCopy; }
    std::uint64_t bytesCopied() const { return m_bytesCopied; }

private:
    void checkRoot();
    void planAndCheckSpace();
    void makeFolders();
    void checkSources();
    void copyNext();
    void checkPrograms();
    void finish();
    void fail(int step, const std::string& detail);
    void stop(int step, const std::string& detail);
    void done(int step) { m_report.steps[step].state = StepState::Done; }
    bool keeps(const InstallEntry& entry) const;

    const Installer& m_installer;
    std::filesystem::path m_root;
    InstallReport m_report;
    int m_step = CompatibilityStep;
    std::vector<InstallEntry> m_plan;
    std::size_t m_next = 0;
    std::vector<std::string> m_missing;
    std::vector<std::string> m_failed;
    std::vector<std::filesystem::path> m_programs;
    std::vector<std::filesystem::path> m_chosenAvatars;
    bool m_keepProgram = false;
    std::uint64_t m_bytesToCopy = 0;
    std::uint64_t m_bytesCopied = 0;
};

// Installs the player program from the installer's source folder into "Vantor" under an install
// root, in the order of the install plan, and reports each step as it really went: a root that is
// not a writable folder, too little room on the disk or folders that cannot be made stop the
// install; a missing source file or a failed copy fails its step but the other files are still
// installed. Every file is replaced in one step, so a second install over the first replaces the
// program even while it runs. Source names resolve case-insensitively, and so do names in an
// existing install folder.
//
// A reinstall or upgrade keeps what is the player's: his invitation, avatar slots, settings and the
// record of the last published version (the plan's player files) are installed only where the
// install folder has none, and an avatar picture he chose (named in "PokerFaces.txt" or
// "HomeAvatar.txt") is not replaced. "version.txt" goes with the program: when the installed
// program is newer than this installer's (an update installed it), both stay as they are, so a
// reinstall never rolls the player back; otherwise both are this installer's. Files the installer
// does not ship (room keys, the password file, the registered room, hand files, downloaded faces)
// are never touched.
class Installer
{
public:
    // Free bytes on the disk holding a folder; nothing when unknown.
    using FreeSpace = std::function<std::optional<std::uintmax_t>(const std::filesystem::path&)>;

    Installer(std::filesystem::path source, WindowsLayer& layer, EventLog& log,
              FreeSpace freeSpace = diskFreeSpace);

    const std::filesystem::path& source() const { return m_source; }
    // The version this installer ships: the first line of the source folder's "version.txt".
    std::string version() const;

    // Starts an install piece by piece.
    std::unique_ptr<Installation> begin(const std::filesystem::path& root) const;
    // Installs at once.
    InstallReport install(const std::filesystem::path& root) const;

    static std::optional<std::uintmax_t> diskFreeSpace(const std::filesystem::path& folder);

private:
    friend class Installation;

    std::filesystem::path m_source;
    WindowsLayer& m_layer;
    EventLog& m_log;
    FreeSpace m_freeSpace;
};

} // namespace vantor
