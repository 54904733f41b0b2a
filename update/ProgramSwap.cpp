/*
 * Carries out the program swap one step at a time: run() resolves the program and kept-old paths,
 * then walks Steps in order, and runStep() turns the first failing step into a restart of whatever
 * program is in place. The steps share state through members: verify() leaves the checked bytes
 * and version, and keepOld() leaves the permission bits, the old version text and whether an old
 * copy was made. startNew() and startOld() read these to undo or clean up. Removals pass an
 * error_code that is never checked, so a file already gone is no failure.
 */
#include "update/ProgramSwap.h"

#include "platform/AtomicFile.h"
#include "platform/TextFile.h"
#include "protocol/signing/UpdateSignature.h"
#include "protocol/signing/VersionOrder.h"
#include "update/UpdateFiles.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vantor {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t MaxSignatureBytes = 64 * 1024;

bool fileExists(const fs::path& path)
{
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

} // namespace

ProgramSwap::ProgramSwap(const ProgramFolder& folder, const signing::PublicKey& publicKey,
                         ProgramControl& programs, EventLog& log)
    : m_folder(folder), m_publicKey(publicKey), m_programs(programs), m_log(log)
{}

std::string ProgramSwap::name(Step step)
{
    switch (step) {
    case Step::Verify:
        return "verify";
    case Step::KeepOld:
        return "keep-old";
    case Step::WriteNew:
        return "write-new";
    case Step::Replace:
        return "replace";
    case Step::RemoveDownload:
        return "remove-download";
    case Step::WriteVersion:
        return "write-version";
    case Step::StartNew:
        return "start-new";
    case Step::DropOld:
        return "drop-old";
    }
    return {};
}

std::optional<ProgramSwap::Step> ProgramSwap::stepNamed(const std::string& name)
{
    for (const Step step : Steps)
        if (ProgramSwap::name(step) == name) return step;
    return std::nullopt;
}

ProgramSwap::Result ProgramSwap::run(std::optional<Step> stopAfter)
{
    // Resolved anew on each run; an empty path makes verify() fail before any file is touched.
    m_program = m_folder.resolve(updatefiles::Program);
    m_old = m_folder.resolve(updatefiles::OldProgram);
    // Stays Swapped unless a failing step replaces it with startOld()'s outcome, or StartNew with
    // its own.
    Result result = Result::Swapped;
    for (const Step step : Steps) {
        if (!runStep(step, result)) return result;
        // Checked after the step, so stopAfter = Replace leaves the new program in place while
        // version.txt still names the old version, as if the applier had ended there.
        if (stopAfter && *stopAfter == step) return Result::Stopped;
    }
    return result;
}

bool ProgramSwap::runStep(Step step, Result& result)
{
    switch (step) {
    // A failure before Replace has changed no program file, so startOld() only clears leftovers
    // and starts the program still in place.
    case Step::Verify:
        if (verify()) return true;
        result =
            startOld("no valid " + std::string(updatefiles::NewProgram) + "; the program stays as it is");
        return false;
    case Step::KeepOld:
        if (keepOld()) return true;
        result = startOld("the old program could not be kept; the program stays as it is");
        return false;
    case Step::WriteNew:
        if (writeNew()) return true;
        result = startOld("the new program could not be written; the program stays as it is");
        return false;
    case Step::Replace:
        if (replace()) return true;
        result = startOld("the new program could not be put in place; the program stays as it is");
        return false;
    case Step::WriteVersion:
        writeVersion();
        return true;
    case Step::RemoveDownload:
        removeDownload();
        return true;
    case Step::StartNew:
        result = startNew();
        // Anything but Swapped ends the run before DropOld.
        return result == Result::Swapped;
    case Step::DropOld:
        dropOld();
        return true;
    }
    return false;
}

bool ProgramSwap::verify()
{
    if (m_program.empty() || m_old.empty()) return false;
    const auto bytes = atomicfile::readAll(m_folder.resolve(updatefiles::NewProgram));
    const auto signature =
        atomicfile::readAll(m_folder.resolve(updatefiles::NewSignature), MaxSignatureBytes);
    // Names whichever file is absent; when both are, the program file is named.
    if (!bytes || !signature) {
        m_log.line(std::string(bytes ? updatefiles::NewSignature : updatefiles::NewProgram) + " is missing");
        return false;
    }
    const auto verified = signing::verifyUpdate(
        m_publicKey, *bytes,
        std::string_view(reinterpret_cast<const char*>(signature->data()), signature->size()));
    if (verified.check != signing::UpdateCheck::Valid) {
        m_log.line(std::string(updatefiles::NewProgram) + ": " + signing::describe(verified.check));
        return false;
    }
    // A correctly signed older build must not roll the program back, and one of the installed
    // version is a swap that already happened.
    const std::string installed = textfile::readFirstLine(m_folder.resolve(updatefiles::VersionFile));
    if (!signing::isNewerVersion(verified.version, installed)) {
        m_log.line(std::string(updatefiles::NewProgram) + " is signed for version " + verified.version +
                   ", which is not newer than the installed " + installed + "; it is removed");
        // Removed so the next run finds no download instead of rejecting the same file again.
        removeDownload();
        return false;
    }
    // Kept for WriteNew, which writes exactly these verified bytes rather than reading the
    // download again.
    m_bytes = std::move(*bytes);
    m_version = verified.version;
    return true;
}

