/*
 * Tests the update window from the background version check through download, verification and
 * hand-over to the update applier, and also checks the helpers that read the version's first line
 * and format download progress. The fixture builds a temporary program folder holding version.txt,
 * update.txt and an executable applier, and drives a fake downloader, lobby and program starter.
 * Each test builds a window through load() and then moves it along by ticking its timers by hand.
 * The poll timer delivers the fake's answers, timer1 counts down to the download, and timer2
 * counts down to the restart or back to the lobby. Failure cases compare folder snapshots taken
 * before and after to show the folder is left unchanged.
 */
#include "update/UpdateWindow.h"
#include "FolderSnapshot.h"
#include "UpdateFakes.h"
#include "support/TempFolder.h"
#include "update/DownloadProgress.h"

#include <gtest/gtest.h>

#include <functional>

namespace vantor {
namespace {

namespace fs = std::filesystem;
using test::update::FakeDownload;
using test::update::RecordingLobby;
using test::update::RecordingPrograms;
using test::update::signatureFile;

// The script is 10 + 21 + 4000 + 1 = 4032 bytes long, which is just under 4 KB. The size text
// therefore cuts it to "3 KB", and a quarter of it is exactly 1008 bytes, which the progress
// checks below rely on.
const std::string NewProgram = "#!/bin/sh\necho VantorPoker 1.3\n" + std::string(4000, '#') + "\n";

class UpdateWindowTest : public ::testing::Test
{
protected:
    // Every test starts with 1.2 installed and recorded in update.txt. The applier is a script
    // made executable with owner_all, and the tests for a missing or failing applier change it
    // from this state.
    void SetUp() override
    {
        temp.write("version.txt", "1.2\r\n");
        temp.write("update.txt", "1.2\r\n");
        temp.write("VantorUP", "#!/bin/sh\n");
        fs::permissions(temp / "VantorUP", fs::perms::owner_all);
    }

    // Publishes version with NewProgram, signed by the publisher's key.
    void publish(const std::string& version = "1.3", const std::string& program = NewProgram)
    {
        // The signature covers both the version and the program bytes, so signing the same bytes
        // for a different version gives a signature that the window refuses.
        maker.publish(version + "\r\n", program, signatureFile(keys.secretKey, version, program));
    }

    // Loads a new window (as a start of the program does) and lets the check's answer arrive.
    UpdateWindow& load()
    {
        // A new window replaces any earlier one, as a fresh program start would. Its single poll
        // tick delivers the version check's answer, unless maker.hold keeps that answer pending.
        window = std::make_unique<UpdateWindow>(folder, maker, programs, lobby, keys.publicKey,
                                                FakeDownload::Address);
        window->load();
        window->pollTimer().tick();
        return *window;
    }

    // The five seconds to the download, and the program file's and the signature's answers.
    void countDownAndDownload()
    {
        // CountdownSeconds ticks of timer1 start the program download. The program file and its
        // signature are fetched one after the other, so each needs its own poll tick.
        for (int i = 0; i < UpdateWindow::CountdownSeconds; ++i)
            window->timer1().tick();
        window->pollTimer().tick(); // the program file
        window->pollTimer().tick(); // its signature
    }

    // lines() and status() look up the progress list and status label by index in the window's
    // model.
    const std::vector<std::string>& lines() { return window->model()[UpdateWindow::ProgressList].items; }
    std::string status() { return window->model()[UpdateWindow::StatusLabel].text; }

