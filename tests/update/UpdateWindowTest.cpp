#include "update/UpdateWindow.h"
#include "FolderSnapshot.h"
#include "UpdateFakes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace vantor {
namespace {

namespace fs = std::filesystem;
using test::update::FakeMaker;
using test::update::RecordingLobby;
using test::update::RecordingPrograms;
using test::update::signatureFile;

const std::string NewProgram = "#!/bin/sh\necho VantorPoker 1.3\n";

class UpdateWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        temp.write("version.txt", "1.2\r\n");
        temp.write("update.txt", "1.2\r\n");
        temp.write("VantorUP", "#!/bin/sh\n");
    }

    // Publishes version with NewProgram, signed by the publisher's key.
    void publish(const std::string& version = "1.3")
    {
        maker.publish(version + "\r\n", NewProgram, signatureFile(keys.secretKey, version, NewProgram));
    }

    UpdateWindow& load()
    {
        window = std::make_unique<UpdateWindow>(folder, maker, programs, lobby, keys.publicKey,
                                                FakeMaker::Address);
        window->load();
        return *window;
    }

    const std::vector<std::string>& lines() { return window->model()[UpdateWindow::ProgressList].items; }
    std::string status() { return window->model()[UpdateWindow::StatusLabel].text; }

    test::TempFolder temp;
    ProgramFolder folder{temp.path()};
    signing::KeyPair keys = signing::makeKeyPair();
    FakeMaker maker;
    RecordingPrograms programs;
    RecordingLobby lobby;
    std::unique_ptr<UpdateWindow> window;
};

TEST_F(UpdateWindowTest, TheSameVersionShowsTheLobbyAndNeverTheWindow)
{
    publish("1.2");
    load();
    EXPECT_EQ(lobby.calls, std::vector<std::string>{"show"});
    EXPECT_FALSE(window->model().visible);
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::Closed);
    EXPECT_FALSE(window->timer1().enabled());
    EXPECT_FALSE(window->timer2().enabled());
    EXPECT_EQ(lines(), std::vector<std::string>{"1.2 is the Current VantorPoker Version"});
    EXPECT_EQ(maker.requests, std::vector<std::string>{FakeMaker::url(updatepaths::VersionFile)});
    EXPECT_EQ(temp.read("version.txt"), "1.2\r\n");
}

TEST_F(UpdateWindowTest, APublishedFileThatNamesNoVersionChangesNothing)
{
    temp.write("update.txt", "1.1\r\n");
    const std::vector<std::string> publishedFiles{
        "",            // an unreachable server or an empty file
        "\r\n1.3\r\n", // the first line empty
        "2.0\r\n",     // another first character
        " 1.3\r\n",    // a blank first
        "v1.3\r\n",
        "<html><body>Not Found</body></html>",
        "1" + std::string(100, '3') + "\r\n", // too long to be a version
    };
    for (const std::string& published : publishedFiles) {
        SCOPED_TRACE(published);
        maker.files.clear();
        maker.requests.clear();
        lobby.calls.clear();
        maker.files[FakeMaker::url(updatepaths::VersionFile)] = published;
        const auto before = test::snapshotOf(temp.path());
        load();
        EXPECT_EQ(test::snapshotOf(temp.path()), before) << test::describe(test::snapshotOf(temp.path()));
        EXPECT_FALSE(window->model().visible);
        EXPECT_EQ(window->stage(), UpdateWindow::Stage::Closed);
        EXPECT_TRUE(lobby.calls.empty()) << "the lobby shown by the start-up window stays";
        EXPECT_EQ(maker.requests.size(), 1u);
        EXPECT_TRUE(programs.started.empty());
    }
}

