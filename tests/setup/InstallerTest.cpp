#include "setup/Installer.h"
#include "SetupFixture.h"
#include "update/FolderSnapshot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vantor {
namespace {

namespace fs = std::filesystem;
using test::setup::SetupFolders;
using test::update::RecordingPrograms;

class InstallerTest : public ::testing::Test, protected SetupFolders
{
protected:
    InstallReport install(Installer::FreeSpace freeSpace = Installer::diskFreeSpace)
    {
        Installer installer(source.path(), layer, log, std::move(freeSpace));
        return installer.install(root.path());
    }

    std::vector<StepState> states(const InstallReport& report)
    {
        std::vector<StepState> list;
        for (const StepOutcome& step : report.steps)
            list.push_back(step.state);
        return list;
    }

    bool executable(const fs::path& path)
    {
        struct stat status
        {
        };
        return ::stat(path.c_str(), &status) == 0 && (status.st_mode & 0111) == 0111;
    }

    RecordingPrograms programs;
    MemoryLog log;
    WindowsLayer layer{programs, log, false};
};

const std::vector<StepState> allDone(InstallStepCount, StepState::Done);

TEST_F(InstallerTest, InstallsEveryFileUnderItsLinuxName)
{
    const InstallReport report = install();
    EXPECT_EQ(states(report), allDone);
    EXPECT_TRUE(report.programInstalled);
    const fs::path vantor = root / "Vantor";
    EXPECT_EQ(report.installFolder, vantor);
    EXPECT_EQ(test::runProgram(vantor / "VantorPoker", "x"), "VantorPoker v1");
    EXPECT_TRUE(executable(vantor / "VantorPoker"));
    EXPECT_TRUE(executable(vantor / "VantorUP"));
    EXPECT_FALSE(executable(vantor / "version.txt"));
    EXPECT_EQ(root.read("Vantor/TRVXuniverse.txt"), "TRVXuniverse.txt v1\r\n");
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
    const auto logged = [this](const std::string& text) {
        return std::count(log.lines.begin(), log.lines.end(), text);
    };
    EXPECT_EQ(logged("MSINET.OCX: a Windows component, not needed on Linux; not installed"), 1);
    EXPECT_EQ(logged("reg-fix.bat: a Windows component, not needed on Linux; not installed"), 1);
    EXPECT_EQ(logged("system folder copy of msinet.ocx: Linux has no Windows system folder; nothing to do"),
              1);
    EXPECT_EQ(logged("system folder copy of VB5DB.DLL: Linux has no Windows system folder; nothing to do"),
              1);
    EXPECT_TRUE(programs.started.empty());
}

TEST_F(InstallerTest, ASecondInstallReplacesEveryCopiedFile)
{
    ASSERT_EQ(states(install()), allDone);
    // The player changed files of the first install; the second edition differs in every file.
    root.write("Vantor/version.txt", "edited");
    root.write("Vantor/Sounds/fold.wma", "edited");
    writeSource("v2");
    const InstallReport report = install();
    EXPECT_EQ(states(report), allDone);
    EXPECT_TRUE(report.programInstalled);
    EXPECT_EQ(test::runProgram(root / "Vantor/VantorPoker", "x"), "VantorPoker v2");
    EXPECT_EQ(test::runProgram(root / "Vantor/VantorUP", "x"), "VantorUP v2");
    for (const char* name : {"TRVXuniverse.txt", "PokerFaces.txt", "version.txt", "update.txt"})
        EXPECT_EQ(root.read(std::string("Vantor/") + name), std::string(name) + " v2\r\n");
    for (const std::string& sound : installedSounds())
        EXPECT_EQ(root.read("Vantor/Sounds/" + sound), "sound " + sound + " v2");
    EXPECT_EQ(root.read("Vantor/Avatars/Avatar1.jpg"), "picture 1 v2");
}

TEST_F(InstallerTest, AnExistingInstallFolderIsFoundWhateverTheCaseOfItsNames)
{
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
    EXPECT_EQ(states(report),
              (std::vector<StepState>{StepState::Done, StepState::Done, StepState::Done, StepState::Failed,
                                      StepState::Done, StepState::Done, StepState::Failed}));
    EXPECT_EQ(report.steps[UnpackStep].detail,
              "Missing in the source folder: VantorPoker.exec, Sounds/fold.wma.");
    EXPECT_FALSE(report.programInstalled);
    EXPECT_TRUE(fs::exists(root / "Vantor/VantorUP")) << "the other files are still installed";
}

TEST_F(InstallerTest, ACopyThatFailsFailsTheCopyStep)
{
    // Something that is not a file sits where the program goes.
    fs::create_directories(root / "Vantor" / "VantorPoker" / "inside");
    const InstallReport report = install();
    EXPECT_EQ(report.steps[CopyStep].state, StepState::Failed);
    EXPECT_EQ(report.steps[CopyStep].detail, "Could not copy: VantorPoker.");
    EXPECT_EQ(report.steps[FinishStep].state, StepState::Failed);
    EXPECT_FALSE(report.programInstalled);
    EXPECT_EQ(root.read("Vantor/version.txt"), "version.txt v1\r\n");
}

TEST_F(InstallerTest, TooLittleRoomStopsBeforeAnythingIsWritten)
{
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
    const InstallReport report = installer.install(root / "missing");
    EXPECT_EQ(report.steps[CompatibilityStep].state, StepState::Failed);
    EXPECT_EQ(report.steps[CompatibilityStep].detail, "The install folder " + (root / "missing").string() +
                                                          " is not a folder that can be written to.");
    EXPECT_EQ(report.steps[FreeSpaceStep].state, StepState::NotRun);
    EXPECT_FALSE(fs::exists(root / "missing"));
}

} // namespace
} // namespace vantor
