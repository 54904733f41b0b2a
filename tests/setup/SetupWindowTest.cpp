/*
 * Tests SetupWindow through its control model and work timer alone, with no widgets. load builds a
 * WindowsLayer, an Installer and the window over the SetupFolders source and root. The tests then
 * set control values, call click and tick the timer by hand. A MainButton click in the Choosing
 * phase starts the timer. Each tick moves the install on, and the step marks, colours, progress
 * bar and button text follow the installer's report until the window reaches ReadyToLaunch or
 * Failed. From ReadyToLaunch the button launches the program and quits; from Failed it returns to
 * Choosing.
 */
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
    // Each call makes a fresh layer, installer and window, so a second load in the same test
    // starts again at Choosing over whatever the root already holds. desktop goes to the
    // WindowsLayer and decides whether the install folder is opened at launch.
    SetupWindow& load(bool desktop = false, Installer::FreeSpace freeSpace = Installer::diskFreeSpace)
    {
        layer = std::make_unique<WindowsLayer>(programs, log, desktop);
        installer = std::make_unique<Installer>(source.path(), *layer, log, std::move(freeSpace));
        window = std::make_unique<SetupWindow>(*installer, DriveMap(root.path()), *layer, programs, messages,
                                               "1.0");
        window->load();
        return *window;
    }

    // Looks up a control in the window's model by name.
    Control& control(const std::string& name) { return window->model()[name]; }
    void tick(int times)
    {
        for (int i = 0; i < times; ++i)
            window->timer().tick();
    }
    // Ticks the work timer until the install has ended.
    void runToTheEnd()
    {
        // Stops when the timer is disabled, which happens when the install ends. The 100000-tick
        // cap ends the loop if that never happens.
        for (int ticks = 0; window->timer().enabled() && ticks < 100000; ++ticks)
            window->timer().tick();
    }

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
    // The drive list starts at C: and holds the 11 drives of DriveMap::drives.
    EXPECT_EQ(control(SetupWindow::DriveList).text, "C:");
    EXPECT_EQ(control(SetupWindow::DriveList).items.size(), 11u);
    // Texts are compared exactly, character for character.
    EXPECT_EQ(control(SetupWindow::DriveCaption).text,
              "Set the Drive were the Windows Folder Program Files Is Located ");
    EXPECT_EQ(control(SetupWindow::MsinetCheck).text, "Windows 7 64 bit MSINET.OCX (First time only)");
    // The MSINET box starts unchecked, value 0.
    EXPECT_EQ(control(SetupWindow::MsinetCheck).value, 0);
    EXPECT_EQ(control(SetupWindow::MainButton).text, "Install Player Program");
    EXPECT_EQ(control(SetupWindow::CancelButton).text, "Cancel");
    const std::vector<std::string> names{"Check system for Compatability", "Check system Free Space",
                                         "Setup program Directories",      "Un-Pack Files to be Installed",
                                         "Copy Files to the Directories",  "Register the program",
                                         "100% Correct Installation"};
    for (int step = 0; step < InstallStepCount; ++step) {
        EXPECT_EQ(control(SetupWindow::stepLabel(step)).text, names[step]);
        // Before the press only step 0 is in the current colour. The rest are pale and no mark is
        // shown.
        EXPECT_EQ(control(SetupWindow::stepLabel(step)).foreColor,
                  step == 0 ? SetupWindow::CurrentColour : SetupWindow::PaleColour);
        EXPECT_FALSE(control(SetupWindow::stepMark(step)).visible);
    }
    EXPECT_FALSE(fs::exists(root / "Vantor")) << "nothing is installed before the press";
}