TEST_F(UpdateWindowTest, ANewerVersionCountsDownDownloadsVerifiesAndHandsOverToTheApplier)
{
    publish("1.3");
    load();
    EXPECT_EQ(lobby.calls, std::vector<std::string>{"hide"});
    EXPECT_TRUE(window->model().visible);
    EXPECT_EQ(lines(), std::vector<std::string>{"1.3 Version VantorPoker will be loaded to your system"});
    EXPECT_TRUE(window->timer1().enabled());
    // Nothing is written before the download has been verified.
    EXPECT_EQ(temp.read("version.txt"), "1.2\r\n");

    for (int left = 4; left >= 1; --left) {
        window->timer1().tick();
        EXPECT_EQ(status(), "Program download will start in: " + std::to_string(left));
        EXPECT_EQ(maker.requests.size(), 1u) << "no download before the fifth second";
    }
    EXPECT_EQ(temp.read("version.txt"), "1.2\r\n");

    window->timer1().tick();
    EXPECT_FALSE(window->timer1().enabled());
    EXPECT_TRUE(window->timer2().enabled());
    EXPECT_EQ(maker.requests, (std::vector<std::string>{FakeMaker::url(updatepaths::VersionFile),
                                                        FakeMaker::url(updatepaths::ProgramFile),
                                                        FakeMaker::url(updatepaths::SignatureFile)}));
    EXPECT_EQ(lines(), (std::vector<std::string>{"VantorPoker.exe Update is being Uploaded Please Wait",
                                                 "VantorPoker.exe Update DONE", "", "ALL Updates DONE",
                                                 "VantorPoker Program will now Restart"}));
    EXPECT_EQ(window->model()[UpdateWindow::ProgressList].value, 4);
    EXPECT_EQ(status(), "VantorPoker Program will now Restart");
    EXPECT_EQ(temp.read("VantorPoker.new"), NewProgram);
    EXPECT_EQ(temp.read("VantorPoker.new.sig"), signatureFile(keys.secretKey, "1.3", NewProgram));
    EXPECT_EQ(temp.read("update.txt"), "1.3\r\n");
    EXPECT_EQ(temp.read("version.txt"), "1.3\r\n");

    for (int left = 4; left >= 1; --left) {
        window->timer2().tick();
        EXPECT_EQ(status(), "Program will Restart in " + std::to_string(left));
        EXPECT_TRUE(programs.started.empty());
    }
    window->timer2().tick();
    EXPECT_EQ(programs.started, std::vector<fs::path>{temp / "VantorUP"});
    EXPECT_EQ(programs.arguments.front(), std::vector<std::string>{});
    EXPECT_EQ(programs.quits, 1);
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::Ended);
    EXPECT_FALSE(window->model().visible) << "a window left open would keep the program from ending";
    EXPECT_FALSE(window->timer2().enabled());
    EXPECT_EQ(lobby.calls, std::vector<std::string>{"hide"}) << "never back to the lobby after a download";
}

TEST_F(UpdateWindowTest, FileNamesResolveWhateverTheirCase)
{
    fs::remove(temp / "version.txt");
    fs::remove(temp / "update.txt");
    fs::remove(temp / "VantorUP");
    temp.write("Version.TXT", "1.2\r\n");
    temp.write("UPDATE.txt", "1.2\r\n");
    temp.write("vantorup", "#!/bin/sh\n");
    publish("1.3");
    load();
    for (int i = 0; i < 10; ++i)
        (i < 5 ? window->timer1() : window->timer2()).tick();
    EXPECT_EQ(temp.read("Version.TXT"), "1.3\r\n");
    EXPECT_EQ(temp.read("UPDATE.txt"), "1.3\r\n");
    EXPECT_FALSE(fs::exists(temp / "version.txt"));
    EXPECT_FALSE(fs::exists(temp / "update.txt"));
    EXPECT_EQ(programs.started, std::vector<fs::path>{temp / "vantorup"});
}

