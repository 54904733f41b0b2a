// The whole update cycle with the real programs: VantorMaker publishes version 1.3 signed with the
// build's key and serves it; the player program at version 1.2 starts straight into the lobby, its
// update window finds 1.3, downloads and verifies it, starts VantorUP and ends, and its web
// engine's helper processes end with it; VantorUP swaps the program on its tenth tick and starts
// the new one. A file changed on the maker's side after it was published is refused and changes
// nothing.
#include "FolderSnapshot.h"
#include "UpdateFakes.h"
#include "platform/CurlBackgroundDownload.h"
#include "protocol/signing/SigningKeys.h"
#include "support/ChildProcess.h"
#include "support/MakerServer.h"
#include "support/TempFolder.h"
#include "support/UnusedAddress.h"
#include "update/BuiltInUpdateKey.h"
#include "update/UpdateWindow.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

extern char** environ;

namespace vantor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The web engine's helper processes that still run among this process's children: as their
// subreaper, this process adopts whatever the programs it started leave behind. Children that
// ended are reaped first.
int webEngineHelpers()
{
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // "PID (COMM) STATE PPID ...": the name may hold blanks, so read from its closing bracket.
        const auto close = line.rfind(')');
        const auto open = line.find('(');
        if (close == std::string::npos || open == std::string::npos) continue;
        const std::string name = line.substr(open + 1, close - open - 1);
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        long parent = 0;
        rest >> state >> parent;
        if (parent == ::getpid() && state != 'Z' && name.rfind("QtWebEngine", 0) == 0) ++count;
    }
    return count;
}

// Publishes a build file as version in the maker's update folder with "VantorMaker publish" and
// the build folder's key, the key the programs of this build carry.
void publish(const test::MakerServer& maker, const fs::path& build, const std::string& version)
{
    const auto published =
        test::runProgram({VANTOR_MAKER_EXE, "publish", "--data", maker.dataFolder().string(), "--key",
                          VANTOR_UPDATE_KEY_FILE, build.string(), version});
    ASSERT_EQ(published.exitCode, 0) << published.output;
}