    // The members are built in the order they are declared, so temp must come before folder, which
    // is built from temp.path().
    test::TempFolder temp;
    ProgramFolder folder{temp.path()};
    // Each test gets a fresh key pair. The window is given the public key, and the published
    // signatures are made with the secret key.
    signing::KeyPair keys = signing::makeKeyPair();
    FakeDownload maker;
    RecordingPrograms programs;
    RecordingLobby lobby;
    // The window is held by pointer so that load() can replace it with a new one for each start.
    std::unique_ptr<UpdateWindow> window;
};

// The check runs beside the program: loading returns at once, with the lobby left as it is and
// the window hidden, however long the server takes.
TEST_F(UpdateWindowTest, TheCheckRunsInTheBackgroundAndLeavesTheLobbyAlone)
{
    publish("1.3");
    // With hold set, the fake leaves the version check unanswered, so ticking the poll timer
    // cannot finish it.
    maker.hold = true;
    window =
        std::make_unique<UpdateWindow>(folder, maker, programs, lobby, keys.publicKey, FakeDownload::Address);
    window->load();
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::Checking);
    EXPECT_FALSE(window->model().visible);
    EXPECT_TRUE(lobby.calls.empty());
    EXPECT_TRUE(window->pollTimer().enabled());
    EXPECT_EQ(window->pollTimer().intervalMs(), UpdateWindow::PollMs);
    // Loading sends exactly one request, the version check, and nothing is downloaded yet.
    ASSERT_EQ(maker.requests.size(), 1u);
    const DownloadRequest& check = maker.requests.front();
    EXPECT_EQ(check.url, FakeDownload::url(updatepaths::VersionFile));
    EXPECT_TRUE(check.file.empty()) << "the version file is kept in memory";
    EXPECT_EQ(check.connectLimit, std::chrono::seconds(5));
    EXPECT_EQ(check.attemptsWithoutProgress, 1);
    // Ten polls while the answer is still held change nothing: the window stays in the Checking
    // stage and the lobby is not touched.
    for (int i = 0; i < 10; ++i)
        window->pollTimer().tick();
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::Checking);
    EXPECT_TRUE(lobby.calls.empty());

    // The answer comes: a newer version.
    maker.finish();
    // Once the answer has arrived, one poll handles it. The poll timer then stops, and the lobby
    // is hidden because the update window takes over the screen.
    window->pollTimer().tick();
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::CountingToDownload);
    EXPECT_FALSE(window->pollTimer().enabled());
    EXPECT_EQ(lobby.calls, std::vector<std::string>{"hide"});
}

// Only a newer version is taken; versions compare as versions.
TEST_F(UpdateWindowTest, TheSameOrAnOlderVersionChangesNothing)
{
    // Each row's published version is not newer than the installed one. Versions compare by
    // number, so 1.2.0 and 1.02 count as equal to 1.2, and 1.9 counts as older than 1.10.
    const struct
    {
        const char* installed;
        const char* published;
    } rows[] = {{"1.2", "1.2"},  {"1.2", "1.1"},  {"1.2", "1.2.0"},
                {"1.2", "1.02"}, {"1.10", "1.9"}, {"1.1", "1.0"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.published) + " published, " + row.installed + " installed");
        temp.write("version.txt", std::string(row.installed) + "\r\n");
        // The fixture's recorders persist from row to row, so they are cleared here to keep each
        // row's checks about that row alone.
        maker.requests.clear();
        lobby.calls.clear();
        publish(row.published);
        const auto before = test::snapshotOf(temp.path());
        load();
        EXPECT_EQ(window->stage(), UpdateWindow::Stage::Closed);
        EXPECT_FALSE(window->model().visible);
        EXPECT_TRUE(lobby.calls.empty()) << "the lobby shown by the start-up window stays as it is";
        // Only the version file is fetched; no program or signature is requested.
        EXPECT_EQ(maker.urls(), std::vector<std::string>{FakeDownload::url(updatepaths::VersionFile)});
        EXPECT_EQ(test::snapshotOf(temp.path()), before) << test::describe(test::snapshotOf(temp.path()));
        EXPECT_TRUE(programs.started.empty());
    }
}

TEST_F(UpdateWindowTest, APublishedFileThatNamesNoVersionChangesNothing)
{
    // update.txt is set apart from version.txt, so if either file were rewritten the snapshot
    // comparison below would catch it.
    temp.write("update.txt", "1.1\r\n");
    const std::vector<std::string> publishedFiles{
        "\r\n1.3\r\n", // the first line empty
        "2.0\r\n",     // another first character
        " 1.3\r\n",    // a blank first
        "v1.3\r\n",
        "1.3 beta\r\n", // no version number: it cannot be ordered
        "<html><body>Not Found</body></html>",
        "1" + std::string(100, '3') + "\r\n", // too long to be a version
    };
    for (const std::string& published : publishedFiles) {
        SCOPED_TRACE(published);
        maker.files.clear();
        maker.requests.clear();
        lobby.calls.clear();
        // Only the version file is put on the server, and no program or signature is published.
        maker.files[FakeDownload::url(updatepaths::VersionFile)] = published;
        const auto before = test::snapshotOf(temp.path());
        load();
        EXPECT_EQ(test::snapshotOf(temp.path()), before) << test::describe(test::snapshotOf(temp.path()));
        EXPECT_FALSE(window->model().visible);
        EXPECT_EQ(window->stage(), UpdateWindow::Stage::Closed);
        EXPECT_TRUE(lobby.calls.empty());
        EXPECT_EQ(maker.requests.size(), 1u);
        EXPECT_TRUE(programs.started.empty());
    }
    // No answer at all (an unreachable server or a refusal).
    maker.files.clear();
    const auto before = test::snapshotOf(temp.path());
    load();
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::Closed);
    EXPECT_EQ(test::snapshotOf(temp.path()), before);
}

