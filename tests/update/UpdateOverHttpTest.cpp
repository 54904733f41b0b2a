// The update window against a real web server and the program's real transfer connection.
#include "FolderSnapshot.h"
#include "HttpFileServer.h"
#include "UpdateFakes.h"
#include "platform/CurlConnection.h"
#include "support/TempFolder.h"
#include "update/UpdateWindow.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vantor {
namespace {

namespace fs = std::filesystem;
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
    }

    // Lays out the maker's update folder the way the publisher does.
    void publish(const std::string& version, const std::string& file, const std::string& signature)
    {
        web.write("vpl/update/usa/download/VantorPoker", file);
        web.write("vpl/update/usa/download/VantorPoker.sig", signature);
        web.write("vpl/update/usa/Update-1.txt", version + "\r\n");
    }

    UpdateWindow& run(const std::string& server)
    {
        window = std::make_unique<UpdateWindow>(folder, connection, programs, lobby, keys.publicKey, server);
        window->load();
        for (int i = 0; i < 5 && window->timer1().enabled(); ++i)
            window->timer1().tick();
        for (int i = 0; i < 5 && window->timer2().enabled(); ++i)
            window->timer2().tick();
        return *window;
    }

    test::TempFolder installed; // the player program's folder
    test::TempFolder web;       // what the maker's web server serves
    ProgramFolder folder{installed.path()};
    signing::KeyPair keys = signing::makeKeyPair();
    CurlConnection connection{UpdateWindow::RequestTimeout};
    RecordingPrograms programs;
    RecordingLobby lobby;
    std::unique_ptr<UpdateWindow> window;
};

TEST_F(UpdateOverHttpTest, DownloadsAPublishedVersionAndHandsItOver)
{
    // A program file with every byte value, so nothing is changed on the way.
    std::string build;
    for (int i = 0; i < 3000; ++i)
        build += static_cast<char>(i % 256);
    publish("1.3", build, signatureFile(keys.secretKey, "1.3", build));
    test::HttpFileServer server(web.path());
    run(server.address());
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::Ended);
    EXPECT_TRUE(installed.read("VantorPoker.new") == build) << "the download arrived unchanged";
    EXPECT_EQ(installed.read("version.txt"), "1.3\r\n");
    EXPECT_EQ(installed.read("update.txt"), "1.3\r\n");
    EXPECT_EQ(programs.started, std::vector<fs::path>{installed / "VantorUP"});
    EXPECT_EQ(programs.quits, 1);
}

TEST_F(UpdateOverHttpTest, ATamperedOrMissingDownloadChangesNothing)
{
    const std::string build = "#!/bin/sh\necho 1.3\n";
    test::HttpFileServer server(web.path());
    const auto before = test::snapshotOf(installed.path());

    publish("1.3", build + "# appended on the way\n", signatureFile(keys.secretKey, "1.3", build));
    run(server.address());
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::Closed);
    EXPECT_EQ(test::snapshotOf(installed.path()), before);

    // The signature file is not there (the server answers 404).
    publish("1.3", build, "");
    fs::remove(web / "vpl/update/usa/download/VantorPoker.sig");
    run(server.address());
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::Closed);
    EXPECT_EQ(window->model()[UpdateWindow::ProgressList].items.at(2),
              "  the download has no valid signature file");
    EXPECT_EQ(test::snapshotOf(installed.path()), before);
    EXPECT_TRUE(programs.started.empty());
    EXPECT_EQ(lobby.calls, (std::vector<std::string>{"hide", "show", "hide", "show"}));
}

TEST_F(UpdateOverHttpTest, AnUnreachableServerChangesNothingAndKeepsTheLobby)
{
    const auto before = test::snapshotOf(installed.path());
    const auto started = std::chrono::steady_clock::now();
    run(test::unusedAddress());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::Closed);
    EXPECT_FALSE(window->model().visible);
    EXPECT_TRUE(lobby.calls.empty());
    EXPECT_EQ(test::snapshotOf(installed.path()), before);
}

} // namespace
} // namespace vantor
