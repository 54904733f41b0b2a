#include "setup/Installer.h"

#include "platform/AtomicFile.h"
#include "platform/ProgramFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace vantor {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t SpareBytes = 1024 * 1024;

bool isRegularFile(const fs::path& path)
{
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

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
    if (bytes < megabyte) return std::to_string((bytes + kilobyte - 1) / kilobyte) + " KB";
    const std::uintmax_t tenths = (bytes * 10 + megabyte - 1) / megabyte;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

// Makes a folder below parent, reusing one whose name differs only in case.
fs::path makeFolder(const fs::path& parent, const std::string& name, std::error_code& error)
{
    const fs::path path = ProgramFolder(parent).resolve(name);
    if (path.empty()) return {};
    if (!fs::is_directory(path, error)) fs::create_directory(path, error);
    return error ? fs::path() : path;
}

} // namespace

Installer::Installer(fs::path source, WindowsLayer& layer, EventLog& log, FreeSpace freeSpace)
    : m_source(std::move(source)), m_layer(layer), m_log(log), m_freeSpace(std::move(freeSpace))
{}

std::optional<std::uintmax_t> Installer::diskFreeSpace(const fs::path& folder)
{
    std::error_code error;
    const fs::space_info space = fs::space(folder, error);
    if (error) return std::nullopt;
    return space.available;
}

InstallReport Installer::install(const fs::path& root)
{
    InstallReport report;
    auto& steps = report.steps;
    const ProgramFolder source(m_source);
    const auto fail = [&](int step, const std::string& detail) {
        steps[step] = {StepState::Failed, detail};
        m_log.line(detail);
    };

    std::error_code error;
    if (!fs::is_directory(root, error) || ::access(root.c_str(), W_OK | X_OK) != 0) {
        fail(CompatibilityStep,
             "The install folder " + root.string() + " is not a folder that can be written to.");
        return report;
    }
    steps[CompatibilityStep].state = StepState::Done;

    std::vector<std::string> avatars;
    const fs::path avatarFolder = source.resolve("Avatars");
    for (fs::directory_iterator it(avatarFolder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error)) avatars.push_back(it->path().filename().string());
    std::sort(avatars.begin(), avatars.end());
    const std::vector<InstallEntry> plan = installPlan(avatars);

    std::uintmax_t needed = SpareBytes;
    for (const InstallEntry& entry : plan) {
        if (entry.kind == InstallKind::WindowsComponent || entry.kind == InstallKind::SystemFolder) continue;
        const fs::path path = source.resolve(entry.source);
        if (isRegularFile(path)) needed += fs::file_size(path, error);
    }
    const auto available = m_freeSpace(root);
    if (available && *available < needed) {
        fail(FreeSpaceStep, "Not enough room on the disk: " + sizeText(*available) + " free, " +
                                sizeText(needed) + " needed.");
        return report;
    }
    steps[FreeSpaceStep].state = StepState::Done;

    report.installFolder = makeFolder(root, "Vantor", error);
    if (report.installFolder.empty() || makeFolder(report.installFolder, "Sounds", error).empty() ||
        makeFolder(report.installFolder, "Avatars", error).empty()) {
        fail(DirectoriesStep,
             "The folders of " + (root / "Vantor").string() + " could not be made: " + error.message());
        return report;
    }
    steps[DirectoriesStep].state = StepState::Done;

    std::vector<std::string> missing;
    for (const InstallEntry& entry : plan) {
        if (entry.kind == InstallKind::WindowsComponent || entry.kind == InstallKind::SystemFolder) continue;
        if (!isRegularFile(source.resolve(entry.source))) missing.push_back(entry.source);
    }
    if (missing.empty())
        steps[UnpackStep].state = StepState::Done;
    else
        fail(UnpackStep, "Missing in the source folder: " + joined(missing) + ".");

    const ProgramFolder target(report.installFolder);
    std::vector<std::string> failed;
    std::vector<fs::path> programs;
    for (const InstallEntry& entry : plan) {
        if (entry.kind == InstallKind::WindowsComponent) {
            m_layer.skipWindowsComponent(entry.source);
            continue;
        }
        if (entry.kind == InstallKind::SystemFolder) {
            m_layer.copyToSystemFolder(entry.source);
            continue;
        }
        const fs::path from = source.resolve(entry.source);
        if (!isRegularFile(from)) continue; // reported by the unpack step
        const fs::path to = target.resolve(entry.destination);
        const auto bytes = atomicfile::readAll(from);
        const mode_t mode = entry.kind == InstallKind::Program ? 0755 : 0644;
        if (to.empty() || !bytes || !atomicfile::replace(to, *bytes, mode)) {
            failed.push_back(entry.destination);
            m_log.line("could not copy " + from.string() + " to " +
                       (to.empty() ? entry.destination : to.string()));
            continue;
        }
        if (entry.kind == InstallKind::Program) {
            programs.push_back(to);
            if (entry.destination == "VantorPoker") report.programInstalled = true;
        }
    }
    if (failed.empty())
        steps[CopyStep].state = StepState::Done;
    else
        fail(CopyStep, "Could not copy: " + joined(failed) + ".");

    std::vector<std::string> notRunnable;
    for (const fs::path& program : programs)
        if (::access(program.c_str(), X_OK) != 0) notRunnable.push_back(program.filename().string());
    if (notRunnable.empty())
        steps[RegisterStep].state = StepState::Done;
    else
        fail(RegisterStep, "Cannot be run: " + joined(notRunnable) + ".");

    const bool allDone = std::all_of(steps.begin(), steps.begin() + FinishStep,
                                     [](const StepOutcome& step) { return step.state == StepState::Done; });
    if (allDone) {
        steps[FinishStep].state = StepState::Done;
        m_log.line("installed in " + report.installFolder.string());
    } else {
        fail(FinishStep, "The installation is not complete.");
    }
    return report;
}

} // namespace vantor
