#pragma once

#include "platform/Environment.h"
#include "platform/EventLog.h"
#include "platform/ProgramFolder.h"
#include "protocol/signing/SigningKeys.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vantor {

// The update applier's swap of the player program "VantorPoker" for the downloaded
// "VantorPoker.new", in steps that each leave a program file that starts, whenever the applier is
// ended between two of them (or inside one):
//   Verify          read "VantorPoker.new" and its signature and check them with the built-in key,
//                   and that the signed version is newer than the installed one ("version.txt");
//                   without a valid download nothing changes and the old program is started (a
//                   signed download of the installed or an older version is removed: it can never
//                   be applied)
//   KeepOld         keep the old program as "VantorPoker.old" (a second name for the same file)
//   WriteNew        write the verified bytes beside it as "VantorPoker.part", with the old
//                   program's permission bits (executable), flushed to the disk
//   Replace         rename "VantorPoker.part" over "VantorPoker": one step, old or new, never a part
//   WriteVersion    write the signed version into "version.txt": only now is it the installed one
//   RemoveDownload  remove "VantorPoker.new" and its signature
//   StartNew        start the new program; if it cannot start, put the old one back (and its
//                   version) and start that instead
//   DropOld         remove "VantorPoker.old"
// A run that was ended early is finished by the next: a leftover "VantorPoker.new" is applied
// again while "version.txt" still names the older version, and removed once it names the new one;
// leftovers of the other steps are overwritten.
class ProgramSwap
{
public:
    enum class Step
    {
        Verify,
        KeepOld,
        WriteNew,
        Replace,
        WriteVersion,
        RemoveDownload,
        StartNew,
        DropOld,
    };
    static constexpr std::array<Step, 8> Steps{Step::Verify,   Step::KeepOld,      Step::WriteNew,
                                               Step::Replace,  Step::WriteVersion, Step::RemoveDownload,
                                               Step::StartNew, Step::DropOld};

    enum class Result
    {
        Swapped,     // the new program is in place and was started
        KeptOld,     // no valid download, or the swap could not be made: the old program was started
        RestoredOld, // the new program did not start; the old one is back and was started
        NoProgram,   // nothing could be started
        Stopped,     // ended after the step asked for (tests and kill drills)
    };

    ProgramSwap(const ProgramFolder& folder, const signing::PublicKey& publicKey, ProgramControl& programs,
                EventLog& log);

    // Runs every step in order; with stopAfter, returns Stopped right after that step as if the
    // applier had been ended there.
    Result run(std::optional<Step> stopAfter = std::nullopt);

    static std::string name(Step step);
    static std::optional<Step> stepNamed(const std::string& name);

private:
    bool runStep(Step step, Result& result);
    bool verify();
    bool keepOld();
    bool writeNew();
    bool replace();
    void removeDownload();
    void writeVersion();
    Result startNew();
    void dropOld();
    Result startOld(const std::string& why);

    const ProgramFolder& m_folder;
    signing::PublicKey m_publicKey;
    ProgramControl& m_programs;
    EventLog& m_log;
    std::filesystem::path m_program;
    std::filesystem::path m_old;
    std::vector<unsigned char> m_bytes;
    std::string m_version;
    std::string m_oldVersion;
    bool m_hadOldVersion = false;
    mode_t m_mode = 0755;
    bool m_oldKept = false;
};

} // namespace vantor
