#pragma once

#include "platform/BackgroundDownload.h"
#include "platform/Environment.h"
#include "platform/ProgramFolder.h"
#include "platform/Timer.h"
#include "platform/WindowModel.h"
#include "protocol/signing/SigningKeys.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

// Where the update window hands over: the lobby, which it hides while an update runs and shows
// again when the update failed.
class UpdateHandover
{
public:
    virtual ~UpdateHandover() = default;
    virtual void showLobby() = 0;
    virtual void hideLobby() = 0;
    // True while the player sits at a table: an update found then waits for the next start
    // instead of taking the table away (the check runs in the background, and a slow answer may
    // come after the player sat down).
    virtual bool atTable() const = 0;
};

// The update window `Form17` ("Vantor AUTOMATIC UPDATE running"), loaded when the player program
// starts straight into the lobby.
//
// The check never holds the lobby back: loading starts the download of the maker's published
// version file in the background (a short connect limit, a stall limit) and returns; the window
// stays hidden and looks at the download on its poll timer. Only a published version newer than
// the installed one (the first line of "version.txt", compared as versions:
// protocol/signing/VersionOrder.h) is taken; anything else (no answer, an empty file, no version
// number, one not starting with "1", the same or an older version) closes the window and changes
// nothing.
//
// A newer version hides the lobby and shows the window, which counts down five seconds and
// downloads the new program in the background into "VantorPoker.download", showing a progress bar
// and the size ("12.3 of 35.0 MB"). The download has no time limit, only a stall limit; a broken
// line is resumed where it stopped, and a download cut off at an earlier start of the same
// published version is continued. Then it fetches the signature and checks it: the download is
// taken only when it is signed by the publisher for exactly the advertised version, and that
// version is newer than the installed one. Only then do "VantorPoker.new", its signature and
// "update.txt" appear; "version.txt" is left to the update applier, which writes it once the new
// program is in place. The window counts down five more seconds and hands over to "VantorUP",
// ending the program.
//
// A failed download shows the reason, counts back to the lobby and leaves the program as it was
// (a verified part is kept for the next start). Without an update applier in the program folder,
// or when it cannot be started, the window says so and goes back to the lobby; this is told once
// per published version ("UpdateNotice.txt"), not at every start. A verified download whose
// applier never ran is handed over again at the next start without downloading it anew.
class UpdateWindow final : public WindowEvents
{
public:
    static constexpr const char* StatusLabel = "StatusLabel";
    static constexpr const char* ProgressBar = "ProgressBar";
    static constexpr const char* SizeLabel = "SizeLabel";
    static constexpr const char* ProgressList = "ProgressList";
    static constexpr int CountdownSeconds = 5;
    static constexpr int PollMs = 200;
    static constexpr std::uint32_t StatusColour = 0x000080;
    static constexpr std::uint32_t FailedColour = 0xC00000;
    // The largest program file taken (the publisher publishes at most this much).
    static constexpr std::uint64_t MaxProgramBytes = 512ull * 1024 * 1024;

    // How long the background downloads may wait.
    struct Limits
    {
        std::chrono::milliseconds connect{std::chrono::seconds(5)};
        std::chrono::seconds checkStall{std::chrono::seconds(15)};    // the version file
        std::chrono::seconds downloadStall{std::chrono::seconds(30)}; // the program and signature
    };

    enum class Stage
    {
        Idle,                // not loaded
        Checking,            // the published version file is on its way; the window is hidden
        Closed,              // nothing to do, or back in the lobby
        CountingToDownload,  // first timer
        Downloading,         // the program file, then its signature
        CountingToRestart,   // second timer, after a verified download
        CountingBackToLobby, // second timer, after a failed download or hand-over
        Ended,               // the update applier runs and the program ends
    };

    UpdateWindow(const ProgramFolder& folder, BackgroundDownload& download, ProgramControl& program,
                 UpdateHandover& handover, const signing::PublicKey& publicKey, std::string server);

    WindowModel& model() { return m_model; }
    const WindowModel& model() const { return m_model; }
    Timer& timer1() { return m_timer1; }
    Timer& timer2() { return m_timer2; }
    Timer& pollTimer() { return m_poll; }
    Stage stage() const { return m_stage; }
    int counter() const { return m_counter; }
    bool loaded() const { return m_stage != Stage::Idle; }
    // The published version of the last check ("" before one).
    const std::string& publishedVersion() const { return m_published; }

    // The maker's web server address, such as "http://127.0.0.1:18090", and the addresses below it.
    void setServer(std::string server) { m_server = std::move(server); }
    std::string versionUrl() const;
    std::string programUrl() const;
    std::string signatureUrl() const;

    void setPublicKey(const signing::PublicKey& publicKey) { m_publicKey = publicKey; }
    void setLimits(const Limits& limits) { m_limits = limits; }

    // Starts the check in the background and returns at once.
    void load();

    // The window cannot be closed while it works: it closes itself.
    bool closeRequested() override { return false; }

private:
    enum class Fetch
    {
        None,
        Version,
        Program,
        Signature,
    };

    void poll();
    void versionArrived(std::vector<unsigned char> file);
    void firstCountdown();
    void secondCountdown();
    void startDownload();
    void showProgress(const DownloadStatus& status);
    void signatureArrived(std::vector<unsigned char> signature);
    bool pendingUpdateReady() const;
    bool applierPresent() const;
    enum class Notice
    {
        None,
        ApplierMissing,   // told that the applier is missing
        ApplierNotStarted // told that the applier could not be started
    };
    Notice noticeGiven() const;
    void tellNoApplier(Notice notice, const std::string& why);
    void startRestartCountdown();
    void fail(const std::string& reason);
    void addLine(const std::string& line);
    void close();

    const ProgramFolder& m_folder;
    BackgroundDownload& m_download;
    ProgramControl& m_program;
    UpdateHandover& m_handover;
    signing::PublicKey m_publicKey;
    std::string m_server;
    Limits m_limits;
    WindowModel m_model;
    Timer m_timer1;
    Timer m_timer2;
    Timer m_poll;
    Stage m_stage = Stage::Idle;
    Fetch m_fetch = Fetch::None;
    int m_counter = 0;
    int m_resumesShown = 0;
    bool m_lobbyHidden = false;
    std::string m_local;
    std::string m_published;
    std::vector<unsigned char> m_publishedFile;
};

// The first line of a downloaded text, without its CR.
std::string firstLineOf(const std::vector<unsigned char>& bytes);

} // namespace vantor