// The display follows the work: nothing is installed at the press itself, and a step is marked
// done only once its work is really there; the copying shows on the bar as it goes.
TEST_F(SetupWindowTest, EachStepIsMarkedWhenItsWorkHasReallyEnded)
{
    // Adds 77 avatars of 20000 bytes each (Avatar3 to Avatar79), so copying takes several ticks
    // and the bar shows values between 0 and 1000.
    for (int i = 3; i < 80; ++i)
        source.write("Avatars/Avatar" + std::to_string(i) + ".jpg", std::string(20000, 'p'));
    load();
    // The click hides the choice controls, disables the button and starts the timer at
    // WorkIntervalMs, but it writes nothing yet.
    window->click(SetupWindow::MainButton);
    for (const char* hidden : {SetupWindow::OptionsPanel, SetupWindow::DriveList, SetupWindow::MsinetCheck,
                               SetupWindow::VersionLabel})
        EXPECT_FALSE(control(hidden).visible) << hidden;
    EXPECT_EQ(control(SetupWindow::MainButton).text, "Installing the Player Program");
    EXPECT_FALSE(control(SetupWindow::MainButton).enabled);
    EXPECT_EQ(control(SetupWindow::FolderLabel).text,
              "Installing VantorPoker in " + (root / "Vantor").string());
    EXPECT_TRUE(control(SetupWindow::CopyProgress).visible);
    EXPECT_TRUE(window->timer().enabled());
    EXPECT_EQ(window->timer().intervalMs(), SetupWindow::WorkIntervalMs);
    EXPECT_FALSE(fs::exists(root / "Vantor")) << "the work is done by the timer, a piece at a time";

    std::vector<int> bar;
    int marked = 0;
    int ticks = 0;
    while (window->timer().enabled() && ticks < 10000) {
        tick(1);
        ++ticks;
        bar.push_back(control(SetupWindow::CopyProgress).value);
        // The marks appear in order, each step done (green) before the next is current (blue).
        int done = 0;
        // done counts the visible marks from step 0 upward. Each must show the done picture and
        // DoneColour, no later mark may be visible, and the first unmarked step must be in
        // CurrentColour.
        while (done < InstallStepCount && control(SetupWindow::stepMark(done)).visible) {
            EXPECT_EQ(control(SetupWindow::stepMark(done)).picture, pictures::stepDone());
            EXPECT_EQ(control(SetupWindow::stepLabel(done)).foreColor, SetupWindow::DoneColour);
            ++done;
        }
        for (int later = done; later < InstallStepCount; ++later)
            EXPECT_FALSE(control(SetupWindow::stepMark(later)).visible) << later;
        if (done < InstallStepCount) {
            EXPECT_EQ(control(SetupWindow::stepLabel(done)).foreColor, SetupWindow::CurrentColour);
        }
        // marked keeps the previous tick's count, so a tick that marks two steps at once fails
        // here.
        EXPECT_LE(done, marked + 1) << "one step ends per tick at most";
        marked = done;
        // Once the directories step is marked, the Sounds folder exists. Once the copy step is
        // marked, the last avatar is there in full.
        if (done > DirectoriesStep) {
            EXPECT_TRUE(fs::is_directory(root / "Vantor/Sounds"));
        }
        if (done > CopyStep) {
            EXPECT_EQ(root.read("Vantor/Avatars/Avatar79.jpg"), std::string(20000, 'p'));
        }
        if (done <= CopyStep) {
            EXPECT_NE(control(SetupWindow::MainButton).text, "Launch the Player Program");
        }
    }
    EXPECT_EQ(marked, InstallStepCount);
    // The bar never goes backward and ends at 1000, its full scale.
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_GE(std::count_if(bar.begin(), bar.end(), [](int v) { return v > 0 && v < 1000; }), 3)
        << "the copying of many files takes several ticks";
    EXPECT_EQ(bar.back(), 1000);
    EXPECT_EQ(control(SetupWindow::MainButton).text, "Launch the Player Program");
    EXPECT_TRUE(control(SetupWindow::MainButton).enabled);
    EXPECT_EQ(window->phase(), SetupWindow::ReadyToLaunch);
    EXPECT_FALSE(window->timer().enabled());
    EXPECT_FALSE(control(SetupWindow::StepDetail).visible);
    EXPECT_FALSE(control(SetupWindow::NoteLabel).visible);
    EXPECT_TRUE(programs.started.empty());
}

