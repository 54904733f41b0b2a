/*
 * Tests for ProgramSwap and ApplierWindow. Each test prepares a temporary program folder, runs a
 * ProgramSwap over it (either fully or stopped after one Step), and checks four things: which
 * script now sits at VantorPoker, its mode, version.txt, and which helper files remain.
 * RecordingPrograms records each start or quit instead of launching anything, so the tests run the
 * file on disk to see which build is in place. Tests that loop call SetUp again on each pass so
 * the same fixture folder is rebuilt between cases.
 */
#include "update/ProgramSwap.h"
#include "FolderSnapshot.h"
#include "UpdateFakes.h"
#include "platform/AtomicFile.h"
#include "support/TempFolder.h"
#include "update/ApplierWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sys/stat.h>

namespace vantor {
namespace {

namespace fs = std::filesystem;
using test::update::RecordingPrograms;
using test::update::signatureFile;

// A program file that says which build it is when asked.
std::string build(const std::string& name)
{
    // The script ignores its arguments and echoes name, so running() reads back which build is at
    // the program path, for example "old" before a swap and "new" after it.
    return "#!/bin/sh\necho " + name + "\n";
}

// The result of stat is ignored; on failure the zero-initialised struct gives mode 0.
mode_t modeOf(const fs::path& path)
{
    struct stat status
    {
    };
    ::stat(path.c_str(), &status);
    // Masking with 07777 keeps the permission and special bits and drops the file-type bits, so a
    // regular file with st_mode 0100750 yields 0750.
    return status.st_mode & 07777;
}

// A program folder as the update window leaves it: the old program (mode 0750) of version 1.2, and
// the verified download of version 1.3 with its signature.
class ProgramSwapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Writes overwrite, so calling SetUp again restores these four files, but it does not
        // remove VantorPoker.old or VantorPoker.part.
        temp.write("VantorPoker", build("old"));
        fs::permissions(temp / "VantorPoker", static_cast<fs::perms>(0750));
        temp.write("VantorPoker.new", build("new"));
        // Signed with the fixture's secret key as version 1.3 over exactly the new build's bytes;
        // swap() verifies with the matching public key.
        temp.write("VantorPoker.new.sig", signatureFile(keys.secretKey, "1.3", build("new")));
        temp.write("version.txt", "1.2\r\n");
    }

    // With no step, run goes through every step; with one, it ends after that step and returns
    // Stopped. Each call builds a fresh ProgramSwap over the same folder, the way a new start of
    // the applier would.
    ProgramSwap::Result swap(std::optional<ProgramSwap::Step> stopAfter = std::nullopt)
    {
        ProgramSwap swapper(folder, keys.publicKey, programs, log);
        return swapper.run(stopAfter);
    }

    std::string running() { return test::runProgram(temp / "VantorPoker", "--which"); }

    test::TempFolder temp;
    ProgramFolder folder{temp.path()};
    signing::KeyPair keys = signing::makeKeyPair();
    RecordingPrograms programs;
    MemoryLog log;
};

TEST_F(ProgramSwapTest, PutsTheNewProgramInPlaceWithTheOldPermissionsAndStartsIt)
{
    EXPECT_EQ(running(), "old");
    EXPECT_EQ(swap(), ProgramSwap::Result::Swapped);
    EXPECT_EQ(running(), "new");
    EXPECT_EQ(temp.read("VantorPoker"), build("new"));
    EXPECT_EQ(modeOf(temp / "VantorPoker"), 0750u);
    EXPECT_EQ(programs.started, std::vector<fs::path>{temp / "VantorPoker"});
    // The program is started with no arguments.
    EXPECT_EQ(programs.arguments.front(), std::vector<std::string>{});
    EXPECT_EQ(temp.read("version.txt"), "1.3\r\n");
    for (const char* gone : {"VantorPoker.new", "VantorPoker.new.sig", "VantorPoker.old", "VantorPoker.part"})
        EXPECT_FALSE(fs::exists(temp / gone)) << gone;
}