TEST_F(UpdateWindowTest, ANewerVersionIsDownloadedWithItsProgressShownVerifiedAndHandedOver)
{
    // With 1.9 installed and 1.10 published, the numeric comparison makes 1.10 the newer version,
    // where a text comparison would not.
    temp.write("version.txt", "1.9\r\n");
    publish("1.10");
    load();
    EXPECT_EQ(lobby.calls, std::vector<std::string>{"hide"});
    EXPECT_TRUE(window->model().visible);
    EXPECT_EQ(lines(), std::vector<std::string>{"1.10 Version VantorPoker will be loaded to your system"});
    EXPECT_TRUE(window->timer1().enabled());
    EXPECT_FALSE(window->model()[UpdateWindow::ProgressBar].visible);
    // The countdown shows 4 down to 1 on the first four ticks, and the fifth tick starts the
    // download.
    for (int left = 4; left >= 1; --left) {
        window->timer1().tick();
        EXPECT_EQ(status(), "Program download will start in: " + std::to_string(left));
        EXPECT_EQ(maker.requests.size(), 1u) << "no download before the fifth second";
    }

    // Holding the download keeps it open, so partial progress can be reported before it completes.
    maker.hold = true;
    window->timer1().tick();
    EXPECT_FALSE(window->timer1().enabled());
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::Downloading);
    ASSERT_EQ(maker.requests.size(), 2u);
    const DownloadRequest& download = maker.requests.back();
    EXPECT_EQ(download.url, FakeDownload::url(updatepaths::ProgramFile));
    // The program is downloaded under a temporary name and is not resumed, because no earlier part
    // of it exists.
    EXPECT_EQ(download.file, temp / "VantorPoker.download");
    EXPECT_FALSE(download.resume);
    EXPECT_EQ(download.stallLimit, std::chrono::seconds(30));
    EXPECT_EQ(download.maxBytes, UpdateWindow::MaxProgramBytes);
    EXPECT_EQ(status(), "Downloading VantorPoker 1.10");
    EXPECT_EQ(lines(), std::vector<std::string>{"VantorPoker.exe Update is being Uploaded Please Wait"});
    const Control& bar = window->model()[UpdateWindow::ProgressBar];
    const Control& size = window->model()[UpdateWindow::SizeLabel];
    EXPECT_TRUE(bar.visible);
    EXPECT_TRUE(size.visible);
    EXPECT_EQ(bar.value, 0);

    // The bytes arrive, the line breaks once, the rest arrives.
    maker.advance(NewProgram.size() / 4);
    window->pollTimer().tick();
    EXPECT_EQ(bar.value, 250);
    EXPECT_EQ(size.text, "0 of 3 KB");
    // After the line breaks, the download goes on. The note reports 0.0 MB, because the 1008 bytes
    // received at that point round down to nothing at one decimal place in MB.
    maker.breakOff();
    maker.advance(NewProgram.size() / 4);
    window->pollTimer().tick();
    // 2016 of 4032 bytes gives a bar value of 500.
    EXPECT_EQ(bar.value, 500);
    EXPECT_EQ(lines().back(), "The line broke off; the download goes on from 0.0 MB");
    EXPECT_FALSE(fs::exists(temp / "VantorPoker.new")) << "nothing is taken before it is verified";
    maker.finish();
    window->pollTimer().tick(); // the program file is there: the signature next
    // The bar is full once the program file is complete, and the next request is for the
    // signature.
    EXPECT_EQ(bar.value, ProgressScale);
    EXPECT_EQ(maker.urls().back(), FakeDownload::url(updatepaths::SignatureFile));
    maker.finish();
    window->pollTimer().tick();

    // Once the signature verifies, the window moves to the restart countdown.
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::CountingToRestart);
    EXPECT_TRUE(window->timer2().enabled());
    EXPECT_EQ(std::vector<std::string>(lines().end() - 4, lines().end()),
              (std::vector<std::string>{"VantorPoker.exe Update DONE", "", "ALL Updates DONE",
                                        "VantorPoker Program will now Restart"}));
    EXPECT_EQ(status(), "VantorPoker Program will now Restart");
    // The verified program and signature are kept under their .new names, and the temporary
    // download file is removed. update.txt records the version that was fetched, while version.txt
    // is left for the applier to change.
    EXPECT_EQ(temp.read("VantorPoker.new"), NewProgram);
    EXPECT_EQ(temp.read("VantorPoker.new.sig"), signatureFile(keys.secretKey, "1.10", NewProgram));
    EXPECT_FALSE(fs::exists(temp / "VantorPoker.download"));
    EXPECT_EQ(temp.read("update.txt"), "1.10\r\n");
    EXPECT_EQ(temp.read("version.txt"), "1.9\r\n") << "the installed version changes only with the program";

    // Four ticks count the restart down, and nothing is started before the fifth tick.
    for (int left = 4; left >= 1; --left) {
        window->timer2().tick();
        EXPECT_EQ(status(), "Program will Restart in " + std::to_string(left));
        EXPECT_TRUE(programs.started.empty());
    }
    window->timer2().tick();
    // The applier is started with no arguments, and the program asks to quit exactly once.
    EXPECT_EQ(programs.started, std::vector<fs::path>{temp / "VantorUP"});
    EXPECT_EQ(programs.arguments.front(), std::vector<std::string>{});
    EXPECT_EQ(programs.quits, 1);
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::Ended);
    EXPECT_FALSE(window->model().visible) << "a window left open would keep the program from ending";
    EXPECT_FALSE(window->timer2().enabled());
    EXPECT_EQ(lobby.calls, std::vector<std::string>{"hide"}) << "never back to the lobby after a download";
    EXPECT_EQ(temp.read("version.txt"), "1.9\r\n");
}