TEST(UpdateCycle, AnOlderPlayerProgramUpdatesItselfThroughTheApplier)
{
    test::TempFolder program;
    test::TempFolder builds;

    // The published version 1.3: a program that notes that it was started.
    const std::string newBuild = "#!/bin/sh\necho 1.3 >> \"$(dirname \"$0\")/started.txt\"\n";
    builds.write("VantorPoker", newBuild);
    test::MakerServer maker;
    publish(maker, builds / "VantorPoker", "1.3");
    if (HasFatalFailure()) return;

    // A registered player's program folder at version 1.2, its room server out of reach.
    const std::string room = test::unusedAddress().substr(7) + "/QFX003-00113";
    program.write("Rm-PtoP-QFX003-00113-0.keys", "17\r\nRt59mQe\r\nKKpw81K\r\n" + room + "\r\n");
    program.write("TRVXuniverse.txt", room + "\r\n");
    program.write("TRVXcurUni.txt", room + "\r\n");
    program.write("version.txt", "1.2\r\n");
    program.write("VantorSettings.txt", "UpdateServer=" + maker.url("") + "\r\n");
    fs::copy_file(VANTOR_UP_EXE, program / "VantorUP");

    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // What the programs leave running comes to this process.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    struct NoLongerSubreaper
    {
        ~NoLongerSubreaper()
        {
            ::prctl(PR_SET_CHILD_SUBREAPER, 0);
            while (::waitpid(-1, nullptr, WNOHANG) > 0) {
            }
        }
    } noLongerSubreaper;
    std::vector<std::string> args{VANTOR_POKER_EXE, "--folder", program.path().string()};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // The program's own messages go to a log shown when the test fails.
    test::TempFolder logs;
    const std::string log = (logs / "VantorPoker.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // Qt WebEngine frees some of its own objects at exit with another size than it made them with,
    // which AddressSanitizer reports as a type mismatch inside the web engine; the player program
    // runs here with that one report turned off.
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable)
        if (std::string_view(*variable).rfind("ASAN_OPTIONS=", 0) != 0) environment.emplace_back(*variable);
    const char* asan = std::getenv("ASAN_OPTIONS");
    environment.push_back(std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":new_delete_type_mismatch=0");
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t poker = -1;
    const int spawned = ::posix_spawn(&poker, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);

    // Five seconds to the download, five to the restart: the player program ends by itself.
    int status = 0;
    pid_t ended = 0;
    const auto deadline = std::chrono::steady_clock::now() + 90s;
    while ((ended = ::waitpid(poker, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(100ms);
    if (ended == 0) {
        ::kill(poker, SIGKILL);
        ::waitpid(poker, nullptr, 0);
        FAIL() << "the player program did not end after handing over to VantorUP:\n"
               << logs.read("VantorPoker.log");
    }
    EXPECT_TRUE(WIFEXITED(status)) << logs.read("VantorPoker.log");

    // The web engine's helpers end with the program, while VantorUP still counts down: it holds
    // none of their sockets.
    const auto helpersGone = std::chrono::steady_clock::now() + 60s;
    while (webEngineHelpers() > 0 && !fs::exists(program / "started.txt") &&
           std::chrono::steady_clock::now() < helpersGone)
        std::this_thread::sleep_for(100ms);
    EXPECT_EQ(webEngineHelpers(), 0) << "web engine helpers outlived the program";
    EXPECT_FALSE(fs::exists(program / "started.txt")) << "the helpers lived until VantorUP had swapped";

    // VantorUP swaps on its tenth tick and starts the new program.
    const auto swapped = std::chrono::steady_clock::now() + 60s;
    while (!fs::exists(program / "started.txt") && std::chrono::steady_clock::now() < swapped)
        std::this_thread::sleep_for(100ms);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(program.read("started.txt"), "1.3\n") << logs.read("VantorPoker.log");
    EXPECT_EQ(program.read("VantorPoker"), newBuild);
    EXPECT_EQ(program.read("version.txt"), "1.3\r\n");
    for (const char* gone : {"VantorPoker.new", "VantorPoker.new.sig", "VantorPoker.old", "VantorPoker.part"})
        EXPECT_FALSE(fs::exists(program / gone)) << gone;
}

TEST(UpdateCycle, AProgramFileChangedAfterPublishingIsRefusedAndChangesNothing)
{
    test::TempFolder installed;
    test::TempFolder builds;
    installed.write("version.txt", "1.2\r\n");
    installed.write("VantorUP", "#!/bin/sh\n");
    fs::permissions(installed / "VantorUP", fs::perms::owner_all);
    builds.write("VantorPoker", "#!/bin/sh\necho 1.3\n");
    test::MakerServer maker;
    publish(maker, builds / "VantorPoker", "1.3");
    if (HasFatalFailure()) return;
    // Someone with access to the maker's web folder replaces the program, but not the signature.
    std::ofstream(maker.dataFolder() / "update/download/VantorPoker", std::ios::app) << "echo tampered\n";

    installed.write("update.txt", "1.3\r\n");
    const auto before = test::snapshotOf(installed.path());
    const ProgramFolder folder(installed.path());
    CurlBackgroundDownload download;
    test::update::RecordingPrograms programs;
    test::update::RecordingLobby lobby;
    UpdateWindow window(folder, download, programs, lobby, builtInUpdateKey(), maker.url(""));
    const auto pollWhile = [&window](UpdateWindow::Stage stage) {
        const auto deadline = std::chrono::steady_clock::now() + 180s;
        while (window.stage() == stage && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
            window.pollTimer().tick();
        }
    };
    window.load();
    pollWhile(UpdateWindow::Stage::Checking);
    for (int i = 0; i < 5 && window.timer1().enabled(); ++i)
        window.timer1().tick();
    pollWhile(UpdateWindow::Stage::Downloading);
    // The failed download is shown, then the window counts back to the lobby.
    EXPECT_EQ(window.stage(), UpdateWindow::Stage::CountingBackToLobby);
    for (int i = 0; i < 5 && window.timer2().enabled(); ++i)
        window.timer2().tick();
    EXPECT_EQ(window.stage(), UpdateWindow::Stage::Closed);
    EXPECT_EQ(test::snapshotOf(installed.path()), before)
        << test::describe(test::snapshotOf(installed.path()));
    EXPECT_TRUE(programs.started.empty());
    EXPECT_EQ(programs.quits, 0);
    EXPECT_EQ(lobby.calls, (std::vector<std::string>{"hide", "show"}));
}

} // namespace
} // namespace vantor
