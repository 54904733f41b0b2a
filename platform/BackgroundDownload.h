#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

// What a background download fetches, and how long it may wait.
struct DownloadRequest
{
    std::string url;
    // Where the body goes: this file, written as the bytes arrive; none (empty) keeps it in memory.
    std::filesystem::path file;
    // Continue the bytes already in the file (a download cut off at an earlier start) instead of
    // starting it anew.
    bool resume = false;
    // A body longer than this fails the download.
    std::uint64_t maxBytes = 64 * 1024;
    // Each connection attempt may take this long.
    std::chrono::milliseconds connectLimit{std::chrono::seconds(5)};
    // An attempt during which no byte arrives for this long is cut off (a hung or vanished
    // server); there is no limit on the whole download's time, so a slow line still gets through.
    std::chrono::seconds stallLimit{std::chrono::seconds(30)};
    // After a cut (a broken connection, a stall, a server error) the download goes on from where it
    // stopped, after a pause (1, 2, 4, then 8 seconds); it fails after this many attempts in a row
    // that brought no new byte.
    int attemptsWithoutProgress = 4;
};

enum class DownloadState
{
    Idle,    // nothing started
    Running, // under way (also while it waits to try again)
    Done,    // the whole body arrived
    Failed,  // given up; error says why
};

struct DownloadStatus
{
    DownloadState state = DownloadState::Idle;
    std::uint64_t received = 0;         // bytes of the body so far, those of earlier attempts too
    std::optional<std::uint64_t> total; // the whole body's size, once the server has said it
    int resumes = 0;                    // attempts that went on from a part already received
    std::string error;                  // why it failed, in words for the player
};

// One download at a time that runs beside the program's thread, so a slow or hung server never
// holds up a window: the window starts it and looks at its status on its own timer.
class BackgroundDownload
{
public:
    virtual ~BackgroundDownload() = default;
    // Starts the download, ending one under way first.
    virtual void start(const DownloadRequest& request) = 0;
    virtual DownloadStatus status() const = 0;
    // The body of a download kept in memory, once it is Done (moved out: a second call gives
    // nothing).
    virtual std::vector<unsigned char> takeBody() = 0;
    // Ends the download under way (its file keeps what arrived); the state becomes Failed.
    virtual void cancel() = 0;
};

} // namespace vantor