// A download that is not exactly what the publisher signed as the published version leaves the
// program folder as it was and, after the countdown back, the lobby.
TEST_F(UpdateWindowTest, ABadDownloadChangesNothingAndReturnsToTheLobby)
{
    const signing::KeyPair stranger = signing::makeKeyPair();
    const std::string oldBuild = "#!/bin/sh\necho VantorPoker 1.2\n";
    struct Case
    {
        const char* name;
        std::function<void(FakeMaker&, const signing::SecretKey&)> publish;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"empty program",
         [](FakeMaker& m, const signing::SecretKey& k) {
             m.publish("1.3\r\n", "", signatureFile(k, "1.3", "x"));
         },
         "the download is empty"},
        {"unsigned", [](FakeMaker& m, const signing::SecretKey&) { m.publish("1.3\r\n", NewProgram, ""); },
         "the download has no valid signature file"},
        {"not a signature file",
         [](FakeMaker& m, const signing::SecretKey&) {
             m.publish("1.3\r\n", NewProgram, "<html>404</html>");
         },
         "the download has no valid signature file"},
        {"truncated",
         [](FakeMaker& m, const signing::SecretKey& k) {
             m.publish("1.3\r\n", NewProgram.substr(0, NewProgram.size() - 1),
                       signatureFile(k, "1.3", NewProgram));
         },
         "the download is not as long as the signed file"},
        {"tampered",
         [](FakeMaker& m, const signing::SecretKey& k) {
             std::string changed = NewProgram;
             changed[20] = 'X';
             m.publish("1.3\r\n", changed, signatureFile(k, "1.3", NewProgram));
         },
         "the signature does not match the download"},
        {"signed by another key",
         [&stranger](FakeMaker& m, const signing::SecretKey&) {
             m.publish("1.3\r\n", NewProgram, signatureFile(stranger.secretKey, "1.3", NewProgram));
         },
         "the signature does not match the download"},
        {"an old signed build offered as the new version",
         [&oldBuild](FakeMaker& m, const signing::SecretKey& k) {
             m.publish("1.3\r\n", oldBuild, signatureFile(k, "1.1", oldBuild));
         },
         "the download is signed for another version"},
        {"unreachable after the check",
         [](FakeMaker& m, const signing::SecretKey&) {
             m.files.clear();
             m.files[FakeMaker::url(updatepaths::VersionFile)] = "1.3\r\n";
         },
         "the download is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        maker.files.clear();
        lobby.calls.clear();
        c.publish(maker, keys.secretKey);
        const auto before = test::snapshotOf(temp.path());
        load();
        for (int i = 0; i < 5; ++i)
            window->timer1().tick();
        EXPECT_EQ(window->stage(), UpdateWindow::Stage::CountingBackToLobby);
        EXPECT_EQ(status(), "Program update failed");
        EXPECT_EQ(lines(),
                  (std::vector<std::string>{"VantorPoker.exe Update is being Uploaded Please Wait",
                                            "VantorPoker.exe Update FAILED", std::string("  ") + c.reason,
                                            "The current VantorPoker Version stays"}));
        for (int left = 4; left >= 1; --left) {
            window->timer2().tick();
            EXPECT_EQ(status(), "Returning to the Lobby in " + std::to_string(left));
        }
        EXPECT_EQ(lobby.calls, std::vector<std::string>{"hide"});
        window->timer2().tick();
        EXPECT_EQ(lobby.calls, (std::vector<std::string>{"hide", "show"}));
        EXPECT_FALSE(window->model().visible);
        EXPECT_EQ(window->stage(), UpdateWindow::Stage::Closed);
        EXPECT_FALSE(window->timer2().enabled());
        EXPECT_TRUE(programs.started.empty());
        EXPECT_EQ(programs.quits, 0);
        EXPECT_EQ(test::snapshotOf(temp.path()), before) << test::describe(test::snapshotOf(temp.path()));
    }
}

TEST_F(UpdateWindowTest, AStoreThatFailsHalfWayPutsEveryFileBack)
{
    publish("1.3");
    // "version.txt" is written last; its temporary name is taken by a folder, so that write fails
    // after the download, its signature and "update.txt" were written.
    fs::create_directory(temp / "version.txt.part");
    temp.write("VantorPoker.new", "an older download");
    const auto before = test::snapshotOf(temp.path());
    load();
    for (int i = 0; i < 5; ++i)
        window->timer1().tick();
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::CountingBackToLobby);
    EXPECT_EQ(lines().at(2), "  the download could not be written to the program folder");
    EXPECT_EQ(test::snapshotOf(temp.path()), before) << test::describe(test::snapshotOf(temp.path()));
}

