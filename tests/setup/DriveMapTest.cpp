/*
 * Tests the pieces the installer builds on: the drive list and the drive-to-folder map, the
 * reading of drive map lines, the renaming of Windows program names for Linux, and the ordered
 * install plan with its sound list. A DriveMap starts with only C: mapped, to the folder it is
 * built with, and set adds or replaces other drives. normalise and parseDriveLine turn text into
 * the drive names the map uses. installPlan turns a list of avatar names into the full ordered
 * table of install entries, and installedSounds gives the fixed list of sounds.
 */
#include "setup/DriveMap.h"
#include "platform/WindowsLayer.h"
#include "setup/InstallPlan.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vantor {
namespace {

TEST(DriveMap, TheListHoldsElevenDrivesFromCToM)
{
    // drives() is static, so the list does not depend on any mapping: eleven entries, C: first and
    // M: last.
    const auto drives = DriveMap::drives();
    ASSERT_EQ(drives.size(), 11u);
    EXPECT_EQ(drives.front(), "C:");
    EXPECT_EQ(drives.back(), "M:");
}

TEST(DriveMap, CIsTheHomeFolderAndOtherDrivesAreUnmappedUntilSet)
{
    // The folder given to the constructor becomes the root of C:. rootOf accepts a name in lower
    // case or without its colon. It returns no value for a drive that is not mapped or for a name
    // that does not normalise, such as "" or "CD:".
    DriveMap drives("/home/player");
    EXPECT_EQ(drives.rootOf("C:"), std::filesystem::path("/home/player"));
    EXPECT_EQ(drives.rootOf("c"), std::filesystem::path("/home/player"));
    EXPECT_FALSE(drives.rootOf("D:").has_value());
    EXPECT_FALSE(drives.rootOf("").has_value());
    EXPECT_FALSE(drives.rootOf("CD:").has_value());
    drives.set("d:", "/mnt/games");
    EXPECT_EQ(drives.rootOf("D:"), std::filesystem::path("/mnt/games"));
    // set replaces an existing mapping, including the one for C:.
    drives.set("C:", "/opt");
    EXPECT_EQ(drives.rootOf("C:"), std::filesystem::path("/opt"));
}

TEST(DriveMap, NormalisesDriveNames)
{
    // normalise trims spaces, upper-cases the letter and adds a missing colon, so " M: " gives
    // "M:". A letter past M, such as z:, still normalises even though drives() stops at M:.
    const std::vector<std::pair<std::string, std::string>> rows{
        {"C:", "C:"}, {"c:", "C:"}, {"e", "E:"}, {" M: ", "M:"}, {"z:", "Z:"}};
    for (const auto& [text, drive] : rows)
        EXPECT_EQ(DriveMap::normalise(text), drive) << text;
    // These are refused: empty text, a colon alone, two letters, a digit, a trailing backslash,
    // and a letter outside ASCII.
    for (const char* text : {"", ":", "CC", "1:", "C:\\", "é:"})
        EXPECT_FALSE(DriveMap::normalise(text).has_value()) << text;
}

TEST(DriveMap, ParsesMapLines)
{
    using Entry = std::optional<std::pair<std::string, std::string>>;
    // The line is split at the first "=" only, so "C:=/a=b" maps C: to "/a=b". Spaces and a
    // trailing CR are trimmed and the drive name is normalised. A line gives no entry if it is
    // empty, starts with # or ;, has no "=", has nothing after the "=", or has text before the "="
    // that is not a drive.
    const std::vector<std::pair<std::string, Entry>> rows{
        {"D:=/mnt/games", Entry({"D:", "/mnt/games"})},
        {" e = games/poker \r", Entry({"E:", "games/poker"})},
        {"C:=/a=b", Entry({"C:", "/a=b"})},
        {"", std::nullopt},
        {"# D:=/x", std::nullopt},
        {"; D:=/x", std::nullopt},
        {"D:", std::nullopt},
        {"D:=", std::nullopt},
        {"Drive=/x", std::nullopt},
    };
    for (const auto& [line, entry] : rows)
        EXPECT_EQ(parseDriveLine(line), entry) << line;
}

TEST(LinuxProgramName, DropsTheWindowsProgramExtensions)
{
    // Only an .exec or .exe ending is dropped, in either case. Other endings such as .new stay,
    // and so does the bare name ".exe".
    const std::vector<std::pair<std::string, std::string>> rows{{"VantorPoker.exec", "VantorPoker"},
                                                                {"VantorPoker.exe", "VantorPoker"},
                                                                {"VantorUP.exe", "VantorUP"},
                                                                {"VANTORUP.EXE", "VANTORUP"},
                                                                {"VantorPoker.new", "VantorPoker.new"},
                                                                {"version.txt", "version.txt"},
                                                                {".exe", ".exe"}};
    for (const auto& [windows, linux] : rows)
        EXPECT_EQ(linuxProgramName(windows), linux) << windows;
    // Names ending in .DLL, .ocx or .bat count as Windows components whatever their case. The bare
    // word "ocx", which has no dot, does not count.
    for (const char* name : {"VB5DB.DLL", "mscomctl.ocx", "reg-fix.bat"})
        EXPECT_TRUE(isWindowsComponent(name)) << name;
    for (const char* name : {"VantorUP", "PokerFaces.txt", "ocx"})
        EXPECT_FALSE(isWindowsComponent(name)) << name;
}

TEST(InstallPlan, FollowsTheInstallTableInItsOrder)
{
    // The avatar names passed in become Avatars/ entries near the end of the plan, in the given
    // order. Only the settings file comes after them.
    const auto plan = installPlan({"Avatar1.jpg", "Avatar2.jpg"});
    ASSERT_GE(plan.size(), 6u);
    // The first six entries keep this fixed order. The source name VantorPoker.exec is installed
    // as VantorPoker, and version.txt has its own kind, ProgramVersion.
    EXPECT_EQ(plan[0], (InstallEntry{"VantorPoker.exec", "VantorPoker", InstallKind::Program}));
    EXPECT_EQ(plan[1], (InstallEntry{"TRVXuniverse.txt", "TRVXuniverse.txt", InstallKind::PlayerFile}));
    EXPECT_EQ(plan[2], (InstallEntry{"PokerFaces.txt", "PokerFaces.txt", InstallKind::PlayerFile}));
    EXPECT_EQ(plan[3], (InstallEntry{"VantorUP", "VantorUP", InstallKind::Program}));
    EXPECT_EQ(plan[4], (InstallEntry{"version.txt", "version.txt", InstallKind::ProgramVersion}));
    EXPECT_EQ(plan[5], (InstallEntry{"update.txt", "update.txt", InstallKind::PlayerFile}));
    EXPECT_EQ(plan[plan.size() - 3],
              (InstallEntry{"Avatars/Avatar1.jpg", "Avatars/Avatar1.jpg", InstallKind::Avatar}));
    EXPECT_EQ(plan[plan.size() - 2],
              (InstallEntry{"Avatars/Avatar2.jpg", "Avatars/Avatar2.jpg", InstallKind::Avatar}));
    // The settings file of a new install comes last.
    EXPECT_EQ(plan.back(),
              (InstallEntry{"VantorSettings.txt", "VantorSettings.txt", InstallKind::PlayerFile}));
    // Counts the plan entries of one kind. The table must keep 6 Windows components, 5 system
    // folder copies and 11 sounds.
    const auto count = [&plan](InstallKind kind) {
        return std::count_if(plan.begin(), plan.end(),
                             [kind](const InstallEntry& e) { return e.kind == kind; });
    };
    EXPECT_EQ(count(InstallKind::WindowsComponent), 6);
    EXPECT_EQ(count(InstallKind::SystemFolder), 5);
    EXPECT_EQ(count(InstallKind::Sound), 11);
}

TEST(InstallPlan, InstallsEverySoundTheProgramPlays)
{
    // The sounds of the player program's moments and of the installer's list, "card_shuffle.wma"
    // included.
    const auto& sounds = installedSounds();
    // Each of these eleven distinct names must be found, and the list must have exactly 11
    // entries. Together these mean the list holds exactly these sounds, each one once.
    for (const char* sound : {"card_shuffle.wma", "half_bet.wma", "bet_timer_1.wma", "bet_timer_2.wma",
                              "fold.wma", "check.wma", "all_in.wma", "buy_chips.wma", "install_complete.wma",
                              "right_side_selections.wma", "turn_phase_5.wma"})
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), sound), sounds.end()) << sound;
    EXPECT_EQ(sounds.size(), 11u);
}

} // namespace
} // namespace vantor