TEST_F(UpdateWindowTest, FileNamesResolveWhateverTheirCase)
{
    // The lowercase files are replaced by ones in other cases. This shows the window finds them by
    // name regardless of case, and writes to the files that already exist rather than creating
    // lowercase copies.
    fs::remove(temp / "version.txt");
    fs::remove(temp / "update.txt");
    fs::remove(temp / "VantorUP");
    temp.write("Version.TXT", "1.2\r\n");
    temp.write("UPDATE.txt", "1.2\r\n");
    temp.write("vantorup", "#!/bin/sh\n");
    fs::permissions(temp / "vantorup", fs::perms::owner_all);
    publish("1.3");
    load();
    countDownAndDownload();
    for (int i = 0; i < 5; ++i)
        window->timer2().tick();
    EXPECT_EQ(temp.read("Version.TXT"), "1.2\r\n");
    EXPECT_EQ(temp.read("UPDATE.txt"), "1.3\r\n");
    EXPECT_FALSE(fs::exists(temp / "version.txt"));
    EXPECT_FALSE(fs::exists(temp / "update.txt"));
    EXPECT_EQ(programs.started, std::vector<fs::path>{temp / "vantorup"});
}

// A download that is not exactly what the publisher signed as the published version leaves the
// program as it was and, after the countdown back, the lobby.
TEST_F(UpdateWindowTest, ABadDownloadChangesNothingAndReturnsToTheLobby)
{
    // A second key pair that the window does not hold, used to make a signature that is well
    // formed but from the wrong key.
    const signing::KeyPair stranger = signing::makeKeyPair();
    const std::string oldBuild = "#!/bin/sh\necho VantorPoker 1.1\n";
    struct Case
    {
        const char* name;
        std::function<void(FakeDownload&, const signing::SecretKey&)> publish;
        const char* reason;
    };
    // Each case publishes a bad program or signature and gives the reason line the window must
    // show for it.
    const std::vector<Case> cases{
        {"empty program",
         [](FakeDownload& m, const signing::SecretKey& k) {
             // The program is empty, and its signature is made over some other content.
             m.publish("1.3\r\n", "", signatureFile(k, "1.3", "x"));
         },
         "the download is empty"},
        {"unsigned", [](FakeDownload& m, const signing::SecretKey&) { m.publish("1.3\r\n", NewProgram, ""); },
         "the download has no valid signature file"},
        {"not a signature file",
         [](FakeDownload& m, const signing::SecretKey&) {
             m.publish("1.3\r\n", NewProgram, "<html>404</html>");
         },
         "the download has no valid signature file"},
        {"no signature file on the server",
         [](FakeDownload& m, const signing::SecretKey& k) {
             m.publish("1.3\r\n", NewProgram, signatureFile(k, "1.3", NewProgram));
             // The signature file is removed from the server, so the fake answers that request
             // with a failure.
             m.files.erase(FakeDownload::url(updatepaths::SignatureFile));
         },
         "the download has no valid signature file"},
        {"truncated",
         [](FakeDownload& m, const signing::SecretKey& k) {
             // The program is one byte shorter than the one the signature was made for.
             m.publish("1.3\r\n", NewProgram.substr(0, NewProgram.size() - 1),
                       signatureFile(k, "1.3", NewProgram));
         },
         "the download is not as long as the signed file"},
        {"tampered",
         [](FakeDownload& m, const signing::SecretKey& k) {
             std::string changed = NewProgram;
             // A single byte is changed while the signature still covers the original program.
             changed[20] = 'X';
             m.publish("1.3\r\n", changed, signatureFile(k, "1.3", NewProgram));
         },
         "the signature does not match the download"},
        {"signed by another key",
         [&stranger](FakeDownload& m, const signing::SecretKey&) {
             m.publish("1.3\r\n", NewProgram, signatureFile(stranger.secretKey, "1.3", NewProgram));
         },
         "the signature does not match the download"},
        {"an old signed build offered as the new version",
         [&oldBuild](FakeDownload& m, const signing::SecretKey& k) {
             // This is a genuine signature, but it was made for version 1.1. It is refused because
             // the version it names is not the one advertised.
             m.publish("1.3\r\n", oldBuild, signatureFile(k, "1.1", oldBuild));
         },
         "the download is signed for another version"},
        {"signed for a newer version than the one advertised",
         [](FakeDownload& m, const signing::SecretKey& k) {
             m.publish("1.3\r\n", NewProgram, signatureFile(k, "1.4", NewProgram));
         },
         "the download is signed for another version"},
        {"unreachable after the check",
         [](FakeDownload& m, const signing::SecretKey&) {
             // Only the version file stays on the server, so the program download gets a 404
             // answer.
             m.files.clear();
             m.files[FakeDownload::url(updatepaths::VersionFile)] = "1.3\r\n";
         },
         "the download stopped: the server answered 404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        maker.files.clear();
        lobby.calls.clear();
        c.publish(maker, keys.secretKey);
        // update.txt is written before the snapshot so that every case starts from the same
        // update.txt.
        temp.write("update.txt", "1.3\r\n");
        const auto before = test::snapshotOf(temp.path());
        load();
        countDownAndDownload();
        // Every failure leads to the countdown back to the lobby, never to a restart.
        EXPECT_EQ(window->stage(), UpdateWindow::Stage::CountingBackToLobby);
        EXPECT_EQ(status(), "Program update failed");
        EXPECT_EQ(std::vector<std::string>(lines().end() - 3, lines().end()),
                  (std::vector<std::string>{"VantorPoker.exe Update FAILED", std::string("  ") + c.reason,
                                            "The current VantorPoker Version stays"}));
        // The lobby stays hidden through four ticks, and the fifth tick shows it again and closes
        // the window.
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
        // Nothing is left of a download that does not verify: the next start fetches it anew.
        EXPECT_EQ(test::snapshotOf(temp.path()), before) << test::describe(test::snapshotOf(temp.path()));
    }
}

// A download that stops (a stall, a server gone) keeps what arrived; the next start of the same
// published version goes on from there, and one of another version starts anew.
TEST_F(UpdateWindowTest, AStoppedDownloadIsContinuedAtTheNextStart)
{
    publish("1.3");
    load();
    // Hold is set after load() has returned, so the version check has already been answered and
    // only the program download is held.
    maker.hold = true;
    for (int i = 0; i < UpdateWindow::CountdownSeconds; ++i)
        window->timer1().tick();
    // 1000 bytes arrive and then the download stops. The window keeps those bytes under the
    // temporary download name.
    maker.advance(1000);
    maker.stop("the server sent nothing for 30 seconds");
    window->pollTimer().tick();
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::CountingBackToLobby);
    EXPECT_EQ(lines().at(lines().size() - 2),
              "  the download stopped: the server sent nothing for 30 seconds");
    EXPECT_EQ(temp.read("VantorPoker.download"), NewProgram.substr(0, 1000));
    EXPECT_EQ(temp.read("version.txt"), "1.2\r\n");

    // The next start: the same version goes on from the part kept.
    maker.hold = false;
    load();
    for (int i = 0; i < UpdateWindow::CountdownSeconds; ++i)
        window->timer1().tick();
    EXPECT_TRUE(maker.requests.back().resume);
    EXPECT_EQ(lines().at(1), "The download goes on from 0.0 MB received before");
    // Two polls complete the program file and then its signature.
    window->pollTimer().tick();
    window->pollTimer().tick();
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::CountingToRestart);
    EXPECT_EQ(temp.read("VantorPoker.new"), NewProgram);

    // A part of 1.3 when 1.4 is published is dropped.
    fs::remove(temp / "VantorPoker.new");
    fs::remove(temp / "VantorPoker.new.sig");
    // A part of the 1.3 program is planted here, while 1.4 is about to be published.
    temp.write("VantorPoker.download", NewProgram.substr(0, 1000));
    const std::string newer = "#!/bin/sh\necho VantorPoker 1.4\n";
    publish("1.4", newer);
    load();
    countDownAndDownload();
    // The program request is second to last, since the signature request follows it. It is not
    // resumed because the kept part belongs to another version.
    EXPECT_FALSE(maker.requests.at(maker.requests.size() - 2).resume);
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::CountingToRestart);
    EXPECT_EQ(temp.read("VantorPoker.new"), newer);
}

