/*
 * Installs the player program in seven steps. Each call to Installation::advance does one piece of
 * work, dispatching on m_step. Each step method marks its step Done or Failed and moves m_step on,
 * while stop() jumps straight to InstallStepCount so the later steps stay NotRun. Installer holds
 * the source folder, the WindowsLayer, the log and the free-space function, which every
 * Installation reads through friend access. planAndCheckSpace builds the plan and learns from any
 * existing "Vantor" folder what must be kept. keeps() then gives the same answer to space
 * counting, source checking and copying, so all three agree on each file.
 */
#include "setup/Installer.h"

#include "platform/AtomicFile.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "protocol/signing/VersionOrder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace vantor {

namespace fs = std::filesystem;

namespace {

// The free-space check asks for one megabyte more than the bytes to be copied.
constexpr std::uintmax_t SpareBytes = 1024 * 1024;
constexpr const char* ProgramName = "VantorPoker";

// Returns false for an empty path, the result of a name that could not be resolved. It also
// returns false on any filesystem error instead of throwing.
bool isRegularFile(const fs::path& path)
{
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

// For example, {"a", "b"} gives "a, b", and an empty list gives "".
std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// "4 KB" below a megabyte, else megabytes with one decimal ("1.1 MB"), rounded up.
std::string sizeText(std::uintmax_t bytes)
{
    constexpr std::uintmax_t kilobyte = 1024;
    constexpr std::uintmax_t megabyte = 1024 * 1024;
    // Both branches round up. 4097 bytes gives (4097 + 1023) / 1024 = 5, so "5 KB". 1,572,865
    // bytes gives tenths = 16777225 / 1048576 = 16, so "1.6 MB".
    if (bytes < megabyte) return std::to_string((bytes + kilobyte - 1) / kilobyte) + " KB";
    const std::uintmax_t tenths = (bytes * 10 + megabyte - 1) / megabyte;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

// Makes a folder below parent, reusing one whose name differs only in case.
fs::path makeFolder(const fs::path& parent, const std::string& name, std::error_code& error)
{
    // An empty result from resolve means no usable name, and the folder is created only when it is
    // not already a directory. On failure the path is empty and error keeps the cause for the
    // caller's message.
    const fs::path path = ProgramFolder(parent).resolve(name);
    if (path.empty()) return {};
    if (!fs::is_directory(path, error)) fs::create_directory(path, error);
    return error ? fs::path() : path;
}

// The pictures a player chose: the paths in his avatar slots ("PATH;" lines) and his last sent
// picture, as they lie on the disk.
std::vector<fs::path> chosenAvatars(const fs::path& installFolder)
{
    std::vector<fs::path> chosen;
    const ProgramFolder folder(installFolder);
    for (const char* file : {"PokerFaces.txt", "HomeAvatar.txt"}) {
        const auto lines = textfile::readLines(folder.resolve(file));
        if (!lines) continue;
        for (std::string line : *lines) {
            // Strips the trailing ";" and spaces, so "PATH; " becomes "PATH". Lines that end up
            // empty are skipped.
            while (!line.empty() && (line.back() == ';' || line.back() == ' '))
                line.pop_back();
            if (line.empty()) continue;
            std::error_code error;
            // Canonical form lets keeps() match a file however its path was written. Lines that
            // cannot be resolved are dropped.
            const fs::path path = fs::weakly_canonical(fs::path(line), error);
            if (!error) chosen.push_back(path);
        }
    }
    return chosen;
}

} // namespace

Installer::Installer(fs::path source, WindowsLayer& layer, EventLog& log, FreeSpace freeSpace)
    : m_source(std::move(source)), m_layer(layer), m_log(log), m_freeSpace(std::move(freeSpace))
{}

// Bytes available to this process. An error gives nullopt, and planAndCheckSpace then skips the
// room check.
std::optional<std::uintmax_t> Installer::diskFreeSpace(const fs::path& folder)
{
    std::error_code error;
    const fs::space_info space = fs::space(folder, error);
    if (error) return std::nullopt;
    return space.available;
}

std::string Installer::version() const
{
    return textfile::readFirstLine(ProgramFolder(m_source).resolve("version.txt"));
}

// The Installation holds a reference to this Installer, so the Installer must outlive it.
std::unique_ptr<Installation> Installer::begin(const fs::path& root) const
{
    return std::make_unique<Installation>(*this, root);
}

InstallReport Installer::install(const fs::path& root) const
{
    // Runs every piece at once, looping until advance() reports the end.
    Installation installation(*this, root);
    while (installation.advance()) {
    }
    return installation.report();
}

Installation::Installation(const Installer& installer, fs::path root)
    : m_installer(installer), m_root(std::move(root))
{}

// Each case does one piece and moves m_step itself. Once m_step reaches InstallStepCount, the
// default case returns false. The call that finishes the install also returns false, through
// finished().
bool Installation::advance()
{
    switch (m_step) {
    case CompatibilityStep:
        checkRoot();
        break;
    case FreeSpaceStep:
        planAndCheckSpace();
        break;
    case DirectoriesStep:
        makeFolders();
        break;
    case UnpackStep:
        checkSources();
        break;
    case CopyStep:
        copyNext();
        break;
    case RegisterStep:
        checkPrograms();
        break;
    case FinishStep:
        finish();
        break;
    default:
        return false;
    }
    return !finished();
}

void Installation::fail(int step, const std::string& detail)
{
    // Records and logs the failure but leaves m_step alone, so the caller still chooses the next
    // step.
    m_report.steps[step] = {StepState::Failed, detail};
    m_installer.m_log.line(detail);
}

void Installation::stop(int step, const std::string& detail)
{
    fail(step, detail);
    // Leaves every later step NotRun, so FinishStep is never Done and report().complete() stays
    // false.
    m_step = InstallStepCount;
}

void Installation::checkRoot()
{
    std::error_code error;
    // Creating "Vantor" inside the root needs both write permission and search (X_OK) permission
    // on it.
    if (!fs::is_directory(m_root, error) || ::access(m_root.c_str(), W_OK | X_OK) != 0) {
        stop(CompatibilityStep,
             "The install folder " + m_root.string() + " is not a folder that can be written to.");
        return;
    }
    done(CompatibilityStep);
    m_step = FreeSpaceStep;
}

bool Installation::keeps(const InstallEntry& entry) const
{
    // An empty folder means no earlier install was found and makeFolders has not run yet, so
    // nothing is kept.
    if (m_report.installFolder.empty()) return false;
    const fs::path destination = ProgramFolder(m_report.installFolder).resolve(entry.destination);
    switch (entry.kind) {
    case InstallKind::PlayerFile:
        return isRegularFile(destination);
    case InstallKind::ProgramVersion:
        // version.txt is kept exactly when the player program is kept.
        return m_keepProgram;
    case InstallKind::Program:
        // Only "VantorPoker" follows m_keepProgram. Every other program entry is always copied
        // again.
        return m_keepProgram && entry.destination == ProgramName;
    case InstallKind::Avatar: {
        // An avatar stays only when it exists and its canonical path equals one of the player's
        // chosen pictures.
        if (!isRegularFile(destination)) return false;
        std::error_code error;
        const fs::path path = fs::weakly_canonical(destination, error);
        return !error &&
               std::find(m_chosenAvatars.begin(), m_chosenAvatars.end(), path) != m_chosenAvatars.end();
    }
    default:
        return false;
    }
}

void Installation::planAndCheckSpace()
{
    const ProgramFolder source(m_installer.m_source);
    std::error_code error;
    std::vector<std::string> avatars;
    const fs::path avatarFolder = source.resolve("Avatars");
    // A missing "Avatars" folder sets error, which ends the loop with no avatars rather than
    // failing the step.
    for (fs::directory_iterator it(avatarFolder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error)) avatars.push_back(it->path().filename().string());
    // Sorting makes the plan order independent of the order the directory is listed in.
    std::sort(avatars.begin(), avatars.end());
    m_plan = installPlan(avatars);

    // What an earlier install left: the player's own files and, after an update, a newer program.
    const fs::path existing = ProgramFolder(m_root).resolve("Vantor");
    // An earlier install is detected by a "Vantor" folder under the root, matched in any case.
    if (!existing.empty() && fs::is_directory(existing, error)) {
        m_report.installFolder = existing;
        m_chosenAvatars = chosenAvatars(existing);
        const ProgramFolder installed(existing);
        const std::string installedVersion = textfile::readFirstLine(installed.resolve("version.txt"));
        // compareVersions may give no order, for example when a version.txt is missing or empty.
        // In that case the program is replaced.
        const auto order = signing::compareVersions(installedVersion, m_installer.version());
        // Only a strictly newer installed version, with its program file present, is kept. An
        // equal version is reinstalled.
        m_keepProgram = order && *order > 0 && isRegularFile(installed.resolve(ProgramName));
        if (m_keepProgram) m_report.keptVersion = installedVersion;
    }

    std::uintmax_t needed = SpareBytes;
    // Only files that will actually be copied are counted. Missing sources and unreadable sizes
    // are skipped here and reported by the unpack step. For example, two 2.5 MB files need 1 MB +
    // 5 MB = 6 MB.
    for (const InstallEntry& entry : m_plan) {
        if (entry.kind == InstallKind::WindowsComponent || entry.kind == InstallKind::SystemFolder ||
            keeps(entry))
            continue;
        const fs::path path = source.resolve(entry.source);
        if (!isRegularFile(path)) continue;
        const auto size = fs::file_size(path, error);
        if (error) continue;
        needed += size;
        m_bytesToCopy += size;
    }
    const auto available = m_installer.m_freeSpace(m_root);
    // Unknown free space lets the install go on.
    if (available && *available < needed) {
        stop(FreeSpaceStep, "Not enough room on the disk: " + sizeText(*available) + " free, " +
                                sizeText(needed) + " needed.");
        return;
    }
    done(FreeSpaceStep);
    m_step = DirectoriesStep;
}

void Installation::makeFolders()
{
    std::error_code error;
    // Replaces any folder found earlier with the one just made or reused, so keeps() now resolves
    // names in it.
    m_report.installFolder = makeFolder(m_root, "Vantor", error);
    if (m_report.installFolder.empty() || makeFolder(m_report.installFolder, "Sounds", error).empty() ||
        makeFolder(m_report.installFolder, "Avatars", error).empty()) {
        stop(DirectoriesStep,
             "The folders of " + (m_root / "Vantor").string() + " could not be made: " + error.message());
        return;
    }
    done(DirectoriesStep);
    m_step = UnpackStep;
}

void Installation::checkSources()
{
    const ProgramFolder source(m_installer.m_source);
    // Uses the same filter as the space count, so a kept file is never reported as missing.
    for (const InstallEntry& entry : m_plan) {
        if (entry.kind == InstallKind::WindowsComponent || entry.kind == InstallKind::SystemFolder ||
            keeps(entry))
            continue;
        if (!isRegularFile(source.resolve(entry.source))) m_missing.push_back(entry.source);
    }
    if (m_missing.empty())
        done(UnpackStep);
    else
        fail(UnpackStep, "Missing in the source folder: " + joined(m_missing) + ".");
    // A missing source fails the step without stopping. Copying goes on with the files that are
    // there.
    m_step = CopyStep;
}

void Installation::copyNext()
{
    // Once past the last entry, the step's outcome is decided from the copies that failed.
    if (m_next >= m_plan.size()) {
        if (m_failed.empty())
            done(CopyStep);
        else
            fail(CopyStep, "Could not copy: " + joined(m_failed) + ".");
        m_step = RegisterStep;
        return;
    }
    // m_next moves on first, so each entry is handled once even when the code below returns early.
    const InstallEntry& entry = m_plan[m_next++];
    WindowsLayer& layer = m_installer.m_layer;
    EventLog& log = m_installer.m_log;
    if (entry.kind == InstallKind::WindowsComponent) {
        layer.skipWindowsComponent(entry.source);
        return;
    }
    if (entry.kind == InstallKind::SystemFolder) {
        layer.copyToSystemFolder(entry.source);
        return;
    }
    const ProgramFolder target(m_report.installFolder);
    const fs::path to = target.resolve(entry.destination);
    // A kept program still counts as installed and is checked later by checkPrograms. version.txt
    // is kept silently. Other kept files are listed in the report for the window.
    if (keeps(entry)) {
        if (entry.kind == InstallKind::Program) {
            m_programs.push_back(to);
            m_report.programInstalled = true;
            log.line("kept the installed " + entry.destination + " " + m_report.keptVersion +
                     ", newer than this installer's " + m_installer.version());
        } else if (entry.kind != InstallKind::ProgramVersion) {
            m_report.kept.push_back(entry.destination);
            log.line("kept the player's " + to.string());
        }
        return;
    }
    const fs::path from = ProgramFolder(m_installer.m_source).resolve(entry.source);
    if (!isRegularFile(from)) return; // reported by the unpack step
    const auto bytes = atomicfile::readAll(from);
    // Programs get 0755 so they can be run, and all other files get 0644.
    const mode_t mode = entry.kind == InstallKind::Program ? 0755 : 0644;
    // An empty destination means the name could not be resolved in the install folder, which
    // counts as a failed copy.
    if (to.empty() || !bytes || !atomicfile::replace(to, *bytes, mode)) {
        m_failed.push_back(entry.destination);
        log.line("could not copy " + from.string() + " to " + (to.empty() ? entry.destination : to.string()));
        return;
    }
    m_bytesCopied += bytes->size();
    if (entry.kind == InstallKind::Program) {
        m_programs.push_back(to);
        // Only the player program sets programInstalled; without it, finish() fails the install.
        if (entry.destination == ProgramName) m_report.programInstalled = true;
    }
}

void Installation::checkPrograms()
{
    std::vector<std::string> notRunnable;
    for (const fs::path& program : m_programs)
        if (::access(program.c_str(), X_OK) != 0) notRunnable.push_back(program.filename().string());
    if (notRunnable.empty())
        done(RegisterStep);
    else
        fail(RegisterStep, "Cannot be run: " + joined(notRunnable) + ".");
    m_step = FinishStep;
}

void Installation::finish()
{
    const auto& steps = m_report.steps;
    // Every step before FinishStep must be Done, and the player program must be in place.
    const bool allDone = std::all_of(steps.begin(), steps.begin() + FinishStep,
                                     [](const StepOutcome& step) { return step.state == StepState::Done; });
    if (allDone && m_report.programInstalled) {
        done(FinishStep);
        m_installer.m_log.line("installed in " + m_report.installFolder.string());
    } else {
        fail(FinishStep, "The installation is not complete.");
    }
    m_step = InstallStepCount;
}

} // namespace vantor
