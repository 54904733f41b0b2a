#include "setup/SetupWindow.h"
#include "SetupFixture.h"
#include "setup/SetupPictures.h"
#include "update/FolderSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vantor {
namespace {

namespace fs = std::filesystem;
using test::setup::SetupFolders;
using test::update::RecordingPrograms;

class RecordingMessages final : public MessageBoxes
{
public:
    std::vector<std::pair<std::string, std::string>> shown;
    void message(const std::string& text, const std::string& title) override
    {
        shown.push_back({text, title});
    }
};

class SetupWindowTest : public ::testing::Test, protected SetupFolders
{
protected:
    SetupWindow& load(bool desktop = false, Installer::FreeSpace freeSpace = Installer::diskFreeSpace)
    {
        layer = std::make_unique<WindowsLayer>(programs, log, desktop);
        installer = std::make_unique<Installer>(source.path(), *layer, log, std::move(freeSpace));
        window = std::make_unique<SetupWindow>(*installer, DriveMap(root.path()), *layer, programs, messages,
                                               "1.0");
        window->load();
        return *window;
    }

    Control& control(const std::string& name) { return window->model()[name]; }
    void tick(int times)
    {
        for (int i = 0; i < times; ++i)
            window->timer().tick();
    }
    void runToTheEnd() { tick(17); }