TEST_F(UpdateWindowTest, AStoreThatFailsHalfWayTakesNothing)
{
    publish("1.3");
    // The signature's temporary name is taken by a folder, so the verified download cannot be kept.
    fs::create_directory(temp / "VantorPoker.new.sig.part");
    load();
    countDownAndDownload();
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::CountingBackToLobby);
    EXPECT_EQ(lines().at(lines().size() - 2), "  the download could not be written to the program folder");
    EXPECT_FALSE(fs::exists(temp / "VantorPoker.new"));
    EXPECT_FALSE(fs::exists(temp / "VantorPoker.new.sig"));
    EXPECT_EQ(temp.read("version.txt"), "1.2\r\n");
}

TEST_F(UpdateWindowTest, AVerifiedDownloadWhoseApplierNeverRanIsHandedOverAgain)
{
    // This is a verified download of the published version that was left behind by a start whose
    // applier never ran.
    temp.write("VantorPoker.new", NewProgram);
    temp.write("VantorPoker.new.sig", signatureFile(keys.secretKey, "1.3", NewProgram));
    publish("1.3");
    load();
    EXPECT_EQ(lobby.calls, std::vector<std::string>{"hide"});
    EXPECT_TRUE(window->model().visible);
    // The window goes straight to the restart countdown, and the version check is the only request
    // made.
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::CountingToRestart);
    EXPECT_EQ(maker.requests.size(), 1u) << "nothing is downloaded again";
    // Five ticks run the whole restart countdown, so the applier is started on the last of them.
    for (int i = 0; i < 5; ++i)
        window->timer2().tick();
    EXPECT_EQ(programs.started, std::vector<fs::path>{temp / "VantorUP"});
    EXPECT_EQ(programs.quits, 1);
}

