// The update window inside the player program: loaded where the start-up window goes straight to
// the lobby, at the address of the settings file.
#include "UpdateFakes.h"
#include "lobby/PlayerProgram.h"
#include "platform/CurlBackgroundDownload.h"
#include "support/FakeConnection.h"
#include "support/PacedProxy.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace vantor {
namespace {

namespace fs = std::filesystem;
using test::update::FakeDownload;
using test::update::RecordingPrograms;

// Drops every message, so the tests never wait on a box.
class NoMessages final : public MessageBoxes
{
public:
    void message(const std::string&, const std::string&) override {}
};

class PlayerProgramUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With a keys file present the player is a returning one and start goes straight to the
        // lobby; the test that removes it sees the start-up dialog instead.
        temp.write("Rm-PtoP-QFX003-00113-0.keys", "17\r\nRt59mQe\r\nKKpw81K\r\n10.1.2.3/QFX003-00113\r\n");
        temp.write("TRVXuniverse.txt", "10.1.2.3/QFX003-00113\r\n");
        temp.write("TRVXcurUni.txt", "10.1.2.3/QFX003-00113\r\n");
        temp.write("version.txt", "1.2\r\n");
        temp.write("VantorUP", "#!/bin/sh\n");
        fs::permissions(temp / "VantorUP", fs::perms::owner_all);
        temp.write("VantorSettings.txt", "UpdateServer = http://maker.test\r\n");
    }

    void build()
    {
        // Every connection is a fake, and the last argument makes maker the download used for the
        // update check.
        program = std::make_unique<PlayerProgram>(
            temp.path(), [](ConnectionName) { return std::make_unique<test::FakeConnection>(); }, messages,
            programs, nullptr, nullptr, nullptr, &maker);
        // Trusting the test pair's public key lets signatures made with keys.secretKey verify.
        program->updateWindow().setPublicKey(keys.publicKey);
    }

    std::vector<std::string> windowNames()
    {
        std::vector<std::string> names;
        for (const WindowModel* window : program->windows())
            names.push_back(window->name());
        return names;
    }

    test::TempFolder temp;
    signing::KeyPair keys = signing::makeKeyPair();
    NoMessages messages;
    RecordingPrograms programs;
    FakeDownload maker;
    std::unique_ptr<PlayerProgram> program;
};

TEST_F(PlayerProgramUpdateTest, ANewerVersionHidesTheLobbyAndEndsTheProgramThroughTheApplier)
{
    build();
    const std::string file = "#!/bin/sh\n";
    // Publishes a newer version, "1.3", with a signed file; hold keeps the check's download
    // pending so the lobby can be seen first.
    maker.publish("1.3\r\n", file, test::update::signatureFile(keys.secretKey, "1.3", file));
    maker.hold = true;
    program->start();
    UpdateWindow& update = program->updateWindow();
    // The lobby comes first; the check runs behind it.
    EXPECT_EQ(maker.urls(), std::vector<std::string>{"http://maker.test/vpl/update/usa/Update-1.txt"});
    EXPECT_TRUE(program->lobbyWindow().model().visible);
    EXPECT_FALSE(update.model().visible);
    maker.hold = false;
    maker.finish();
    // The poll tick picks up the finished check, shows the update window and hides the lobby.
    update.pollTimer().tick();
    EXPECT_TRUE(update.model().visible);
    EXPECT_FALSE(program->lobbyWindow().model().visible);
    const auto names = windowNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Form17"), names.end());
    // An empty owner means the update window is not owned by another window.
    EXPECT_EQ(program->ownerOf("Form17"), "");
    // The timers are ticked by hand, so the test walks through the update window's stages without
    // real waiting.
    for (int i = 0; i < 5; ++i)
        update.timer1().tick();
    update.pollTimer().tick();
    update.pollTimer().tick();
    for (int i = 0; i < 5; ++i)
        update.timer2().tick();
    EXPECT_EQ(programs.started, std::vector<fs::path>{temp / "VantorUP"});
    EXPECT_EQ(programs.quits, 1);
    EXPECT_EQ(temp.read("VantorPoker.new"), file);
    // The program only saves the new build beside the old one and starts the applier; the version
    // file stays at "1.2".
    EXPECT_EQ(temp.read("version.txt"), "1.2\r\n") << "VantorUP writes it once the new program is in place";
}