    RecordingPrograms programs;
    RecordingMessages messages;
    MemoryLog log;
    std::unique_ptr<WindowsLayer> layer;
    std::unique_ptr<Installer> installer;
    std::unique_ptr<SetupWindow> window;
};

TEST_F(SetupWindowTest, StartsWithTheChoiceOfDriveAndTheFirstStepCurrent)
{
    load();
    EXPECT_TRUE(window->model().visible);
    EXPECT_EQ(window->phase(), SetupWindow::Choosing);
    EXPECT_FALSE(window->timer().enabled());
    EXPECT_EQ(control(SetupWindow::DriveList).text, "C:");
    EXPECT_EQ(control(SetupWindow::DriveList).items.size(), 11u);
    EXPECT_EQ(control(SetupWindow::DriveCaption).text,
              "Set the Drive were the Windows Folder Program Files Is Located ");
    EXPECT_EQ(control(SetupWindow::MsinetCheck).text, "Windows 7 64 bit MSINET.OCX (First time only)");
    EXPECT_EQ(control(SetupWindow::MsinetCheck).value, 0);
    EXPECT_EQ(control(SetupWindow::MainButton).text, "Install Player Program");
    EXPECT_EQ(control(SetupWindow::CancelButton).text, "Cancel");
    const std::vector<std::string> names{"Check system for Compatability", "Check system Free Space",
                                         "Setup program Directories",      "Un-Pack Files to be Installed",
                                         "Copy Files to the Directories",  "Register the program",
                                         "100% Correct Installation"};
    for (int step = 0; step < InstallStepCount; ++step) {
        EXPECT_EQ(control(SetupWindow::stepLabel(step)).text, names[step]);
        EXPECT_EQ(control(SetupWindow::stepLabel(step)).foreColor,
                  step == 0 ? SetupWindow::CurrentColour : SetupWindow::PaleColour);
        EXPECT_FALSE(control(SetupWindow::stepMark(step)).visible);
    }
    EXPECT_FALSE(fs::exists(root / "Vantor")) << "nothing is installed before the press";
}

TEST_F(SetupWindowTest, InstallsAtThePressAndRevealsEachStepAtItsTick)
{
    load();
    window->click(SetupWindow::MainButton);
    for (const char* hidden : {SetupWindow::OptionsPanel, SetupWindow::DriveList, SetupWindow::MsinetCheck,
                               SetupWindow::VersionLabel})
        EXPECT_FALSE(control(hidden).visible) << hidden;
    EXPECT_EQ(control(SetupWindow::MainButton).text, "Installing the Player Program");
    EXPECT_FALSE(control(SetupWindow::MainButton).enabled);
    EXPECT_TRUE(control(SetupWindow::FolderLabel).visible);
    EXPECT_EQ(control(SetupWindow::FolderLabel).text,
              "Installing VantorPoker in " + (root / "Vantor").string());
    EXPECT_TRUE(fs::exists(root / "Vantor/VantorPoker")) << "the copying runs at the press";
    EXPECT_TRUE(window->timer().enabled());

    tick(4);
    EXPECT_FALSE(control(SetupWindow::stepMark(0)).visible);
    for (int step = 0; step < InstallStepCount; ++step) {
        tick(1);
        EXPECT_TRUE(control(SetupWindow::stepMark(step)).visible) << step;
        EXPECT_EQ(control(SetupWindow::stepMark(step)).picture, pictures::stepDone());
        EXPECT_EQ(control(SetupWindow::stepLabel(step)).foreColor, SetupWindow::DoneColour);
        if (step + 1 < InstallStepCount) {
            EXPECT_EQ(control(SetupWindow::stepLabel(step + 1)).foreColor, SetupWindow::CurrentColour);
            EXPECT_FALSE(control(SetupWindow::stepMark(step + 1)).visible);
            EXPECT_EQ(control(SetupWindow::MainButton).text, "Installing the Player Program");
            tick(1);
        }
    }
    EXPECT_EQ(window->ticks(), 17);
    EXPECT_EQ(control(SetupWindow::MainButton).text, "Launch the Player Program");
    EXPECT_TRUE(control(SetupWindow::MainButton).enabled);
    EXPECT_EQ(window->phase(), SetupWindow::ReadyToLaunch);
    EXPECT_FALSE(window->timer().enabled());
    EXPECT_FALSE(control(SetupWindow::StepDetail).visible);
    EXPECT_TRUE(programs.started.empty());
}

TEST_F(SetupWindowTest, LaunchOpensTheFolderStartsTheProgramAndEnds)
{
    load(true);
    control(SetupWindow::MsinetCheck).value = 1;
    window->click(SetupWindow::MainButton);
    runToTheEnd();
    window->click(SetupWindow::MainButton);
    const fs::path folder = root / "Vantor";
    EXPECT_EQ(programs.started, (std::vector<fs::path>{"xdg-open", folder / "VantorPoker"}));
    EXPECT_EQ(programs.arguments.front(), std::vector<std::string>{folder.string()});
    EXPECT_EQ(programs.quits, 1);
    EXPECT_NE(
        std::find(
            log.lines.begin(), log.lines.end(),
            "regsvr32 c:\\Windows\\System32\\MSINET.OCX: Linux has no control registration; nothing to do"),
        log.lines.end());
}

TEST_F(SetupWindowTest, WithoutTheBoxNoControlIsRegisteredAndWithoutADesktopNoFolderOpens)
{
    load(false);
    window->click(SetupWindow::MainButton);
    runToTheEnd();
    window->click(SetupWindow::MainButton);
    EXPECT_EQ(programs.started, std::vector<fs::path>{root / "Vantor" / "VantorPoker"});
    for (const std::string& line : log.lines)
        EXPECT_EQ(line.find("regsvr32"), std::string::npos) << line;
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(),
                        "no desktop to open " + (root / "Vantor").string() + " on"),
              log.lines.end());
}

TEST_F(SetupWindowTest, RunTwiceOverTheSameRootReplacesEveryFileAndReachesLaunch)
{
    load();
    window->click(SetupWindow::MainButton);
    runToTheEnd();
    writeSource("v2");
    load();
    window->click(SetupWindow::MainButton);
    runToTheEnd();
    EXPECT_EQ(control(SetupWindow::MainButton).text, "Launch the Player Program");
    EXPECT_EQ(test::runProgram(root / "Vantor/VantorPoker", "x"), "VantorPoker v2");
    for (const std::string& sound : installedSounds())
        EXPECT_EQ(root.read("Vantor/Sounds/" + sound), "sound " + sound + " v2");
}