TEST_F(UpdateWindowTest, ALeftoverDownloadOfAnotherVersionIsNotHandedOver)
{
    temp.write("VantorPoker.new", NewProgram);
    // The leftover files are signed for 1.2, not for the published 1.3, so they are not handed
    // over. The program is downloaded again and the signature file is replaced.
    temp.write("VantorPoker.new.sig", signatureFile(keys.secretKey, "1.2", NewProgram));
    publish("1.3");
    load();
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::CountingToDownload);
    countDownAndDownload();
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::CountingToRestart);
    EXPECT_EQ(temp.read("VantorPoker.new.sig"), signatureFile(keys.secretKey, "1.3", NewProgram));
}

// Without the update applier nothing can be installed: the player is told once, nothing is
// downloaded, and later starts stay quiet until the applier is back.
TEST_F(UpdateWindowTest, AMissingApplierIsToldOnceAndNothingIsDownloaded)
{
    fs::remove(temp / "VantorUP");
    publish("1.3");
    load();
    EXPECT_TRUE(window->model().visible);
    // The lobby is not hidden, because this notice is shown over it.
    EXPECT_TRUE(lobby.calls.empty()) << "the window shows over the lobby";
    EXPECT_EQ(status(), "Program update not possible");
    EXPECT_EQ(lines(), (std::vector<std::string>{"VantorPoker 1.3 cannot be installed:",
                                                 "  VantorUP, the update applier, is missing.",
                                                 "Install VantorPoker again with VantorSetup to update it.",
                                                 "The current VantorPoker Version stays"}));
    EXPECT_EQ(maker.requests.size(), 1u);
    // The notice closes after five ticks of timer2 without showing or hiding the lobby.
    for (int i = 0; i < 5; ++i)
        window->timer2().tick();
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::Closed);
    EXPECT_FALSE(window->model().visible);
    EXPECT_TRUE(lobby.calls.empty());
    EXPECT_EQ(temp.read("version.txt"), "1.2\r\n");

    // The next starts say nothing more and change nothing.
    for (int start = 0; start < 3; ++start) {
        const auto before = test::snapshotOf(temp.path());
        load();
        EXPECT_EQ(window->stage(), UpdateWindow::Stage::Closed);
        EXPECT_FALSE(window->model().visible);
        EXPECT_EQ(test::snapshotOf(temp.path()), before);
    }
    EXPECT_TRUE(lobby.calls.empty());
    // One request from the first start and three from the later starts: each start fetches only
    // the version file.
    EXPECT_EQ(maker.requests.size(), 4u) << "only the version file, once per start";

    // Installed again: the update goes ahead.
    temp.write("VantorUP", "#!/bin/sh\n");
    fs::permissions(temp / "VantorUP", fs::perms::owner_all);
    load();
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::CountingToDownload);
}