TEST_F(SetupWindowTest, TheDoneColourIsAGreenNotARed)
{
    // DoneColour is read as 0xRRGGBB, with red in bits 16 to 23 and green in bits 8 to 15. For
    // example, 0x20A040 has green 0xA0, which is above red 0x20.
    const auto red = (SetupWindow::DoneColour >> 16) & 0xFF;
    const auto green = (SetupWindow::DoneColour >> 8) & 0xFF;
    EXPECT_GT(green, red);
    EXPECT_NE(SetupWindow::DoneColour, SetupWindow::FailedColour);
}

TEST_F(SetupWindowTest, LaunchOpensTheFolderStartsTheProgramAndEnds)
{
    // With a desktop the install folder is opened through xdg-open before the program starts.
    load(true);
    // Checking the MSINET box makes the install log a regsvr32 step that Linux skips.
    control(SetupWindow::MsinetCheck).value = 1;
    window->click(SetupWindow::MainButton);
    runToTheEnd();
    window->click(SetupWindow::MainButton);
    const fs::path folder = root / "Vantor";
    // xdg-open comes first, with the install folder as its only argument; the installed
    // VantorPoker follows.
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
    // Without a desktop a log line replaces the opening of the folder. With the box unchecked, no
    // regsvr32 line is logged at all.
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

TEST_F(SetupWindowTest, AReinstallNamesThePlayersFilesItKeptAndReachesLaunch)
{
    load();
    window->click(SetupWindow::MainButton);
    runToTheEnd();
    // The player's TRVXuniverse.txt is changed between the two installs. The second load runs a
    // fresh window over the same root.
    root.write("Vantor/TRVXuniverse.txt", "10.1.2.3/QFX003-32054\r\n");
    writeSource("v2");
    load();
    window->click(SetupWindow::MainButton);
    runToTheEnd();
    EXPECT_EQ(control(SetupWindow::MainButton).text, "Launch the Player Program");
    EXPECT_EQ(test::runProgram(root / "Vantor/VantorPoker", "x"), "VantorPoker v2");
    EXPECT_EQ(root.read("Vantor/TRVXuniverse.txt"), "10.1.2.3/QFX003-32054\r\n");
    EXPECT_TRUE(control(SetupWindow::NoteLabel).visible);
    // NoteLabel lists the kept files with commas, putting "and" before the last one.
    EXPECT_EQ(
        control(SetupWindow::NoteLabel).text,
        "Your own TRVXuniverse.txt, PokerFaces.txt, update.txt and VantorSettings.txt stayed as they were.");
    for (const std::string& sound : installedSounds())
        EXPECT_EQ(root.read("Vantor/Sounds/" + sound), "sound " + sound + " v2");
}

// Any failure leaves the install incomplete: no launch, but the choice again.
TEST_F(SetupWindowTest, AnIncompleteInstallOffersNoLaunchButAnotherTry)
{
    // A missing program and a missing sound each fail the unpack step and the last step, ending in
    // Failed.
    for (const char* missing : {"VantorPoker.exec", "Sounds/fold.wma"}) {
        SCOPED_TRACE(missing);
        // writeSource restores every file before each case removes one.
        writeSource("v1");
        fs::remove(source / missing);
        load();
        window->click(SetupWindow::MainButton);
        runToTheEnd();
        EXPECT_EQ(control(SetupWindow::stepMark(UnpackStep)).picture, pictures::stepFailed());
        EXPECT_EQ(control(SetupWindow::stepLabel(UnpackStep)).foreColor, SetupWindow::FailedColour);
        EXPECT_EQ(control(SetupWindow::stepMark(FinishStep)).picture, pictures::stepFailed());
        EXPECT_TRUE(control(SetupWindow::StepDetail).visible);
        // StepDetail is the failing step's detail followed by a line saying the installation is
        // not complete.
        EXPECT_EQ(control(SetupWindow::StepDetail).text,
                  "Missing in the source folder: " + std::string(missing) +
                      ".\nThe installation is not complete.");
        EXPECT_EQ(window->phase(), SetupWindow::Failed);
        EXPECT_EQ(control(SetupWindow::MainButton).text, "Choose Another Drive");
        EXPECT_TRUE(control(SetupWindow::MainButton).enabled);
        EXPECT_FALSE(window->timer().enabled());

        // From Failed the button goes back to Choosing, clearing the marks and the detail, and
        // starts no program.
        window->click(SetupWindow::MainButton);
        EXPECT_TRUE(programs.started.empty()) << "nothing is launched";
        EXPECT_EQ(window->phase(), SetupWindow::Choosing);
        EXPECT_TRUE(control(SetupWindow::DriveList).visible);
        EXPECT_EQ(control(SetupWindow::MainButton).text, "Install Player Program");
        EXPECT_FALSE(control(SetupWindow::StepDetail).visible);
        for (int step = 0; step < InstallStepCount; ++step)
            EXPECT_FALSE(control(SetupWindow::stepMark(step)).visible) << step;
    }
    // Neither failure quits the installer.
    EXPECT_EQ(programs.quits, 0);
}

TEST_F(SetupWindowTest, AfterAFailureAnotherDriveCanBeChosenAndInstalledOn)
{
    test::TempFolder other;
    layer = std::make_unique<WindowsLayer>(programs, log, false);
    const fs::path full = root.path();
    // Free space is 0 for the root, which is C:, and unknown (nullopt) for any other folder. The
    // install on D: still succeeds, so an unknown amount does not fail the free-space step.
    installer = std::make_unique<Installer>(source.path(), *layer, log, [full](const fs::path& folder) {
        return folder == full ? std::optional<std::uintmax_t>(0) : std::nullopt;
    });
    DriveMap drives(root.path());
    // D: is mapped to a second temporary folder.
    drives.set("D:", other.path());
    window = std::make_unique<SetupWindow>(*installer, drives, *layer, programs, messages, "1.0");
    window->load();
    window->click(SetupWindow::MainButton);
    runToTheEnd();
    EXPECT_EQ(control(SetupWindow::stepMark(FreeSpaceStep)).picture, pictures::stepFailed());
    ASSERT_EQ(control(SetupWindow::MainButton).text, "Choose Another Drive");
    window->click(SetupWindow::MainButton);
    // Setting the DriveList text directly picks D: for the next press.
    control(SetupWindow::DriveList).text = "D:";
    window->click(SetupWindow::MainButton);
    runToTheEnd();
    EXPECT_EQ(window->phase(), SetupWindow::ReadyToLaunch);
    window->click(SetupWindow::MainButton);
    EXPECT_EQ(programs.started, std::vector<fs::path>{other / "Vantor" / "VantorPoker"});
    // Nothing was written to the root, whose free-space step failed.
    EXPECT_FALSE(fs::exists(root / "Vantor"));
}

TEST_F(SetupWindowTest, NoRoomStopsTheProgressAtTheFreeSpaceStep)
{
    // With zero bytes free, step 0 is done, step 1 fails, the later steps stay pale with no mark,
    // and the timer stops.
    load(false, [](const fs::path&) { return std::optional<std::uintmax_t>(0); });
    window->click(SetupWindow::MainButton);
    runToTheEnd();
    EXPECT_EQ(control(SetupWindow::stepMark(0)).picture, pictures::stepDone());
    EXPECT_EQ(control(SetupWindow::stepMark(1)).picture, pictures::stepFailed());
    EXPECT_EQ(control(SetupWindow::MainButton).text, "Choose Another Drive");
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
    // This DriveMap has no E:, so the press shows a message titled VantorSetup and stays in
    // Choosing without writing anything.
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
    // Cancel quits once. closeRequested returns true and quits again, so each path quits on its
    // own.
    window->click(SetupWindow::CancelButton);
    EXPECT_EQ(programs.quits, 1);
    EXPECT_TRUE(window->closeRequested());
    EXPECT_EQ(programs.quits, 2);
    EXPECT_TRUE(programs.started.empty());
}

} // namespace
} // namespace vantor
