// The installer's source folder that the dist target lays out, and the data files the build makes.
#include "platform/EventLog.h"
#include "platform/WindowsLayer.h"
#include "setup/InstallPlan.h"
#include "setup/Installer.h"
#include "support/TempFolder.h"
#include "update/UpdateFakes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace vantor {
namespace {

namespace fs = std::filesystem;

// Both folders come from build-time definitions, so these tests check what the build actually laid
// out rather than a temporary copy.
const fs::path Dist = VANTOR_DIST_DIR;
const fs::path Assets = VANTOR_ASSETS_DIR;

// Runs a shell command and returns all of its standard output as one string. If popen fails the
// result is empty, and the callers' find checks then fail and print it. Standard error is captured
// only when the command redirects it, as the volumedetect command does with 2>&1.
std::string output(const std::string& command)
{
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string text;
    std::array<char, 512> buffer{};
    // Each fgets call reads at most 511 characters, so a longer line arrives in several pieces
    // that are appended in order.
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        text += buffer.data();
    ::pclose(pipe);
    return text;
}

// Reads up to count bytes from the start of a file in binary mode. The resize to gcount trims the
// result, so a 2-byte file gives 2 bytes and a file that cannot be opened gives an empty string.
std::string firstBytes(const fs::path& path, std::size_t count)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

TEST(DistFolder, InstallsCompletelyWithTheInstaller)
{
    test::TempFolder root;
    test::update::RecordingPrograms programs;
    MemoryLog log;
    // The third argument is the one SetupWindowTest passes as desktop; false means no folder is
    // opened.
    WindowsLayer layer(programs, log, false);
    Installer installer(Dist, layer, log);
    // Installs from the real dist folder in one call. A failing step prints its number and its
    // detail.
    const InstallReport report = installer.install(root.path());
    for (int step = 0; step < InstallStepCount; ++step)
        EXPECT_EQ(report.steps[step].state, StepState::Done) << step << ": " << report.steps[step].detail;
    EXPECT_TRUE(report.programInstalled);
    EXPECT_EQ(root.read("Vantor/TRVXuniverse.txt"), "127.0.0.1:18080/QFX003-00113\r\n");
    // In a fresh install version.txt and update.txt have the same content, and the version starts
    // with 1.
    EXPECT_EQ(root.read("Vantor/version.txt"), root.read("Vantor/update.txt"));
    EXPECT_EQ(root.read("Vantor/version.txt").substr(0, 1), "1");
    EXPECT_EQ(root.read("Vantor/PokerFaces.txt"), ";\r\n;\r\n;\r\n;\r\n;\r\n;\r\n");
    // The settings file of a new install names the settings and sets none: every line is a comment.
    const std::string settings = root.read("Vantor/VantorSettings.txt");
    EXPECT_NE(settings.find("# UpdateServer=http://127.0.0.1:18090\r\n"), std::string::npos) << settings;
    std::size_t start = 0;
    while (start < settings.size()) {
        const std::size_t end = settings.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "lines end in CR LF";
        const std::string line = settings.substr(start, end - start);
        EXPECT_TRUE(line.empty() || line[0] == '#') << line;
        start = end + 2;
    }
    // The installed programs are compared by size only, against the build outputs the two
    // definitions name. The source's VantorPoker.exec is installed as VantorPoker.
    EXPECT_EQ(fs::file_size(root / "Vantor/VantorPoker"), fs::file_size(VANTOR_POKER_EXE));
    EXPECT_EQ(fs::file_size(root / "Vantor/VantorUP"), fs::file_size(VANTOR_UP_EXE));
    EXPECT_FALSE(fs::exists(root / "Vantor/VantorSetup")) << "the installer installs the program, not itself";
    std::size_t avatars = 0;
    // Each file in Avatars must start with the JPEG start marker bytes FF D8 FF, and there must be
    // at least six of them.
    for (const auto& entry : fs::directory_iterator(root / "Vantor/Avatars")) {
        EXPECT_EQ(firstBytes(entry.path(), 3), "\xFF\xD8\xFF") << entry.path() << " is a JPEG picture";
        ++avatars;
    }
    EXPECT_GE(avatars, 6u);
}

TEST(DistFolder, EverySoundIsARealAudibleWmaFile)
{
    // For each listed sound, ffprobe reports the codec and the duration. The codec must be wmav2
    // and the length must be between 0.1 and 3 seconds.
    for (const std::string& sound : installedSounds()) {
        SCOPED_TRACE(sound);
        const fs::path file = Dist / "Sounds" / sound;
        ASSERT_TRUE(fs::exists(file));
        const std::string probe = output("ffprobe -v error -show_entries stream=codec_name:format=duration "
                                         "-of default=noprint_wrappers=1 '" +
                                         file.string() + "'");
        EXPECT_NE(probe.find("codec_name=wmav2"), std::string::npos) << probe;
        const auto at = probe.find("duration=");
        ASSERT_NE(at, std::string::npos) << probe;
        // 9 is the length of "duration=", so stod parses the number that follows and stops at the
        // line end.
        const double seconds = std::stod(probe.substr(at + 9));
        EXPECT_GT(seconds, 0.1);
        EXPECT_LT(seconds, 3.0);
        // Clearly audible: the loudest sample reaches at least -15 dB (a sound whose start the
        // encoder swallowed stays far below).
        const std::string volume =
            output("ffmpeg -hide_banner -nostats -i '" + file.string() + "' -af volumedetect -f null - 2>&1");
        const auto max = volume.find("max_volume: ");
        ASSERT_NE(max, std::string::npos) << volume;
        // 12 is the length of "max_volume: ", and the value is in dB, so a peak of -3.5 passes and
        // one of -20 fails.
        EXPECT_GT(std::stod(volume.substr(max + 12)), -15.0) << volume.substr(max, 30);
    }
}

TEST(Assets, TheLiveFeedVideosAreShortSmallH264Clips)
{
    // Ten clips are checked: Dealer.mp4 and Seat1.mp4 to Seat9.mp4. Each must be under 200 KB,
    // H.264 and at least 2.5 seconds long.
    std::vector<fs::path> videos{Assets / "Video/Dealer.mp4"};
    for (int seat = 1; seat <= 9; ++seat)
        videos.push_back(Assets / "Video" / ("Seat" + std::to_string(seat) + ".mp4"));
    for (const fs::path& video : videos) {
        SCOPED_TRACE(video.string());
        ASSERT_TRUE(fs::exists(video));
        EXPECT_LT(fs::file_size(video), 200u * 1024);
        // -select_streams v limits the report to video streams, so the codec_name found belongs to
        // the video.
        const std::string probe =
            output("ffprobe -v error -select_streams v -show_entries stream=codec_name,width:"
                   "format=duration -of default=noprint_wrappers=1 '" +
                   video.string() + "'");
        EXPECT_NE(probe.find("codec_name=h264"), std::string::npos) << probe;
        const auto at = probe.find("duration=");
        ASSERT_NE(at, std::string::npos) << probe;
        EXPECT_GE(std::stod(probe.substr(at + 9)), 2.5);
    }
}

} // namespace
} // namespace vantor
