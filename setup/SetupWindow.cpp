#include "setup/SetupWindow.h"

#include "setup/SetupPictures.h"

namespace vantor {

namespace {

constexpr int FirstMarkTick = 5;
constexpr int TicksPerStep = 2;

} // namespace

std::string SetupWindow::stepName(int step)
{
    static const char* const names[InstallStepCount] = {
        "Check system for Compatability", "Check system Free Space",       "Setup program Directories",
        "Un-Pack Files to be Installed",  "Copy Files to the Directories", "Register the program",
        "100% Correct Installation"};
    return step >= 0 && step < InstallStepCount ? names[step] : std::string();
}

SetupWindow::SetupWindow(Installer& installer, DriveMap drives, WindowsLayer& layer, ProgramControl& programs,
                         MessageBoxes& messages, std::string version)
    : m_installer(installer), m_drives(std::move(drives)), m_layer(layer), m_programs(programs),
      m_messages(messages), m_model("VantorSetup", "VantorPoker Setup", {0, 0, 7680, 7560}),
      m_timer("Timer1", 1000, [this] { tick(); })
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
        const int top = 3000 + step * 420;
        auto& mark = m_model.add(stepMark(step), ControlKind::Picture, {480, top, 330, 330});
        mark.visible = false;
        auto& label =
            m_model.add(stepLabel(step), ControlKind::Label, {960, top + 15, 6000, 330}, stepName(step));
        label.fontPoints = 10;
        label.bold = true;
    }
    auto& detail = m_model.add(StepDetail, ControlKind::Label, {240, 5940, 7200, 900});
    detail.foreColor = FailedColour;
    detail.visible = false;
    m_model.add(MainButton, ControlKind::Button, {240, 6900, 4200, 480}, "Install Player Program");
    m_model.add(CancelButton, ControlKind::Button, {5880, 6900, 1560, 480}, "Cancel");
    m_model.addTimer(m_timer);
}

void SetupWindow::load()
{
    m_model.centred = true;
    m_timer.setEnabled(false);
    m_phase = Choosing;
    m_ticks = 0;
    for (int step = 0; step < InstallStepCount; ++step) {
        m_model[stepMark(step)].visible = false;
        m_model[stepLabel(step)].foreColor = step == 0 ? CurrentColour : PaleColour;
    }
    m_model.visible = true;
    m_model.touch();
}

void SetupWindow::click(const std::string& control)
{
    if (control == CancelButton) {
        m_timer.setEnabled(false);
        m_programs.quit();
        return;
    }
    if (control != MainButton || !m_model[MainButton].enabled) return;
    if (m_phase == Choosing && !m_installing)
        install();
    else if (m_phase == ReadyToLaunch)
        launch();
}

bool SetupWindow::closeRequested()
{
    m_timer.setEnabled(false);
    m_programs.quit();
    return true;
}

void SetupWindow::install()
{
    const std::string choice = m_model[DriveList].text;
    const auto drive = DriveMap::normalise(choice);
    const auto root = m_drives.rootOf(choice);
    if (!root) {
        const std::string name = drive ? *drive : choice;
        m_messages.message("The drive " + name +
                               " is not mapped to a folder on this computer. Choose C: (your "
                               "home folder), or map " +
                               name + " to a folder in VantorSetup.txt beside VantorSetup.",
                           "VantorSetup");
        return;
    }
    m_installing = true;
    for (const char* control : {OptionsPanel, DriveCaption, DriveList, MsinetCheck, VersionLabel})
        m_model[control].visible = false;
    m_model[MainButton].text = "Installing the Player Program";
    m_model[MainButton].enabled = false;
    m_model[FolderLabel].text = "Installing VantorPoker in " + (*root / "Vantor").string();
    m_model[FolderLabel].visible = true;
    m_model.touch();

    m_report = m_installer.install(*root);
    m_ticks = 0;
    m_timer.setEnabled(true);
}

void SetupWindow::tick()
{
    ++m_ticks;
    const int sinceFirst = m_ticks - FirstMarkTick;
    if (sinceFirst < 0 || sinceFirst % TicksPerStep != 0) return;
    const int step = sinceFirst / TicksPerStep;
    if (step >= InstallStepCount) return;
    markStep(step);
    const bool last = step + 1 == InstallStepCount || m_report->steps[step + 1].state == StepState::NotRun;
    if (last) finish();
    m_model.touch();
}

void SetupWindow::markStep(int step)
{
    const StepOutcome& outcome = m_report->steps[step];
    auto& mark = m_model[stepMark(step)];
    auto& label = m_model[stepLabel(step)];
    if (outcome.state == StepState::Done) {
        mark.picture = pictures::stepDone();
        label.foreColor = DoneColour;
    } else {
        mark.picture = pictures::stepFailed();
        label.foreColor = FailedColour;
        auto& detail = m_model[StepDetail];
        detail.text += (detail.text.empty() ? "" : "\n") + outcome.detail;
        detail.visible = true;
    }
    mark.visible = true;
    if (step + 1 < InstallStepCount && m_report->steps[step + 1].state != StepState::NotRun)
        m_model[stepLabel(step + 1)].foreColor = CurrentColour;
}

void SetupWindow::finish()
{
    m_timer.setEnabled(false);
    m_installing = false;
    if (m_report->programInstalled) {
        m_model[MainButton].text = "Launch the Player Program";
        m_model[MainButton].enabled = true;
        m_phase = ReadyToLaunch;
    } else {
        m_model[MainButton].text = "Installation Failed";
        m_model[MainButton].enabled = false;
        m_phase = Failed;
    }
}

void SetupWindow::launch()
{
    const std::filesystem::path folder = m_report->installFolder;
    if (m_model[MsinetCheck].value == 1) m_layer.registerControl("c:\\Windows\\System32\\MSINET.OCX");
    m_layer.openFolder(folder);
    m_programs.start(folder / "VantorPoker", {});
    m_programs.quit();
}

} // namespace vantor