// Each case rebuilds the valid folder, breaks one thing, and then requires KeptOld with the folder
// snapshot unchanged, so an invalid download is neither swapped in nor removed.
TEST_F(ProgramSwapTest, WithoutAValidDownloadTheOldProgramStaysAndStarts)
{
    const signing::KeyPair stranger = signing::makeKeyPair();
    struct Case
    {
        const char* name;
        std::function<void(test::TempFolder&)> prepare;
    };
    const std::vector<Case> cases{
        {"no download",
         [](test::TempFolder& t) {
             fs::remove(t / "VantorPoker.new");
             fs::remove(t / "VantorPoker.new.sig");
         }},
        {"an empty download", [](test::TempFolder& t) { t.write("VantorPoker.new", ""); }},
        {"no signature", [](test::TempFolder& t) { fs::remove(t / "VantorPoker.new.sig"); }},
        {"a changed download", [](test::TempFolder& t) { t.write("VantorPoker.new", build("evil")); }},
        {"a cut download",
         [](test::TempFolder& t) { t.write("VantorPoker.new", build("new").substr(0, 12)); }},
        {"signed by another key",
         [&stranger](test::TempFolder& t) {
             // The signature file is well formed but made with another key, so it does not verify
             // against keys.publicKey.
             t.write("VantorPoker.new.sig", signatureFile(stranger.secretKey, "1.3", build("new")));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // programs keeps its records across cases, so each pass clears them before checking that
        // only the old program started.
        programs.started.clear();
        c.prepare(temp);
        const auto before = test::snapshotOf(temp.path());
        EXPECT_EQ(swap(), ProgramSwap::Result::KeptOld);
        EXPECT_EQ(test::snapshotOf(temp.path()), before) << test::describe(test::snapshotOf(temp.path()));
        EXPECT_EQ(running(), "old");
        EXPECT_EQ(programs.started, std::vector<fs::path>{temp / "VantorPoker"});
    }
}

// The applier ended after each step (as by a kill) leaves a program that starts; the next start of
// the applier finishes the update.
TEST_F(ProgramSwapTest, EndedAfterAnyStepLeavesAProgramThatStartsAndTheNextRunFinishes)
{
    for (const ProgramSwap::Step step : ProgramSwap::Steps) {
        SCOPED_TRACE(ProgramSwap::name(step));
        // SetUp does not delete these, and the previous pass may have left them behind.
        for (const char* leftover : {"VantorPoker.old", "VantorPoker.part"})
            fs::remove(temp / leftover);
        SetUp();
        EXPECT_EQ(swap(step), ProgramSwap::Result::Stopped);
        // Steps are compared by their order, so Replace and every later step mean the new file is
        // already at VantorPoker.
        const bool replaced = step >= ProgramSwap::Step::Replace;
        EXPECT_EQ(running(), replaced ? "new" : "old");
        EXPECT_EQ(modeOf(temp / "VantorPoker"), 0750u);

        // The installed version changes with the program, never before it.
        EXPECT_EQ(temp.read("version.txt"), step >= ProgramSwap::Step::WriteVersion ? "1.3\r\n" : "1.2\r\n");

        programs.started.clear();
        const ProgramSwap::Result next = swap();
        // Before WriteVersion the download is still newer than version.txt, so the next run swaps
        // again; from WriteVersion on, version.txt already reads 1.3 and the next run keeps the
        // program that is in place.
        EXPECT_EQ(next, step < ProgramSwap::Step::WriteVersion ? ProgramSwap::Result::Swapped
                                                               : ProgramSwap::Result::KeptOld);
        EXPECT_EQ(running(), "new");
        EXPECT_EQ(programs.started, std::vector<fs::path>{temp / "VantorPoker"});
        EXPECT_FALSE(fs::exists(temp / "VantorPoker.part"));
        EXPECT_FALSE(fs::exists(temp / "VantorPoker.new"));
        EXPECT_EQ(temp.read("version.txt"), "1.3\r\n");
    }
}

// A correctly signed download of an older or of the installed version (an old build replayed, or
// one whose swap already happened) never replaces the program, and is removed.
TEST_F(ProgramSwapTest, ASignedDownloadThatIsNotNewerIsRefusedAndRemoved)
{
    const struct
    {
        const char* installed;
        const char* signedVersion;
    } rows[] = {{"1.3", "1.2"}, {"1.10", "1.9"}, {"1.3", "1.3"}, {"1.3", "1.3.0"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.signedVersion) + " over " + row.installed);
        SetUp();
        programs.started.clear();
        // Overwrites the 1.2 that SetUp wrote.
        temp.write("version.txt", std::string(row.installed) + "\r\n");
        temp.write("VantorPoker.new.sig", signatureFile(keys.secretKey, row.signedVersion, build("new")));
        EXPECT_EQ(swap(), ProgramSwap::Result::KeptOld);
        EXPECT_EQ(running(), "old");
        EXPECT_EQ(temp.read("version.txt"), std::string(row.installed) + "\r\n");
        EXPECT_FALSE(fs::exists(temp / "VantorPoker.new"));
        EXPECT_FALSE(fs::exists(temp / "VantorPoker.new.sig"));
        EXPECT_EQ(programs.started, std::vector<fs::path>{temp / "VantorPoker"});
        // At least one log line must give the reason for the refusal.
        EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [](const std::string& line) {
            return line.find("not newer than the installed") != std::string::npos;
        }));
    }
}

