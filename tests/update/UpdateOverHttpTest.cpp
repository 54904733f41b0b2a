// The update window against a real VantorMaker and the program's real background download: the
// files published as the publisher lays them out, a line that breaks, a server that never answers.
#include "FolderSnapshot.h"
#include "UpdateFakes.h"
#include "platform/CurlBackgroundDownload.h"
#include "support/MakerServer.h"
#include "support/PacedProxy.h"
#include "support/TempFolder.h"
#include "support/UnusedAddress.h"
#include "update/UpdateWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace vantor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::update::RecordingLobby;
using test::update::RecordingPrograms;
using test::update::signatureFile;

class UpdateOverHttpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installed.write("version.txt", "1.2\r\n");
        installed.write("VantorUP", "#!/bin/sh\n");
        fs::permissions(installed / "VantorUP", fs::perms::owner_all);
    }

    // Lays out the maker's update folder the way the publisher does.
    void publish(const std::string& version, const std::string& file, const std::string& signature)
    {
        const fs::path update = maker.dataFolder() / "update";
        fs::create_directories(update / "download");
        std::ofstream(update / "download" / "VantorPoker", std::ios::binary) << file;
        std::ofstream(update / "download" / "VantorPoker.sig", std::ios::binary) << signature;
        std::ofstream(update / "Update-1.txt", std::ios::binary) << version << "\r\n";
    }

    // Polls (as the window's timer does) until the stage leaves `stage`, up to three minutes.
    void pollWhile(UpdateWindow::Stage stage)
    {
        const auto deadline = std::chrono::steady_clock::now() + 180s;
        while (window->stage() == stage && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
            window->pollTimer().tick();
        }
    }

    // A start of the program: the check, the countdown, the download and the countdown after.
    void run(const std::string& server)
    {
        window = std::make_unique<UpdateWindow>(folder, download, programs, lobby, keys.publicKey, server);
        window->load();
        pollWhile(UpdateWindow::Stage::Checking);
        for (int i = 0; i < 5 && window->timer1().enabled(); ++i)
            window->timer1().tick();
        pollWhile(UpdateWindow::Stage::Downloading);
        for (int i = 0; i < 5 && window->timer2().enabled(); ++i)
            window->timer2().tick();
    }

    test::MakerServer maker;
    test::TempFolder installed; // the player program's folder
    ProgramFolder folder{installed.path()};
    signing::KeyPair keys = signing::makeKeyPair();
    CurlBackgroundDownload download;
    RecordingPrograms programs;
    RecordingLobby lobby;
    std::unique_ptr<UpdateWindow> window;
};

TEST_F(UpdateOverHttpTest, DownloadsAPublishedVersionAndHandsItOver)
{
    // A program file with every byte value, so nothing is changed on the way.
    std::string build;
    for (int i = 0; i < 300000; ++i)
        build += static_cast<char>(i % 256);
    publish("1.3", build, signatureFile(keys.secretKey, "1.3", build));
    run(maker.url(""));
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::Ended);
    EXPECT_TRUE(installed.read("VantorPoker.new") == build) << "the download arrived unchanged";
    EXPECT_EQ(installed.read("version.txt"), "1.2\r\n");
    EXPECT_EQ(installed.read("update.txt"), "1.3\r\n");
    EXPECT_EQ(programs.started, std::vector<fs::path>{installed / "VantorUP"});
    EXPECT_EQ(programs.quits, 1);
}

