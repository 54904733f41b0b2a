/*
 * Exercises Installer with a temporary source folder written by SetupFolders and a temporary
 * install root beside it. Most tests call install, which runs all seven steps at once and returns
 * an InstallReport. The report holds each step's state and detail, the player files that were
 * kept, and any installed version that was kept. One test instead calls begin and then advance, so
 * the install moves a piece at a time. Reinstall tests rewrite the source with writeSource("v2"),
 * which changes every file, so each file shows whether it was replaced or kept. Failure tests
 * remove source files, block a target path, report too little free space or point at a missing
 * root, then check which step fails and what still runs after it.
 */
#include "setup/Installer.h"
#include "SetupFixture.h"
#include "update/FolderSnapshot.h"

#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

namespace vantor {
namespace {

namespace fs = std::filesystem;
using test::setup::SetupFolders;
using test::update::RecordingPrograms;

class InstallerTest : public ::testing::Test, protected SetupFolders
{
protected:
    // freeSpace defaults to Installer::diskFreeSpace. A test can pass a lambda that returns a
    // fixed number of bytes to act as a fuller disk.
    InstallReport install(Installer::FreeSpace freeSpace = Installer::diskFreeSpace)
    {
        // A new Installer is built on each call, so a second install sees whatever the first one
        // left in the root.
        Installer installer(source.path(), layer, log, std::move(freeSpace));
        return installer.install(root.path());
    }

    // Reduces a report to its list of step states, so a whole run can be compared with a single
    // vector such as allDone.
    std::vector<StepState> states(const InstallReport& report)
    {
        std::vector<StepState> list;
        for (const StepOutcome& step : report.steps)
            list.push_back(step.state);
        return list;
    }

    // True only when stat succeeds and all three execute bits (owner, group and others) are set. A
    // missing file therefore gives false.
    bool executable(const fs::path& path)
    {
        struct stat status
        {
        };
        return ::stat(path.c_str(), &status) == 0 && (status.st_mode & 0111) == 0111;
    }