TEST_F(UpdateWindowTest, ADownloadWhoseApplierNeverRanIsHandedOverAgain)
{
    // A verified download of the current version is still there: VantorUP was ended before the swap.
    temp.write("version.txt", "1.3\r\n");
    temp.write("VantorPoker.new", NewProgram);
    temp.write("VantorPoker.new.sig", signatureFile(keys.secretKey, "1.3", NewProgram));
    publish("1.3");
    load();
    EXPECT_EQ(lobby.calls, std::vector<std::string>{"hide"});
    EXPECT_TRUE(window->model().visible);
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::CountingToRestart);
    EXPECT_EQ(maker.requests.size(), 1u) << "nothing is downloaded again";
    for (int i = 0; i < 5; ++i)
        window->timer2().tick();
    EXPECT_EQ(programs.started, std::vector<fs::path>{temp / "VantorUP"});
    EXPECT_EQ(programs.quits, 1);
}

TEST_F(UpdateWindowTest, ALeftoverDownloadThatDoesNotVerifyIsNotHandedOver)
{
    temp.write("version.txt", "1.3\r\n");
    temp.write("VantorPoker.new", NewProgram);
    temp.write("VantorPoker.new.sig", signatureFile(keys.secretKey, "1.2", NewProgram));
    publish("1.3");
    load();
    EXPECT_EQ(lobby.calls, std::vector<std::string>{"show"});
    EXPECT_FALSE(window->model().visible);
    EXPECT_TRUE(programs.started.empty());
}

TEST_F(UpdateWindowTest, AnApplierThatCannotStartLeavesTheVerifiedDownloadForTheNextStart)
{
    publish("1.3");
    programs.failing.push_back(temp / "VantorUP");
    load();
    for (int i = 0; i < 10; ++i)
        (i < 5 ? window->timer1() : window->timer2()).tick();
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::CountingBackToLobby);
    EXPECT_EQ(lines().at(lines().size() - 2), "  VantorUP could not be started");
    EXPECT_EQ(programs.quits, 0);
    for (int i = 0; i < 5; ++i)
        window->timer2().tick();
    EXPECT_EQ(lobby.calls, (std::vector<std::string>{"hide", "show"}));
    EXPECT_EQ(temp.read("VantorPoker.new"), NewProgram);
    EXPECT_EQ(temp.read("version.txt"), "1.3\r\n");

    // The next start finds the download and hands it over again.
    programs.failing.clear();
    lobby.calls.clear();
    load();
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::CountingToRestart);
    for (int i = 0; i < 5; ++i)
        window->timer2().tick();
    EXPECT_EQ(programs.started, std::vector<fs::path>{temp / "VantorUP"});
}

TEST_F(UpdateWindowTest, AddressesFollowTheServerSetting)
{
    window = std::make_unique<UpdateWindow>(folder, maker, programs, lobby, keys.publicKey,
                                            "https://maker.example:8443/");
    EXPECT_EQ(window->versionUrl(), "https://maker.example:8443/vpl/update/usa/Update-1.txt");
    EXPECT_EQ(window->programUrl(), "https://maker.example:8443/vpl/update/usa/download/VantorPoker");
    EXPECT_EQ(window->signatureUrl(), "https://maker.example:8443/vpl/update/usa/download/VantorPoker.sig");
    EXPECT_FALSE(window->closeRequested());
    EXPECT_EQ(window->model().caption, "Vantor AUTOMATIC UPDATE running");
    EXPECT_EQ(window->model()[UpdateWindow::StatusLabel].text, "Program Update in Progress");
    EXPECT_EQ(window->timer1().intervalMs(), 1000);
    EXPECT_EQ(window->timer2().intervalMs(), 1000);
}

TEST(FirstLineOf, TakesTheTextUpToTheFirstLineEnd)
{
    EXPECT_EQ(firstLineOf(test::update::bytesOf("1.3\r\nrest")), "1.3");
    EXPECT_EQ(firstLineOf(test::update::bytesOf("1.3\nrest")), "1.3");
    EXPECT_EQ(firstLineOf(test::update::bytesOf("1.3")), "1.3");
    EXPECT_EQ(firstLineOf(test::update::bytesOf("")), "");
    EXPECT_EQ(firstLineOf(test::update::bytesOf("\r\n1.3")), "");
}

} // namespace
} // namespace vantor