TEST_F(PlayerProgramUpdateTest, TheCurrentVersionLeavesTheLobbyShown)
{
    build();
    // The same version as installed, so no file or signature is needed and nothing is started.
    maker.publish("1.2\r\n", "", "");
    program->start();
    program->updateWindow().pollTimer().tick();
    EXPECT_TRUE(program->lobbyWindow().model().visible);
    EXPECT_FALSE(program->updateWindow().model().visible);
    EXPECT_TRUE(programs.started.empty());
}

TEST_F(PlayerProgramUpdateTest, ANewPlayerNeverLoadsTheUpdateWindow)
{
    fs::remove(temp / "Rm-PtoP-QFX003-00113-0.keys");
    build();
    program->start();
    EXPECT_TRUE(program->startupDialog().model().visible);
    EXPECT_FALSE(program->updateWindow().loaded());
    EXPECT_TRUE(maker.requests.empty());
    const auto names = windowNames();
    EXPECT_EQ(std::find(names.begin(), names.end(), "Form17"), names.end());
}

TEST_F(PlayerProgramUpdateTest, WithoutADownloaderTheCheckFindsNothing)
{
    // Built without a downloader, the check has nothing to fetch with and closes on the first
    // poll.
    program = std::make_unique<PlayerProgram>(
        temp.path(), [](ConnectionName) { return std::make_unique<test::FakeConnection>(); }, messages,
        programs);
    program->start();
    program->updateWindow().pollTimer().tick();
    EXPECT_EQ(program->updateWindow().stage(), UpdateWindow::Stage::Closed);
    EXPECT_TRUE(program->lobbyWindow().model().visible);
}

// An update server that takes the connection and never answers: the program's start returns with
// the lobby shown while the check still waits, in the background.
TEST_F(PlayerProgramUpdateTest, AHungUpdateServerNeverHoldsTheLobbyBack)
{
    // A real curl download against a server that accepts the connection and never answers, so only
    // the background check can be held up.
    test::SilentServer hung;
    temp.write("VantorSettings.txt", "UpdateServer=" + hung.address() + "\r\n");
    CurlBackgroundDownload download;
    program = std::make_unique<PlayerProgram>(
        temp.path(), [](ConnectionName) { return std::make_unique<test::FakeConnection>(); }, messages,
        programs, nullptr, nullptr, nullptr, &download);
    program->start();
    EXPECT_TRUE(program->lobbyWindow().model().visible);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Waits up to 60 seconds for the background check to connect, while the test's own thread is
    // never blocked by it.
    while (hung.accepted() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(hung.accepted(), 1u) << "the check reached the server";
    program->updateWindow().pollTimer().tick();
    // After a poll tick the check is still waiting, and the lobby stays shown with the update
    // window hidden.
    EXPECT_EQ(program->updateWindow().stage(), UpdateWindow::Stage::Checking);
    EXPECT_TRUE(program->lobbyWindow().model().visible);
    EXPECT_FALSE(program->updateWindow().model().visible);
}

TEST(UpdateServerSetting, DefaultsToTheLocalMakerService)
{
    // The default holds when no setting is given and also when the value is empty; the key is
    // matched in any case, as "updateserver" shows.
    EXPECT_EQ(ProgramSettings().updateServer(), "http://127.0.0.1:18090");
    EXPECT_EQ(ProgramSettings::parse({"updateserver=https://maker.example"}).updateServer(),
              "https://maker.example");
    EXPECT_EQ(ProgramSettings::parse({"UpdateServer="}).updateServer(), "http://127.0.0.1:18090");
}

} // namespace
} // namespace vantor