TEST_F(SetupWindowTest, AMissingProgramShowsTheFailedStepAndOffersNoLaunch)
{
    fs::remove(source / "VantorPoker.exec");
    load();
    window->click(SetupWindow::MainButton);
    tick(10);
    EXPECT_FALSE(control(SetupWindow::stepMark(3)).visible);
    tick(1);
    EXPECT_EQ(control(SetupWindow::stepMark(3)).picture, pictures::stepFailed());
    EXPECT_EQ(control(SetupWindow::stepLabel(3)).foreColor, SetupWindow::FailedColour);
    EXPECT_TRUE(control(SetupWindow::StepDetail).visible);
    EXPECT_EQ(control(SetupWindow::StepDetail).text, "Missing in the source folder: VantorPoker.exec.");
    EXPECT_EQ(control(SetupWindow::stepLabel(4)).foreColor, SetupWindow::CurrentColour);
    tick(6);
    EXPECT_EQ(control(SetupWindow::stepMark(6)).picture, pictures::stepFailed());
    EXPECT_EQ(control(SetupWindow::MainButton).text, "Installation Failed");
    EXPECT_FALSE(control(SetupWindow::MainButton).enabled);
    EXPECT_EQ(window->phase(), SetupWindow::Failed);
    EXPECT_FALSE(window->timer().enabled());
    window->click(SetupWindow::MainButton);
    EXPECT_TRUE(programs.started.empty());
    window->click(SetupWindow::CancelButton);
    EXPECT_EQ(programs.quits, 1);
}

TEST_F(SetupWindowTest, NoRoomStopsTheProgressAtTheFreeSpaceStep)
{
    load(false, [](const fs::path&) { return std::optional<std::uintmax_t>(0); });
    window->click(SetupWindow::MainButton);
    tick(7);
    EXPECT_EQ(control(SetupWindow::stepMark(0)).picture, pictures::stepDone());
    EXPECT_EQ(control(SetupWindow::stepMark(1)).picture, pictures::stepFailed());
    EXPECT_EQ(control(SetupWindow::MainButton).text, "Installation Failed");
    EXPECT_FALSE(window->timer().enabled());
    for (int step = 2; step < InstallStepCount; ++step) {
        EXPECT_FALSE(control(SetupWindow::stepMark(step)).visible) << step;
        EXPECT_EQ(control(SetupWindow::stepLabel(step)).foreColor, SetupWindow::PaleColour) << step;
    }
    EXPECT_NE(control(SetupWindow::StepDetail).text.find("Not enough room on the disk"), std::string::npos);
}

TEST_F(SetupWindowTest, AnUnmappedDriveIsRefusedWithAMessage)
{
    load();
    control(SetupWindow::DriveList).text = "E:";
    window->click(SetupWindow::MainButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first,
              "The drive E: is not mapped to a folder on this computer. Choose C: (your home "
              "folder), or map E: to a folder in VantorSetup.txt beside VantorSetup.");
    EXPECT_EQ(messages.shown[0].second, "VantorSetup");
    EXPECT_EQ(window->phase(), SetupWindow::Choosing);
    EXPECT_TRUE(control(SetupWindow::DriveList).visible);
    EXPECT_EQ(control(SetupWindow::MainButton).text, "Install Player Program");
    EXPECT_FALSE(window->timer().enabled());
    EXPECT_FALSE(fs::exists(root / "Vantor"));
}

TEST_F(SetupWindowTest, CancelAndClosingEndTheInstaller)
{
    load();
    window->click(SetupWindow::CancelButton);
    EXPECT_EQ(programs.quits, 1);
    EXPECT_TRUE(window->closeRequested());
    EXPECT_EQ(programs.quits, 2);
    EXPECT_TRUE(programs.started.empty());
}

} // namespace
} // namespace vantor