    RecordingPrograms programs;
    MemoryLog log;
    // Members are built in declaration order, so this line must stay below programs and log, which
    // the layer is given.
    WindowsLayer layer{programs, log, false};
};

// InstallStepCount copies of Done: the states of a run in which every step succeeded.
const std::vector<StepState> allDone(InstallStepCount, StepState::Done);

TEST_F(InstallerTest, InstallsEveryFileUnderItsLinuxName)
{
    const InstallReport report = install();
    EXPECT_EQ(states(report), allDone);
    EXPECT_TRUE(report.programInstalled);
    const fs::path vantor = root / "Vantor";
    EXPECT_EQ(report.installFolder, vantor);
    // The source's VantorPoker.exec is a script that echoes its edition, so running the installed
    // VantorPoker shows which edition landed.
    EXPECT_EQ(test::runProgram(vantor / "VantorPoker", "x"), "VantorPoker v1");
    EXPECT_TRUE(executable(vantor / "VantorPoker"));
    EXPECT_TRUE(executable(vantor / "VantorUP"));
    // Program entries get the execute bits. Data files such as version.txt do not.
    EXPECT_FALSE(executable(vantor / "version.txt"));
    EXPECT_EQ(root.read("Vantor/TRVXuniverse.txt"), "TRVXuniverse.txt v1\r\n");
    EXPECT_EQ(root.read("Vantor/VantorSettings.txt"), "VantorSettings.txt v1\r\n");
    EXPECT_EQ(root.read("Vantor/version.txt"), "1.0\r\n");
    // On a fresh install nothing is found to keep, so kept is empty.
    EXPECT_TRUE(report.kept.empty());
    EXPECT_TRUE(report.complete());
    for (const std::string& sound : installedSounds())
        EXPECT_EQ(root.read("Vantor/Sounds/" + sound), "sound " + sound + " v1");
    EXPECT_EQ(root.read("Vantor/Avatars/Avatar2.jpg"), "picture 2 v1");
    // Windows components are not installed, and neither is the source folder's name of the program.
    for (const char* absent : {"MSINET.OCX", "reg-fix.bat", "VantorPoker.exec", "VantorPoker.exe"})
        EXPECT_FALSE(fs::exists(vantor / absent)) << absent;
}

TEST_F(InstallerTest, TheWindowsStepsAreLoggedAsNothingToDo)
{
    install();
    // Counts exact matches, so each Windows step must be logged exactly once with exactly this
    // wording.
    const auto logged = [this](const std::string& text) {
        return std::count(log.lines.begin(), log.lines.end(), text);
    };
    EXPECT_EQ(logged("MSINET.OCX: a Windows component, not needed on Linux; not installed"), 1);
    EXPECT_EQ(logged("reg-fix.bat: a Windows component, not needed on Linux; not installed"), 1);
    EXPECT_EQ(logged("system folder copy of msinet.ocx: Linux has no Windows system folder; nothing to do"),
              1);
    EXPECT_EQ(logged("system folder copy of VB5DB.DLL: Linux has no Windows system folder; nothing to do"),
              1);
    // Installing alone starts no program.
    EXPECT_TRUE(programs.started.empty());
}

// A reinstall or an upgrade by a newer installer replaces the program, the applier, the sounds and
// the pictures the player did not choose, and keeps everything that is the player's.
TEST_F(InstallerTest, AReinstallReplacesTheProgramAndKeepsThePlayersFiles)
{
    ASSERT_EQ(states(install()), allDone);
    const fs::path vantor = root / "Vantor";
    // The player registered in another room, chose a picture of his own under the name of a
    // bundled one, set his settings, and has room keys, a password, hand files and so on.
    const std::map<std::string, std::string> players{
        {"TRVXuniverse.txt", "10.1.2.3/QFX003-32054\r\n"},
        {"PokerFaces.txt", (vantor / "Avatars/Avatar1.jpg").string() + ";\r\n;\r\n;\r\n;\r\n;\r\n;\r\n"},
        {"update.txt", "1.0\r\n"},
        {"VantorSettings.txt", "UpdateServer=https://maker.example\r\n"},
        {"Avatars/Avatar1.jpg", "the player's own face"},
        {"HomeAvatar.txt", (vantor / "Avatars/Avatar1.jpg").string() + "\r\n"},
        {"TRVXcurUni.txt", "10.1.2.3/QFX003-32054\r\n"},
        {"Rm-PtoP-QFX003-32054-0.keys", "17\r\nRt59mQe\r\nKKpw81K\r\n10.1.2.3/QFX003-32054\r\n"},
        {"VantorLOC.pass", "salted hash\r\n"},
        {"AgeVerify.txt", "Verified\r\n"},
        {"Seat1.jpg", "a face downloaded at the table"},
        {"UpdateNotice.txt", "1.3\r\nmissing\r\n"},
        {"Hands/hand-0001.txt", "a hand"},
    };
    // The player's files are written over the first install. They include an Avatar1.jpg under the
    // name of a bundled picture, which PokerFaces.txt and HomeAvatar.txt both name.
    for (const auto& [name, content] : players)
        root.write("Vantor/" + name, content);
    // fold.wma is not in players, so its edited content is expected to be replaced by v2 below.
    root.write("Vantor/Sounds/fold.wma", "edited");

    // v2 changes every source file, and its version.txt reads 1.1.
    writeSource("v2");
    const InstallReport report = install();
    EXPECT_EQ(states(report), allDone);
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(test::runProgram(vantor / "VantorPoker", "x"), "VantorPoker v2");
    EXPECT_EQ(test::runProgram(vantor / "VantorUP", "x"), "VantorUP v2");
    EXPECT_EQ(root.read("Vantor/version.txt"), "1.1\r\n") << "the version goes with the program";
    for (const std::string& sound : installedSounds())
        EXPECT_EQ(root.read("Vantor/Sounds/" + sound), "sound " + sound + " v2");
    // Avatar2.jpg is named by none of the player's files and is renewed. Avatar1.jpg is named by
    // them and keeps the player's content.
    EXPECT_EQ(root.read("Vantor/Avatars/Avatar2.jpg"), "picture 2 v2") << "a picture not chosen is renewed";
    for (const auto& [name, content] : players)
        EXPECT_EQ(root.read("Vantor/" + name), content) << name;
    // kept lists only the plan entries found and left as the player had them, in the plan's order.
    // HomeAvatar.txt, the keys and the other extra files are not plan entries, so they are absent
    // from kept but still untouched.
    EXPECT_EQ(report.kept, (std::vector<std::string>{"TRVXuniverse.txt", "PokerFaces.txt", "update.txt",
                                                     "Avatars/Avatar1.jpg", "VantorSettings.txt"}));
    // The installed 1.0 is older than v2's 1.1, so no installed version is kept.
    EXPECT_TRUE(report.keptVersion.empty());
}

// After an update installed a newer program, running the older installer again (to repair the
// install) keeps that program and its version: a reinstall never rolls the player back.
TEST_F(InstallerTest, AProgramNewerThanTheInstallersIsKept)
{
    ASSERT_EQ(states(install()), allDone);
    // Writing version 1.3 and its program over the install acts like an update that has already
    // run.
    root.write("Vantor/VantorPoker", "#!/bin/sh\necho VantorPoker 1.3\n");
    root.write("Vantor/version.txt", "1.3\r\n");
    fs::remove(root / "Vantor/VantorUP"); // what the reinstall is for
    const InstallReport report = install();
    EXPECT_EQ(states(report), allDone);
    EXPECT_TRUE(report.programInstalled);
    // keptVersion names the newer installed version that was left in place. VantorUP, which was
    // removed, is still reinstalled from the source.
    EXPECT_EQ(report.keptVersion, "1.3");
    EXPECT_EQ(test::runProgram(root / "Vantor/VantorPoker", "x"), "VantorPoker 1.3");
    EXPECT_EQ(root.read("Vantor/version.txt"), "1.3\r\n");
    EXPECT_EQ(test::runProgram(root / "Vantor/VantorUP", "x"), "VantorUP v1");

    // The same or an older installed version is replaced by the installer's, program and version.
    for (const char* installed : {"1.0", "0.9", "damaged"}) {
        SCOPED_TRACE(installed);
        root.write("Vantor/VantorPoker", "#!/bin/sh\necho VantorPoker old\n");
        root.write("Vantor/version.txt", std::string(installed) + "\r\n");
        const InstallReport again = install();
        EXPECT_TRUE(again.keptVersion.empty());
        EXPECT_EQ(test::runProgram(root / "Vantor/VantorPoker", "x"), "VantorPoker v1");
        EXPECT_EQ(root.read("Vantor/version.txt"), "1.0\r\n");
    }
    // A newer version whose program file is gone cannot be kept.
    fs::remove(root / "Vantor/VantorPoker");
    root.write("Vantor/version.txt", "1.3\r\n");
    // Only the resulting files are checked here; the report is not.
    install();
    EXPECT_EQ(test::runProgram(root / "Vantor/VantorPoker", "x"), "VantorPoker v1");
    EXPECT_EQ(root.read("Vantor/version.txt"), "1.0\r\n");
}

// The install done a piece at a time reaches the same end, each step ending in order.
TEST_F(InstallerTest, AnInstallationGoesStepByStep)
{
    // Adds 37 avatars of 1000 bytes each (Avatar3 to Avatar39), so the copy step spans many
    // pieces.
    for (int i = 3; i < 40; ++i)
        source.write("Avatars/Avatar" + std::to_string(i) + ".jpg", std::string(1000, 'p'));
    Installer installer(source.path(), layer, log);
    // begin returns an installation that does nothing until advance is called. Each advance does
    // one piece of work and returns true until everything is finished.
    const auto installation = installer.begin(root.path());
    // steps records each new value of currentStep, so it becomes the sequence of steps passed
    // through.
    std::vector<int> steps{installation->currentStep()};
    std::uint64_t copied = 0;
    int pieces = 0;
    while (installation->advance()) {
        ++pieces;
        if (steps.back() != installation->currentStep()) steps.push_back(installation->currentStep());
        // bytesCopied never goes down from one piece to the next, and at the end it equals
        // bytesToCopy.
        EXPECT_GE(installation->bytesCopied(), copied);
        copied = installation->bytesCopied();
        // A step is reported done only when its work is there.
        if (installation->report().steps[DirectoriesStep].state == StepState::Done) {
            EXPECT_TRUE(fs::is_directory(root / "Vantor/Avatars"));
        }
        // While the copy is still the current step its state stays NotRun: a step is marked only
        // once its work has ended.
        if (installation->currentStep() == CopyStep) {
            EXPECT_EQ(installation->report().steps[CopyStep].state, StepState::NotRun);
        }
    }
    EXPECT_TRUE(installation->finished());
    steps.push_back(installation->currentStep());
    // Steps 0 to 6 are each current in turn. After finishing, currentStep equals InstallStepCount.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, InstallStepCount}));
    // There are 39 avatars and more files besides, so more than 40 pieces shows the copy advances
    // by single files.
    EXPECT_GT(pieces, 40) << "one piece a file";
    EXPECT_EQ(installation->bytesCopied(), installation->bytesToCopy());
    EXPECT_TRUE(installation->report().complete());
    // Once finished, advance does nothing more and keeps returning false.
    EXPECT_FALSE(installation->advance());
}

TEST_F(InstallerTest, AnExistingInstallFolderIsFoundWhateverTheCaseOfItsNames)
{
    // A lower-case vantor/sounds already exists. The installer reuses it instead of making Vantor
    // or Sounds beside it, so the files land in vantor/sounds.
    fs::create_directories(root / "vantor" / "sounds");
    EXPECT_EQ(states(install()), allDone);
    EXPECT_FALSE(fs::exists(root / "Vantor"));
    EXPECT_FALSE(fs::exists(root / "vantor" / "Sounds"));
    EXPECT_EQ(root.read("vantor/sounds/check.wma"), "sound check.wma v1");
}

TEST_F(InstallerTest, AMissingProgramFailsTheUnpackStepAndIsNotReportedInstalled)
{
    fs::remove(source / "VantorPoker.exec");
    fs::remove(source / "Sounds/fold.wma");
    const InstallReport report = install();
    // Missing source files fail the unpack step and the last step. The steps between them still
    // run, which is why VantorUP is installed.
    EXPECT_EQ(states(report),
              (std::vector<StepState>{StepState::Done, StepState::Done, StepState::Done, StepState::Failed,
                                      StepState::Done, StepState::Done, StepState::Failed}));
    // The detail lists the missing names in plan order, the program before the sound, separated by
    // commas and ending with a period.
    EXPECT_EQ(report.steps[UnpackStep].detail,
              "Missing in the source folder: VantorPoker.exec, Sounds/fold.wma.");
    EXPECT_FALSE(report.programInstalled);
    EXPECT_FALSE(report.complete());
    EXPECT_TRUE(fs::exists(root / "Vantor/VantorUP")) << "the other files are still installed";
}

TEST_F(InstallerTest, ACopyThatFailsFailsTheCopyStep)
{
    // Something that is not a file sits where the program goes.
    fs::create_directories(root / "Vantor" / "VantorPoker" / "inside");
    // A folder stands where the program file goes, so the copy fails and the last step fails with
    // it. version.txt is still copied as 1.0.
    const InstallReport report = install();
    EXPECT_EQ(report.steps[CopyStep].state, StepState::Failed);
    EXPECT_EQ(report.steps[CopyStep].detail, "Could not copy: VantorPoker.");
    EXPECT_EQ(report.steps[FinishStep].state, StepState::Failed);
    EXPECT_FALSE(report.programInstalled);
    EXPECT_EQ(root.read("Vantor/version.txt"), "1.0\r\n");
}

TEST_F(InstallerTest, TooLittleRoomStopsBeforeAnythingIsWritten)
{
    // A free-space function that reports 4096 bytes shows up as "4 KB free". The free-space step
    // fails, every later step stays NotRun, and no Vantor folder is made.
    const InstallReport report = install([](const fs::path&) { return std::optional<std::uintmax_t>(4096); });
    EXPECT_EQ(states(report), (std::vector<StepState>{StepState::Done, StepState::Failed, StepState::NotRun,
                                                      StepState::NotRun, StepState::NotRun, StepState::NotRun,
                                                      StepState::NotRun}));
    EXPECT_EQ(report.steps[FreeSpaceStep].detail, "Not enough room on the disk: 4 KB free, 1.1 MB needed.");
    EXPECT_FALSE(fs::exists(root / "Vantor"));
    EXPECT_FALSE(report.programInstalled);
}

TEST_F(InstallerTest, AnInstallRootThatIsNoFolderStopsAtTheFirstStep)
{
    Installer installer(source.path(), layer, log);
    // The root does not exist. The first step fails, the free-space step never runs, and the
    // installer does not create the missing folder.
    const InstallReport report = installer.install(root / "missing");
    EXPECT_EQ(report.steps[CompatibilityStep].state, StepState::Failed);
    EXPECT_EQ(report.steps[CompatibilityStep].detail, "The install folder " + (root / "missing").string() +
                                                          " is not a folder that can be written to.");
    EXPECT_EQ(report.steps[FreeSpaceStep].state, StepState::NotRun);
    EXPECT_FALSE(fs::exists(root / "missing"));
}

} // namespace
} // namespace vantor
