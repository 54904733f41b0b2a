/*
 * Builds the ordered list of files the installer handles, each tagged with a kind that
 * Installation reads to decide whether to copy it, keep it or pass it to the WindowsLayer. Two
 * small lambdas append program and player-file entries. Fixed loops add the Windows components,
 * the sounds and the system-folder copies. The avatar names are appended exactly as the caller
 * passes them, so the caller's sort decides their order.
 */
#include "setup/InstallPlan.h"

#include "platform/WindowsLayer.h"

namespace vantor {

const std::vector<std::string>& installedSounds()
{
    // The new hand's "card_shuffle.wma" is played like the others, so it is installed with them.
    static const std::vector<std::string> sounds{"all_in.wma",
                                                 "bet_timer_1.wma",
                                                 "bet_timer_2.wma",
                                                 "buy_chips.wma",
                                                 "check.wma",
                                                 "fold.wma",
                                                 "half_bet.wma",
                                                 "install_complete.wma",
                                                 "right_side_selections.wma",
                                                 "turn_phase_5.wma",
                                                 "card_shuffle.wma"};
    return sounds;
}

std::vector<InstallEntry> installPlan(const std::vector<std::string>& avatars)
{
    std::vector<InstallEntry> plan;
    // "VantorPoker.exec" is the source folder's own name for the player program and stays as it is.
    const auto program = [&plan](const std::string& source, const std::string& windowsDestination) {
        // Both names go through linuxProgramName except the source "VantorPoker.exec", which is
        // kept as it is. The destination is always linuxProgramName of the Windows name.
        plan.push_back({source == "VantorPoker.exec" ? source : linuxProgramName(source),
                        linuxProgramName(windowsDestination), InstallKind::Program});
    };
    const auto players = [&plan](const std::string& name) {
        // Same name on both sides. Installation installs these only where the install folder has
        // no such file yet.
        plan.push_back({name, name, InstallKind::PlayerFile});
    };

    program("VantorPoker.exec", "VantorPoker.exe");
    players("TRVXuniverse.txt");
    players("PokerFaces.txt");
    program("VantorUP.exe", "VantorUP.exe");
    // version.txt gets its own kind so that it is kept or replaced together with the player
    // program.
    plan.push_back({"version.txt", "version.txt", InstallKind::ProgramVersion});
    players("update.txt");
    // These entries are never copied into the install folder; copyNext hands each one to the
    // WindowsLayer instead.
    for (const char* name :
         {"VB5DB.DLL", "COMDLG32.OCX", "MSINET.OCX", "TABCTL32.OCX", "mscomctl.ocx", "reg-fix.bat"})
        plan.push_back({name, name, InstallKind::WindowsComponent});
    // Sounds land under "Sounds/", the subfolder that makeFolders creates before any copying.
    for (const std::string& sound : installedSounds())
        plan.push_back({"Sounds/" + sound, "Sounds/" + sound, InstallKind::Sound});
    for (const char* name : {"msinet.ocx", "TABCTL32.OCX", "COMDLG32.OCX", "mscomctl.ocx", "VB5DB.DLL"})
        plan.push_back({name, name, InstallKind::SystemFolder});
    for (const std::string& avatar : avatars)
        plan.push_back({"Avatars/" + avatar, "Avatars/" + avatar, InstallKind::Avatar});
    // The settings file comes last, after every avatar.
    players("VantorSettings.txt");
    return plan;
}

} // namespace vantor