TEST_F(UpdateWindowTest, AnApplierThatCannotStartIsToldOnceAndTheVerifiedDownloadStays)
{
    publish("1.3");
    // Starting the applier file is made to fail.
    programs.failing.push_back(temp / "VantorUP");
    load();
    countDownAndDownload();
    // The failure shows up on the fifth restart tick. The window then starts a new countdown back
    // to the lobby instead of quitting.
    for (int i = 0; i < 5; ++i)
        window->timer2().tick();
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::CountingBackToLobby);
    EXPECT_EQ(lines().at(1), "  VantorUP, the update applier, could not be started.");
    EXPECT_EQ(programs.quits, 0);
    for (int i = 0; i < 5; ++i)
        window->timer2().tick();
    EXPECT_EQ(lobby.calls, (std::vector<std::string>{"hide", "show"}));
    // The verified download is kept, and the installed version is left as it was.
    EXPECT_EQ(temp.read("VantorPoker.new"), NewProgram);
    EXPECT_EQ(temp.read("version.txt"), "1.2\r\n");

    // The next start does not repeat it.
    lobby.calls.clear();
    load();
    // The same version is not offered again after its applier failed.
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::Closed);
    EXPECT_FALSE(window->model().visible);
    EXPECT_TRUE(lobby.calls.empty());

    // A newer version is tried again.
    programs.failing.clear();
    // A newer published version is tried again once the applier can start.
    publish("1.4");
    load();
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::CountingToDownload);
}

