// The background download on libcurl against a real VantorMaker, behind a relay that paces or
// breaks the line, and against a server that never answers.
#include "platform/CurlBackgroundDownload.h"

#include "support/MakerServer.h"
#include "support/PacedProxy.h"
#include "support/TempFolder.h"
#include "support/UnusedAddress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace vantor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Waits (up to three minutes, checking often) until the download is no longer running.
DownloadStatus waitForEnd(const BackgroundDownload& download)
{
    const auto deadline = std::chrono::steady_clock::now() + 180s;
    DownloadStatus status = download.status();
    // Stops on any state other than Running or at the deadline, returning the last status read,
    // which can still be Running if three minutes pass.
    while (status.state == DownloadState::Running && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
        status = download.status();
    }
    return status;
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets its own MakerServer, temporary folder and CurlBackgroundDownload; SetUp publishes
// program under update/download of the maker's data folder, which is what the path
// /vpl/update/usa/download/VantorPoker serves.
class BackgroundDownloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 409600 bytes; the i / 4096 term shifts the 256-byte pattern of i * 31 in each 4096-byte
        // block, so a chunk written at a wrong offset usually breaks the comparison with program.
        for (std::size_t i = 0; i < 400 * 1024; ++i)
            program += static_cast<char>((i * 31 + i / 4096) % 256);
        const auto download = maker.dataFolder() / "update" / "download";
        fs::create_directories(download);
        std::ofstream(download / "VantorPoker", std::ios::binary) << program;
    }

    DownloadRequest request(const std::string& server) const
    {
        DownloadRequest request;
        request.url = server + "/vpl/update/usa/download/VantorPoker";
        request.file = folder / "VantorPoker.part";
        // The 1 MiB limit is above the 400 KiB file, so only the refusal rows below hit it; a
        // 5-second stall limit ends a dead connection well within waitForEnd's deadline.
        request.maxBytes = 1024 * 1024;
        request.stallLimit = 5s;
        return request;
    }

    test::MakerServer maker;
    test::TempFolder folder;
    std::string program;
    CurlBackgroundDownload download;
};

TEST_F(BackgroundDownloadTest, ASlowLineDeliversTheFileWhileTheStatusCountsTheBytes)
{
    // 400 KB at 200 KB/s: two seconds, seen from the program's side while it happens.
    test::PacedProxy line(maker.port(), 200 * 1024);
    download.start(request(line.address()));
    bool sawPart = false;
    DownloadStatus status = download.status();
    const auto deadline = std::chrono::steady_clock::now() + 180s;
    while (status.state == DownloadState::Running && std::chrono::steady_clock::now() < deadline) {
        // Counts only a status taken mid-transfer that already knows the total from the reply,
        // proving progress is published before the end.
        if (status.total == program.size() && status.received > 0 && status.received < program.size())
            sawPart = true;
        std::this_thread::sleep_for(20ms);
        status = download.status();
    }
    EXPECT_TRUE(sawPart) << "the status never showed a part of the known size";
    // On failure the download's own error text is printed.
    ASSERT_EQ(status.state, DownloadState::Done) << status.error;
    EXPECT_EQ(status.received, program.size());
    EXPECT_EQ(status.total, program.size());
    EXPECT_EQ(status.resumes, 0);
    EXPECT_TRUE(readFile(folder / "VantorPoker.part") == program);
}

TEST_F(BackgroundDownloadTest, ADownloadCutOffGoesOnWhereItStopped)
{
    test::PacedProxy line(maker.port(), 4 * 1024 * 1024);
    // The first connection is broken after 153600 bytes; the download must resume once, so the
    // relay sees exactly two requests.
    line.cutNextAfter(150 * 1024);
    download.start(request(line.address()));
    const DownloadStatus status = waitForEnd(download);
    ASSERT_EQ(status.state, DownloadState::Done) << status.error;
    EXPECT_TRUE(readFile(folder / "VantorPoker.part") == program);
    EXPECT_EQ(status.resumes, 1);
    const auto requests = line.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].find("Range:"), std::string::npos);
    // The second request asks for the rest only, of the same version of the file.
    EXPECT_NE(requests[1].find("Range: bytes="), std::string::npos) << requests[1];
    // A resumed request must not start again from byte 0.
    EXPECT_EQ(requests[1].find("Range: bytes=0-"), std::string::npos) << requests[1];
    // The resume carries the quoted ETag from the first reply, so a file published anew meanwhile
    // would come back whole instead of being spliced onto old bytes.
    EXPECT_NE(requests[1].find("If-Range: \""), std::string::npos) << requests[1];
}