bool ProgramSwap::keepOld()
{
    std::error_code error;
    // A leftover .old from an ended run is cleared first, since link() refuses an existing target
    // name.
    fs::remove(m_old, error);
    // With no program file there is nothing to keep: m_oldKept stays false, so a failed start
    // later cannot restore anything.
    if (!fileExists(m_program)) {
        m_log.line(m_program.filename().string() + " is missing; the new program is put in its place");
        return true;
    }
    struct stat status
    {
    };
    // Only the permission bits are taken; if stat fails m_mode keeps 0755. With the user bits
    // added, an old mode of 0644 becomes 0744.
    if (::stat(m_program.c_str(), &status) == 0) m_mode = status.st_mode & 07777;
    // The user, and whoever may read the old program, may run the new one.
    m_mode |= S_IRUSR | S_IWUSR | S_IXUSR;
    const fs::path versionFile = m_folder.resolve(updatefiles::VersionFile);
    // Saved so startNew() can put back the old version text, or remove version.txt when there was
    // none.
    m_hadOldVersion = fileExists(versionFile);
    m_oldVersion = textfile::readFirstLine(versionFile);
    // A second name for the old file costs nothing and survives the rename below; a copy is the
    // fallback where the folder cannot hold links.
    if (::link(m_program.c_str(), m_old.c_str()) != 0 &&
        !fs::copy_file(m_program, m_old, fs::copy_options::overwrite_existing, error))
        return false;
    // Flushes the folder so the .old name is on disk before the program file is replaced.
    atomicfile::syncFolder(m_old.parent_path());
    m_oldKept = true;
    return true;
}

bool ProgramSwap::writeNew()
{
    // Written under the part name with the old file's permission bits; the program file is
    // untouched until Replace.
    return atomicfile::writePart(m_program, m_bytes, m_mode);
}

bool ProgramSwap::replace()
{
    // Renames the part over the program; until this succeeds the program file is still the old
    // one.
    return atomicfile::commitPart(m_program);
}

void ProgramSwap::removeDownload()
{
    std::error_code error;
    fs::remove(m_folder.resolve(updatefiles::NewProgram), error);
    fs::remove(m_folder.resolve(updatefiles::NewSignature), error);
    atomicfile::syncFolder(m_program.parent_path());
}

void ProgramSwap::writeVersion()
{
    const fs::path versionFile = m_folder.resolve(updatefiles::VersionFile);
    // A failure is only logged: the new program is already in place and the steps go on.
    if (versionFile.empty() || !atomicfile::replace(versionFile, m_version + "\r\n"))
        m_log.line("version.txt could not be written");
}

ProgramSwap::Result ProgramSwap::startNew()
{
    if (m_programs.start(m_program, {})) {
        m_log.line("VantorPoker " + m_version + " is in place and started");
        return Result::Swapped;
    }
    m_log.line("the new program did not start");
    // No old copy was made when KeepOld found no program file, so there is nothing to put back.
    if (!m_oldKept) return Result::NoProgram;
    std::error_code error;
    // Renaming the kept name back over the program restores the old file in one step and uses up
    // the .old name.
    fs::rename(m_old, m_program, error);
    if (error) {
        m_log.line("the old program could not be put back: " + error.message());
        return Result::NoProgram;
    }
    atomicfile::syncFolder(m_program.parent_path());
    const fs::path versionFile = m_folder.resolve(updatefiles::VersionFile);
    // Puts version.txt back to what it was before the swap, so it again names the program actually
    // in place.
    if (m_hadOldVersion)
        atomicfile::replace(versionFile, m_oldVersion + "\r\n");
    else
        fs::remove(versionFile, error);
    if (!m_programs.start(m_program, {})) return Result::NoProgram;
    m_log.line("the old program is back in place and started");
    return Result::RestoredOld;
}

void ProgramSwap::dropOld()
{
    std::error_code error;
    fs::remove(m_old, error);
}

ProgramSwap::Result ProgramSwap::startOld(const std::string& why)
{
    m_log.line(why);
    std::error_code error;
    // Drops a part file that WriteNew may have left; the program file is not touched.
    fs::remove(atomicfile::partName(m_program), error);
    // Only a .old made by this run is removed; the program file still holds the same data.
    if (m_oldKept) fs::remove(m_old, error);
    // Nothing is started when no program file exists, as when KeepOld found none.
    if (!fileExists(m_program) || !m_programs.start(m_program, {})) {
        m_log.line("VantorPoker could not be started");
        return Result::NoProgram;
    }
    return Result::KeptOld;
}

} // namespace vantor