TEST_F(UpdateWindowTest, AnUpdateFoundWhileThePlayerSitsAtATableWaitsForTheNextStart)
{
    publish("1.3");
    // While the player is seated at a table, a newer version found by the check is left untouched,
    // and the window closes without changing anything.
    lobby.seated = true;
    const auto before = test::snapshotOf(temp.path());
    load();
    EXPECT_EQ(window->stage(), UpdateWindow::Stage::Closed);
    EXPECT_FALSE(window->model().visible);
    EXPECT_TRUE(lobby.calls.empty());
    EXPECT_EQ(test::snapshotOf(temp.path()), before);
}

TEST_F(UpdateWindowTest, AddressesFollowTheServerSetting)
{
    // The addresses are built by joining the configured server address, including its port and
    // trailing slash, with fixed paths for the version, program and signature files.
    window = std::make_unique<UpdateWindow>(folder, maker, programs, lobby, keys.publicKey,
                                            "https://maker.example:8443/");
    EXPECT_EQ(window->versionUrl(), "https://maker.example:8443/vpl/update/usa/Update-1.txt");
    EXPECT_EQ(window->programUrl(), "https://maker.example:8443/vpl/update/usa/download/VantorPoker");
    EXPECT_EQ(window->signatureUrl(), "https://maker.example:8443/vpl/update/usa/download/VantorPoker.sig");
    // These values describe the window as it is built, before load() is called.
    EXPECT_FALSE(window->closeRequested());
    EXPECT_EQ(window->model().caption, "Vantor AUTOMATIC UPDATE running");
    EXPECT_EQ(window->model()[UpdateWindow::StatusLabel].text, "Program Update in Progress");
    EXPECT_EQ(window->timer1().intervalMs(), 1000);
    EXPECT_EQ(window->timer2().intervalMs(), 1000);
}

TEST(FirstLineOf, TakesTheTextUpToTheFirstLineEnd)
{
    // Both CRLF and LF end the first line, text with no line end is returned whole, and a leading
    // line end gives an empty string.
    EXPECT_EQ(firstLineOf(test::update::bytesOf("1.3\r\nrest")), "1.3");
    EXPECT_EQ(firstLineOf(test::update::bytesOf("1.3\nrest")), "1.3");
    EXPECT_EQ(firstLineOf(test::update::bytesOf("1.3")), "1.3");
    EXPECT_EQ(firstLineOf(test::update::bytesOf("")), "");
    EXPECT_EQ(firstLineOf(test::update::bytesOf("\r\n1.3")), "");
}

TEST(DownloadProgress, SizesInTheUnitOfTheWhole)
{
    // Each row gives the received bytes and the known whole, if any, with the expected text and a
    // bar value out of 1000. Sizes use MB when the whole is at least one MB and KB below that, and
    // both the text and the bar value are cut rather than rounded.
    const struct
    {
        std::uint64_t received;
        std::optional<std::uint64_t> total;
        const char* text;
        int value;
    } rows[] = {
        {12'900'000, 36'700'160, "12.3 of 35.0 MB", 351},
        {0, 36'700'160, "0.0 of 35.0 MB", 0},
        {36'700'159, 36'700'160, "34.9 of 35.0 MB", 999}, // cut, never rounded up to the whole
        {36'700'160, 36'700'160, "35.0 of 35.0 MB", 1000},
        {1024 * 1024, 1024 * 1024, "1.0 of 1.0 MB", 1000},
        {500 * 1024, 640 * 1024, "500 of 640 KB", 781},
        {1023, 4000, "0 of 3 KB", 255},
        {3'250'000, std::nullopt, "3.0 MB", 0}, // the whole not known yet
        {0, 0, "0 of 0 KB", 0},
    };
    for (const auto& row : rows) {
        // For example, 12,900,000 of 36,700,160 bytes is 12.30 of 35.0 MB. The bar value is 351.5,
        // which is cut to 351. Likewise 1023 of 4000 bytes gives 255.75, cut to 255, and "3 KB"
        // for the whole. With no whole known, the text shows only the received amount and the bar
        // value is 0. A whole of 0 also gives a bar value of 0.
        EXPECT_EQ(downloadSizeText(row.received, row.total), row.text) << row.received;
        EXPECT_EQ(progressValue(row.received, row.total), row.value) << row.received;
    }
}

} // namespace
} // namespace vantor