TEST_F(UpdateOverHttpTest, ALineThatBreaksDuringTheDownloadIsResumedAndTheUpdateGoesThrough)
{
    std::string build;
    for (int i = 0; i < 600000; ++i)
        build += static_cast<char>((i * 7) % 256);
    publish("1.3", build, signatureFile(keys.secretKey, "1.3", build));
    test::PacedProxy line(maker.port(), 2 * 1024 * 1024);
    window =
        std::make_unique<UpdateWindow>(folder, download, programs, lobby, keys.publicKey, line.address());
    window->load();
    pollWhile(UpdateWindow::Stage::Checking);
    ASSERT_EQ(window->stage(), UpdateWindow::Stage::CountingToDownload);
    // The program file's connection breaks after 200 KB.
    line.cutNextAfter(200 * 1024);
    for (int i = 0; i < 5; ++i)
        window->timer1().tick();
    pollWhile(UpdateWindow::Stage::Downloading);
    ASSERT_EQ(window->stage(), UpdateWindow::Stage::CountingToRestart)
        << window->model()[UpdateWindow::ProgressList].items.back();
    const auto& lines = window->model()[UpdateWindow::ProgressList].items;
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) { return line.rfind("The line broke off;", 0) == 0; }),
              lines.end());
    EXPECT_TRUE(installed.read("VantorPoker.new") == build);
    EXPECT_EQ(window->model()[UpdateWindow::SizeLabel].text, "585 of 585 KB");
    EXPECT_EQ(window->model()[UpdateWindow::ProgressBar].value, 1000);
    // The version file, the program file twice (the second time from where it broke: the 200 KB
    // that passed the line, less the answer's header), the signature.
    const auto requests = line.requests();
    ASSERT_EQ(requests.size(), 4u);
    const auto range = requests[2].find("Range: bytes=");
    ASSERT_NE(range, std::string::npos) << requests[2];
    const auto from = std::stoul(requests[2].substr(range + 13));
    EXPECT_GT(from, 200000u) << requests[2];
    EXPECT_LT(from, 200u * 1024) << requests[2];
}

TEST_F(UpdateOverHttpTest, ATamperedOrMissingDownloadChangesNothing)
{
    const std::string build = "#!/bin/sh\necho 1.3\n";
    const auto before = test::snapshotOf(installed.path());

    publish("1.3", build + "# appended on the way\n", signatureFile(keys.secretKey, "1.3", build));
    run(maker.url(""));
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::Closed);
    // Only the record of the version read is new.
    auto after = test::snapshotOf(installed.path());
    after.entries.erase("update.txt");
    auto expected = before;
    expected.entries.erase("update.txt");
    EXPECT_EQ(after, expected) << test::describe(after);

    // The signature file is not there (the server answers 404).
    publish("1.3", build, "");
    fs::remove(maker.dataFolder() / "update/download/VantorPoker.sig");
    run(maker.url(""));
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::Closed);
    EXPECT_EQ(window->model()[UpdateWindow::ProgressList].items.at(2),
              "  the download has no valid signature file");
    after = test::snapshotOf(installed.path());
    after.entries.erase("update.txt");
    EXPECT_EQ(after, expected) << test::describe(after);
    EXPECT_TRUE(programs.started.empty());
    EXPECT_EQ(lobby.calls, (std::vector<std::string>{"hide", "show", "hide", "show"}));
}

TEST_F(UpdateOverHttpTest, AnUnreachableServerChangesNothingAndKeepsTheLobby)
{
    const auto before = test::snapshotOf(installed.path());
    run(test::unusedAddress());
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::Closed);
    EXPECT_FALSE(window->model().visible);
    EXPECT_TRUE(lobby.calls.empty());
    EXPECT_EQ(test::snapshotOf(installed.path()), before);
}

// A server that takes the connection and never answers: the window's load returns at once and
// the lobby is never touched; the check gives up after its stall limit.
TEST_F(UpdateOverHttpTest, AHungServerNeverHoldsTheLobbyBack)
{
    test::SilentServer hung;
    window =
        std::make_unique<UpdateWindow>(folder, download, programs, lobby, keys.publicKey, hung.address());
    UpdateWindow::Limits limits;
    limits.checkStall = 2s;
    window->setLimits(limits);
    window->load();
    // load() has returned, yet the server has not answered: the check runs beside the program.
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::Checking);
    EXPECT_FALSE(window->model().visible);
    EXPECT_TRUE(lobby.calls.empty());
    const auto connected = std::chrono::steady_clock::now() + 60s;
    while (hung.accepted() == 0 && std::chrono::steady_clock::now() < connected)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(hung.accepted(), 1u);
    window->pollTimer().tick();
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::Checking) << "still waiting, in the background";
    pollWhile(UpdateWindow::Stage::Checking);
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::Closed);
    EXPECT_TRUE(lobby.calls.empty());
}

} // namespace
} // namespace vantor