TEST_F(ProgramSwapTest, AKillWhileTheNewFileIsWrittenLeavesTheOldProgram)
{
    // Stopping after KeepOld and then writing a truncated VantorPoker.part reproduces the folder
    // left by a kill in the middle of writing; the next full run must discard the part and swap.
    EXPECT_EQ(swap(ProgramSwap::Step::KeepOld), ProgramSwap::Result::Stopped);
    // Half of the new program reached the disk when the applier was killed.
    temp.write("VantorPoker.part", build("new").substr(0, 10));
    EXPECT_EQ(running(), "old");
    EXPECT_EQ(swap(), ProgramSwap::Result::Swapped);
    EXPECT_EQ(running(), "new");
    EXPECT_FALSE(fs::exists(temp / "VantorPoker.part"));
}

TEST_F(ProgramSwapTest, ANewProgramThatDoesNotStartIsReplacedByTheOldOneAgain)
{
    temp.write("version.txt", "1.2\r\n");
    // The first start (the new program) fails, the second (the old one put back) works.
    struct FirstStartFails final : ProgramControl
    {
        explicit FirstStartFails(RecordingPrograms& inner) : inner(inner) {}
        RecordingPrograms& inner;
        int calls = 0;
        bool start(const fs::path& program, const std::vector<std::string>& args) override
        {
            // The first call sets calls to 1 and returns false without forwarding; later calls
            // forward to inner, so started lists only the old program that was put back.
            return ++calls > 1 && inner.start(program, args);
        }
        void quit() override { inner.quit(); }
    } control(programs);
    ProgramSwap swapper(folder, keys.publicKey, control, log);
    EXPECT_EQ(swapper.run(), ProgramSwap::Result::RestoredOld);
    EXPECT_EQ(running(), "old");
    EXPECT_EQ(modeOf(temp / "VantorPoker"), 0750u);
    EXPECT_EQ(temp.read("version.txt"), "1.2\r\n");
    EXPECT_EQ(programs.started, std::vector<fs::path>{temp / "VantorPoker"});
    EXPECT_FALSE(fs::exists(temp / "VantorPoker.old"));
}

// The first swap removes the download, so the second run finds nothing to install and must leave
// every file as it was.
TEST_F(ProgramSwapTest, ASecondRunAfterACompletedSwapFindsNoDownload)
{
    EXPECT_EQ(swap(), ProgramSwap::Result::Swapped);
    programs.started.clear();
    const auto before = test::snapshotOf(temp.path());
    EXPECT_EQ(swap(), ProgramSwap::Result::KeptOld);
    EXPECT_EQ(test::snapshotOf(temp.path()), before);
    EXPECT_EQ(running(), "new");
    EXPECT_EQ(programs.started, std::vector<fs::path>{temp / "VantorPoker"});
}

TEST_F(ProgramSwapTest, AMissingProgramIsReplacedByTheDownloadWhichCanRun)
{
    fs::remove(temp / "VantorPoker");
    EXPECT_EQ(swap(), ProgramSwap::Result::Swapped);
    EXPECT_EQ(running(), "new");
    // Only the owner-execute bit is checked: with no old program there is no mode to copy, yet the
    // file must still run.
    EXPECT_EQ(modeOf(temp / "VantorPoker") & 0100u, 0100u);
}

