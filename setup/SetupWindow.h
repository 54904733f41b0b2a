#pragma once

#include "platform/Environment.h"
#include "platform/Timer.h"
#include "platform/WindowModel.h"
#include "platform/WindowsLayer.h"
#include "setup/DriveMap.h"
#include "setup/Installer.h"

#include <optional>
#include <string>

namespace vantor {

// The installer's window: the drive list ("C:" to "M:"), the MSINET.OCX check box, the main button
// and "Cancel", and the seven progress steps. The first press of the main button installs on the
// chosen drive (a drive not mapped to a folder is refused with a message and nothing happens),
// then a one-second timer reveals the steps at ticks 5, 7, ... 17 as they really went: a step done
// gets its check mark and turns dark red, a failed one a cross, red, with the reason below the
// steps; the step after it turns blue as the current one. The display stops at a step that stopped
// the install. If the player program was installed, the button then offers "Launch the Player
// Program", which registers the control when the box is ticked (nothing to do on Linux), opens the
// install folder in the file manager, starts the installed player program and ends the installer;
// otherwise the button says the installation failed and only "Cancel" is left.
class SetupWindow final : public WindowEvents
{
public:
    static constexpr const char* TitleLabel = "TitleLabel";
    static constexpr const char* OptionsPanel = "OptionsPanel";
    static constexpr const char* DriveCaption = "DriveCaption";
    static constexpr const char* DriveList = "DriveList";
    static constexpr const char* MsinetCheck = "MsinetCheck";
    static constexpr const char* VersionLabel = "VersionLabel";
    static constexpr const char* MainButton = "MainButton";
    static constexpr const char* CancelButton = "CancelButton";
    static constexpr const char* StepLabel = "StepLabel";
    static constexpr const char* StepMark = "StepMark";
    static constexpr const char* StepDetail = "StepDetail";
    static constexpr const char* FolderLabel = "FolderLabel";

    static constexpr std::uint32_t CurrentColour = 0x0000FF;
    static constexpr std::uint32_t PaleColour = 0xA0A0A0;
    static constexpr std::uint32_t DoneColour = 0x800000;
    static constexpr std::uint32_t FailedColour = 0xE00000;

    enum Phase
    {
        Choosing = 0,
        ReadyToLaunch = 1,
        Failed = 2,
    };

    SetupWindow(Installer& installer, DriveMap drives, WindowsLayer& layer, ProgramControl& programs,
                MessageBoxes& messages, std::string version);

    WindowModel& model() { return m_model; }
    Timer& timer() { return m_timer; }
    int phase() const { return m_phase; }
    int ticks() const { return m_ticks; }
    const std::optional<InstallReport>& report() const { return m_report; }
    static std::string stepName(int step);
    static std::string stepLabel(int step) { return WindowModel::indexed(StepLabel, step); }
    static std::string stepMark(int step) { return WindowModel::indexed(StepMark, step); }

    void load();
    void click(const std::string& control) override;
    bool closeRequested() override;

private:
    void install();
    void launch();
    void tick();
    void markStep(int step);
    void finish();

    Installer& m_installer;
    DriveMap m_drives;
    WindowsLayer& m_layer;
    ProgramControl& m_programs;
    MessageBoxes& m_messages;
    WindowModel m_model;
    Timer m_timer;
    int m_phase = Choosing;
    int m_ticks = 0;
    bool m_installing = false;
    std::optional<InstallReport> m_report;
};

} // namespace vantor
