/*
 * Runs the setup window. It builds the controls, lets the player pick a drive, then drives an
 * Installation from a timer. Each tick does a few pieces of work and repaints the step marks and
 * the progress bar. m_phase goes from Choosing, with m_installing set while the install runs, to
 * ReadyToLaunch or Failed. The main button's click is read against that phase to install, launch
 * or return to the drive choice. DriveMap turns the list's text into an install root, and a drive
 * with no root is refused before any Installation is made.
 */
#include "setup/SetupWindow.h"

#include "setup/SetupPictures.h"

#include <algorithm>

namespace vantor {

std::string SetupWindow::stepName(int step)
{
    static const char* const names[InstallStepCount] = {
        "Check system for Compatability", "Check system Free Space",       "Setup program Directories",
        "Un-Pack Files to be Installed",  "Copy Files to the Directories", "Register the program",
        "100% Correct Installation"};
    // Steps outside 0 to InstallStepCount - 1 give an empty name.
    return step >= 0 && step < InstallStepCount ? names[step] : std::string();
}

SetupWindow::SetupWindow(Installer& installer, DriveMap drives, WindowsLayer& layer, ProgramControl& programs,
                         MessageBoxes& messages, std::string version)
    : m_installer(installer), m_drives(std::move(drives)), m_layer(layer), m_programs(programs),
      m_messages(messages), m_model("VantorSetup", "VantorPoker Setup", {0, 0, 7680, 8160}),
      m_timer("Timer1", WorkIntervalMs, [this] { tick(); })
{
    m_model.events = this;
    m_model.centred = true;

    auto& title =
        m_model.add(TitleLabel, ControlKind::Label, {240, 150, 7200, 450}, "VantorPoker Player Program");
    title.fontPoints = 14;
    title.bold = true;
    title.foreColor = 0x000080;
    auto& panel = m_model.add(OptionsPanel, ControlKind::Panel, {240, 720, 7200, 1740});
    panel.backColor = 0xF4F1E4;
    panel.foreColor = 0xA09C8C;
    m_model.add(DriveCaption, ControlKind::Label, {360, 840, 6960, 300},
                "Set the Drive were the Windows Folder Program Files Is Located ");
    auto& list = m_model.add(DriveList, ControlKind::ComboBox, {360, 1230, 1320, 360}, "C:");
    // The items come from DriveMap::drives(), and value 0 selects the first one, "C:".
    list.items = DriveMap::drives();
    list.value = 0;
    m_model.add(MsinetCheck, ControlKind::CheckBox, {360, 1830, 6960, 330},
                "Windows 7 64 bit MSINET.OCX (First time only)");
    // Where the install goes, shown in place of the options once installing starts.
    auto& folder = m_model.add(FolderLabel, ControlKind::Label, {240, 960, 7200, 900});
    folder.visible = false;
    folder.foreColor = 0x000080;
    auto& versionLabel = m_model.add(VersionLabel, ControlKind::Label, {240, 2550, 7200, 270},
                                     version.empty() ? std::string() : "Version " + version);
    versionLabel.foreColor = 0x606060;

    for (int step = 0; step < InstallStepCount; ++step) {
        // Steps are stacked 420 apart from 3000, so the last (step 6) starts at 5520, above the
        // progress bar at 5970.
        const int top = 3000 + step * 420;
        auto& mark = m_model.add(stepMark(step), ControlKind::Picture, {480, top, 330, 330});
        mark.visible = false;
        auto& label =
            m_model.add(stepLabel(step), ControlKind::Label, {960, top + 15, 6000, 330}, stepName(step));
        label.fontPoints = 10;
        label.bold = true;
    }
    auto& bar = m_model.add(CopyProgress, ControlKind::ProgressBar, {480, 5970, 6720, 240});
    // A maximum of 1000 lets the bar move in tenths of a percent.
    bar.maximum = 1000;
    bar.visible = false;
    auto& note = m_model.add(NoteLabel, ControlKind::Label, {240, 6300, 7200, 540});
    note.foreColor = 0x000080;
    note.visible = false;
    // Shares NoteLabel's place, so finish() shows the note only when no failure details are shown.
    auto& detail = m_model.add(StepDetail, ControlKind::Label, {240, 6300, 7200, 900});
    detail.foreColor = FailedColour;
    detail.visible = false;
    m_model.add(MainButton, ControlKind::Button, {240, 7500, 4200, 480}, "Install Player Program");
    m_model.add(CancelButton, ControlKind::Button, {5880, 7500, 1560, 480}, "Cancel");
    m_model.addTimer(m_timer);
}

void SetupWindow::load()
{
    m_model.centred = true;
    m_model.visible = true;
    chooseAgain();
}

// The window as it starts: the choice of drive shown, every step pale but the first, nothing marked.
void SetupWindow::chooseAgain()
{
    // The timer goes off first so that no tick reaches the Installation that is dropped below.
    m_timer.setEnabled(false);
    m_phase = Choosing;
    m_ticks = 0;
    m_installing = false;
    m_installation.reset();
    m_report.reset();
    for (int step = 0; step < InstallStepCount; ++step) {
        m_model[stepMark(step)].visible = false;
        m_model[stepLabel(step)].foreColor = step == 0 ? CurrentColour : PaleColour;
    }
    for (const char* control : {OptionsPanel, DriveCaption, DriveList, MsinetCheck, VersionLabel})
        m_model[control].visible = true;
    for (const char* control : {FolderLabel, CopyProgress, NoteLabel, StepDetail}) {
        m_model[control].visible = false;
        m_model[control].text.clear();
    }
    m_model[CopyProgress].value = 0;
    m_model[MainButton].text = "Install Player Program";
    m_model[MainButton].enabled = true;
    m_model.touch();
}

void SetupWindow::click(const std::string& control)
{
    if (control == CancelButton) {
        m_timer.setEnabled(false);
        m_programs.quit();
        return;
    }
    // Clicks on the disabled main button, as during an install, are ignored.
    if (control != MainButton || !m_model[MainButton].enabled) return;
    if (m_phase == Choosing && !m_installing)
        install();
    else if (m_phase == ReadyToLaunch)
        launch();
    else if (m_phase == Failed)
        chooseAgain();
}

bool SetupWindow::closeRequested()
{
    // Stops the work and returns true so the window may close.
    m_timer.setEnabled(false);
    m_programs.quit();
    return true;
}

void SetupWindow::install()
{
    const std::string choice = m_model[DriveList].text;
    // The normalised name is used only in the message. An unmatched text is shown as typed.
    const auto drive = DriveMap::normalise(choice);
    const auto root = m_drives.rootOf(choice);
    if (!root) {
        const std::string name = drive ? *drive : choice;
        m_messages.message("The drive " + name +
                               " is not mapped to a folder on this computer. Choose C: (your home "
                               "folder), or map " +
                               name + " to a folder in VantorSetup.txt beside VantorSetup.",
                           "VantorSetup");
        return;
    }
    // The flag keeps a second click from starting another install while this one runs.
    m_installing = true;
    for (const char* control : {OptionsPanel, DriveCaption, DriveList, MsinetCheck, VersionLabel})
        m_model[control].visible = false;
    m_model[MainButton].text = "Installing the Player Program";
    m_model[MainButton].enabled = false;
    m_model[FolderLabel].text = "Installing VantorPoker in " + (*root / "Vantor").string();
    m_model[FolderLabel].visible = true;
    m_model[CopyProgress].value = 0;
    m_model[CopyProgress].visible = true;
    m_model.touch();

    m_installation = m_installer.begin(*root);
    m_ticks = 0;
    // From here tick() does the work. The window only reacts again when the install ends or Cancel
    // is clicked.
    m_timer.setEnabled(true);
}

void SetupWindow::tick()
{
    if (!m_installation) return;
    ++m_ticks;
    const int before = m_installation->currentStep();
    // Stops early when the step changes or the install ends, so the end of each step is painted in
    // its own tick.
    for (int piece = 0; piece < PiecesPerTick; ++piece)
        if (!m_installation->advance() || m_installation->currentStep() != before) break;
    showSteps();
    if (m_installation->finished()) finish();
    m_model.touch();
}

// Each step as it stands: done, failed, under way, or still to come.
void SetupWindow::showSteps()
{
    const InstallReport& report = m_installation->report();
    const int current = m_installation->currentStep();
    std::string details;
    for (int step = 0; step < InstallStepCount; ++step) {
        const StepOutcome& outcome = report.steps[step];
        auto& mark = m_model[stepMark(step)];
        auto& label = m_model[stepLabel(step)];
        // Only Done and Failed steps show a mark. A NotRun step is highlighted only while it is
        // the current one.
        mark.visible = outcome.state != StepState::NotRun;
        if (outcome.state == StepState::Done) {
            mark.picture = pictures::stepDone();
            label.foreColor = DoneColour;
        } else if (outcome.state == StepState::Failed) {
            mark.picture = pictures::stepFailed();
            label.foreColor = FailedColour;
            details += (details.empty() ? "" : "\n") + outcome.detail;
        } else {
            label.foreColor = step == current ? CurrentColour : PaleColour;
        }
    }
    auto& detail = m_model[StepDetail];
    detail.text = details;
    detail.visible = !details.empty();
    const std::uint64_t whole = m_installation->bytesToCopy();
    // For example, 3 MB copied of 12 MB gives 3 × 1000 / 12 = 250. With nothing to copy, the bar
    // jumps to full once past the copy step.
    m_model[CopyProgress].value =
        whole == 0
            ? (current > CopyStep ? 1000 : 0)
            : static_cast<int>(std::min<std::uint64_t>(1000, m_installation->bytesCopied() * 1000 / whole));
}

void SetupWindow::finish()
{
    m_timer.setEnabled(false);
    m_installing = false;
    // The copy is what launch() later reads for the install folder.
    m_report = m_installation->report();
    std::string note;
    if (!m_report->keptVersion.empty())
        note = "VantorPoker " + m_report->keptVersion + ", installed by an update, is newer and was kept.";
    if (!m_report->kept.empty()) {
        std::string names;
        for (std::size_t i = 0; i < m_report->kept.size(); ++i)
            names += (i == 0 ? "" : i + 1 == m_report->kept.size() ? " and " : ", ") + m_report->kept[i];
        note += (note.empty() ? "" : "\n") + std::string("Your own ") + names + " stayed as they were.";
    }
    auto& noteLabel = m_model[NoteLabel];
    noteLabel.text = note;
    // The note is hidden while failure details occupy the same place.
    noteLabel.visible = !note.empty() && !m_model[StepDetail].visible;
    if (m_report->complete()) {
        m_model[MainButton].text = "Launch the Player Program";
        m_phase = ReadyToLaunch;
    } else {
        m_model[MainButton].text = "Choose Another Drive";
        m_phase = Failed;
    }
    m_model[MainButton].enabled = true;
}

void SetupWindow::launch()
{
    const std::filesystem::path folder = m_report->installFolder;
    // A checked MSINET box (value 1) has the WindowsLayer register the control before the program
    // starts.
    if (m_model[MsinetCheck].value == 1) m_layer.registerControl("c:\\Windows\\System32\\MSINET.OCX");
    m_layer.openFolder(folder);
    // The player program is started, then setup quits.
    m_programs.start(folder / "VantorPoker", {});
    m_programs.quit();
}

} // namespace vantor