TEST_F(ProgramSwapTest, StepsAreNamedForTheCommandLine)
{
    for (const ProgramSwap::Step step : ProgramSwap::Steps)
        EXPECT_EQ(ProgramSwap::stepNamed(ProgramSwap::name(step)), step);
    // Steps map to and from their names as given on the command line; an unknown name gives an
    // empty optional.
    EXPECT_EQ(ProgramSwap::stepNamed("write-new"), ProgramSwap::Step::WriteNew);
    EXPECT_FALSE(ProgramSwap::stepNamed("explode").has_value());
}

// Reuses the same folder setup to drive the swap through the window.
class ApplierWindowTest : public ProgramSwapTest
{
};

TEST_F(ApplierWindowTest, CountsDownAndSwapsOnTheTenthTickOnly)
{
    ProgramSwap swapper(folder, keys.publicKey, programs, log);
    ApplierWindow window(swapper, programs);
    EXPECT_EQ(window.model().caption, "Vantor AUTOMATIC UPDATE running");
    EXPECT_EQ(window.model()[ApplierWindow::CountdownLabel].text, "10");
    window.load();
    EXPECT_TRUE(window.model().visible);
    EXPECT_TRUE(window.timer().enabled());
    EXPECT_EQ(window.timer().intervalMs(), 1000);
    // Ticks one to nine only count the label down from 9 to 1; nothing is swapped or started
    // before the tenth tick.
    for (int left = 9; left >= 1; --left) {
        window.timer().tick();
        EXPECT_EQ(window.model()[ApplierWindow::CountdownLabel].text, std::to_string(left));
        EXPECT_EQ(running(), "old");
        EXPECT_TRUE(programs.started.empty());
    }
    window.timer().tick();
    EXPECT_EQ(window.model()[ApplierWindow::CountdownLabel].text, "0");
    EXPECT_EQ(window.result(), ProgramSwap::Result::Swapped);
    EXPECT_EQ(running(), "new");
    EXPECT_EQ(programs.started, std::vector<fs::path>{temp / "VantorPoker"});
    // After the swap the window asks to end once, hides itself and stops its timer.
    EXPECT_EQ(programs.quits, 1);
    EXPECT_FALSE(window.model().visible) << "a window left open would keep the program from ending";
    EXPECT_FALSE(window.timer().enabled());
    EXPECT_FALSE(window.closeRequested());
}

TEST_F(ApplierWindowTest, WithoutADownloadStartsTheOldProgramAndEnds)
{
    fs::remove(temp / "VantorPoker.new");
    ProgramSwap swapper(folder, keys.publicKey, programs, log);
    ApplierWindow window(swapper, programs);
    window.load();
    for (int i = 0; i < 10; ++i)
        window.timer().tick();
    EXPECT_EQ(window.result(), ProgramSwap::Result::KeptOld);
    EXPECT_EQ(running(), "old");
    EXPECT_EQ(programs.started, std::vector<fs::path>{temp / "VantorPoker"});
    EXPECT_EQ(programs.quits, 1);
    ASSERT_FALSE(log.lines.empty());
    // The first log line names the missing download.
    EXPECT_EQ(log.lines.front(), "VantorPoker.new is missing");
}

TEST_F(ApplierWindowTest, AStopForAKillDrillNeitherStartsNorEnds)
{
    ProgramSwap swapper(folder, keys.publicKey, programs, log);
    ApplierWindow window(swapper, programs);
    int stops = 0;
    // The callback runs in place of starting a program and ending; because Replace has already
    // run, the new build is in place.
    window.stopAfter(ProgramSwap::Step::Replace, [&stops] { ++stops; });
    window.load();
    for (int i = 0; i < 10; ++i)
        window.timer().tick();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(window.result(), ProgramSwap::Result::Stopped);
    EXPECT_TRUE(programs.started.empty());
    EXPECT_EQ(programs.quits, 0);
    EXPECT_EQ(running(), "new");
}

} // namespace
} // namespace vantor