TEST_F(BackgroundDownloadTest, APartKeptFromAnEarlierStartIsContinued)
{
    // 300000 of the 409600 bytes are already on disk, so with resume set only the remaining 109600
    // are fetched.
    std::ofstream(folder / "VantorPoker.part", std::ios::binary) << program.substr(0, 300000);
    test::PacedProxy line(maker.port(), 4 * 1024 * 1024);
    DownloadRequest resumed = request(line.address());
    resumed.resume = true;
    download.start(resumed);
    const DownloadStatus status = waitForEnd(download);
    ASSERT_EQ(status.state, DownloadState::Done) << status.error;
    EXPECT_TRUE(readFile(folder / "VantorPoker.part") == program);
    ASSERT_EQ(line.requests().size(), 1u);
    // The CRLF in the search pins the exact start, so a request for bytes=3000001- would not pass.
    EXPECT_NE(line.requests()[0].find("Range: bytes=300000-\r\n"), std::string::npos) << line.requests()[0];

    // Without resume the same file starts over.
    std::ofstream(folder / "VantorPoker.part", std::ios::binary) << "stale bytes";
    // The 11 stale bytes are not kept as a prefix: the result must equal program exactly.
    download.start(request(line.address()));
    ASSERT_EQ(waitForEnd(download).state, DownloadState::Done);
    EXPECT_TRUE(readFile(folder / "VantorPoker.part") == program);
}

TEST_F(BackgroundDownloadTest, APartKeptThatIsAlreadyTheWholeFileIsDone)
{
    // The part already holds all 409600 bytes, so the resumed request starts past the end.
    std::ofstream(folder / "VantorPoker.part", std::ios::binary) << program;
    test::PacedProxy line(maker.port(), 4 * 1024 * 1024);
    DownloadRequest resumed = request(line.address());
    resumed.resume = true;
    download.start(resumed);
    const DownloadStatus status = waitForEnd(download);
    ASSERT_EQ(status.state, DownloadState::Done) << status.error;
    EXPECT_EQ(status.received, program.size());
    EXPECT_EQ(status.total, program.size());
    EXPECT_TRUE(readFile(folder / "VantorPoker.part") == program);
    ASSERT_EQ(line.requests().size(), 1u)
        << "the server's 416 says the part is whole: nothing to fetch again";
}

TEST_F(BackgroundDownloadTest, AServerThatNeverAnswersIsGivenUpAfterTheStallLimit)
{
    test::SilentServer hung;
    DownloadRequest asked = request(hung.address());
    // With no file the body goes to memory, as in AShortFileComesIntoMemory.
    asked.file.clear();
    asked.stallLimit = 1s;
    // Each attempt ends after one second without data; two attempts without progress mean exactly
    // two accepted connections before the download fails.
    asked.attemptsWithoutProgress = 2;
    download.start(asked);
    // start() returns at once: the program's thread never waits for the server.
    EXPECT_EQ(download.status().state, DownloadState::Running);
    const DownloadStatus status = waitForEnd(download);
    EXPECT_EQ(status.state, DownloadState::Failed);
    EXPECT_EQ(status.error, "the server sent nothing for 1 second");
    EXPECT_EQ(hung.accepted(), 2u);
}

TEST_F(BackgroundDownloadTest, RefusalsAndLimitsEndTheDownloadWithTheirReason)
{
    const struct
    {
        std::string url;
        std::uint64_t maxBytes;
        std::string error;
    } rows[] = {
        {maker.url("/vpl/update/usa/download/Missing"), 1024 * 1024, "the server answered 404"},
        {maker.url("/vpl/update/usa/download/VantorPoker"), 1000, "the file is larger than 1000 bytes"},
        {test::unusedAddress() + "/vpl/update/usa/Update-1.txt", 1000, "the server cannot be reached"},
    };
    // The same download object takes each row in turn, so start() must accept a new request after
    // a failed one.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        DownloadRequest asked;
        asked.url = row.url;
        asked.maxBytes = row.maxBytes;
        // A single attempt makes each refusal or limit end the download at once instead of being
        // retried.
        asked.attemptsWithoutProgress = 1;
        download.start(asked);
        const DownloadStatus status = waitForEnd(download);
        EXPECT_EQ(status.state, DownloadState::Failed);
        EXPECT_EQ(status.error, row.error);
        // A failed download leaves no body to take.
        EXPECT_TRUE(download.takeBody().empty());
    }
}

TEST_F(BackgroundDownloadTest, AShortFileComesIntoMemory)
{
    // No file is set in the request, so the five bytes are kept in memory and handed over by
    // takeBody.
    std::ofstream(maker.dataFolder() / "update" / "Update-1.txt") << "1.3\r\n";
    DownloadRequest asked;
    asked.url = maker.url("/vpl/update/usa/Update-1.txt");
    download.start(asked);
    ASSERT_EQ(waitForEnd(download).state, DownloadState::Done);
    const auto body = download.takeBody();
    EXPECT_EQ(std::string(body.begin(), body.end()), "1.3\r\n");
    // takeBody hands the body over; a second call gets nothing.
    EXPECT_TRUE(download.takeBody().empty()) << "taken once";
}

} // namespace
} // namespace vantor
