#pragma once

#include "platform/Environment.h"
#include "platform/Timer.h"
#include "platform/WindowModel.h"
#include "platform/WindowsLayer.h"
#include "setup/DriveMap.h"
#include "setup/Installer.h"

#include <memory>
#include <optional>
#include <string>

namespace vantor {

// The installer's window: the drive list ("C:" to "M:"), the MSINET.OCX check box, the main button
// and "Cancel", and the seven progress steps. The first press of the main button starts the install
// on the chosen drive (a drive not mapped to a folder is refused with a message and nothing
// happens). The work timer then installs a piece at a time (a check, the folders, one file), so the
// display follows the real work: a step gets its check mark and turns green when it has really
// ended (a colour that does not read as failure), a failed one a cross, red, with the reason below
// the steps; the step under way is blue, and a bar shows the bytes copied. The player's own files
// kept from an earlier install (and a newer program kept after an update) are named below the
// steps. Only a complete install offers "Launch the Player Program", which registers the control
// when the box is ticked (nothing to do on Linux), opens the install folder in the file manager,
// starts the installed player program and ends the installer; an install that failed anywhere
// offers "Choose Another Drive", which brings the choice back for another try.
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
    static constexpr const char* CopyProgress = "CopyProgress";
    static constexpr const char* NoteLabel = "NoteLabel";

    static constexpr std::uint32_t CurrentColour = 0x0000FF;
    static constexpr std::uint32_t PaleColour = 0xA0A0A0;
    static constexpr std::uint32_t DoneColour = 0x1E7B34;
    static constexpr std::uint32_t FailedColour = 0xE00000;
    // The work timer's interval, and the pieces of work (files) done at most per tick; a tick
    // also ends where a step ends, so each step shows on its own.
    static constexpr int WorkIntervalMs = 30;
    static constexpr int PiecesPerTick = 16;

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
    // The install's report once it has ended.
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
    void chooseAgain();
    void tick();
    void showSteps();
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
    std::unique_ptr<Installation> m_installation;
    std::optional<InstallReport> m_report;
};

} // namespace vantor
