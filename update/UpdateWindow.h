#pragma once

#include "platform/Environment.h"
#include "platform/HttpConnection.h"
#include "platform/ProgramFolder.h"
#include "platform/Timer.h"
#include "platform/WindowModel.h"
#include "protocol/signing/SigningKeys.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

// Where the update window hands over: the lobby, which it hides while an update runs and shows
// again when there is nothing to do or the update failed.
class UpdateHandover
{
public:
    virtual ~UpdateHandover() = default;
    virtual void showLobby() = 0;
    virtual void hideLobby() = 0;
};

// The update window `Form17` ("Vantor AUTOMATIC UPDATE running"), loaded when the player program
// starts straight into the lobby. Loading it compares the first line of "version.txt" with the
// first line of the maker's published version file: a first line that is empty or does not begin
// with "1" (an unreachable server gives an empty file) closes the window and changes nothing; an
// equal version shows the lobby and closes the window without showing it; another version hides
// the lobby and shows the window, which counts down five seconds, downloads the new program file
// and its signature, counts down five more and hands over to the update applier "VantorUP", ending
// the player program.
//
// A download is used only when it is not empty and its Ed25519 signature holds for the publisher's
// public key and for the published version; until then nothing in the program folder changes.
// Only then are "VantorPoker.new", its signature, "update.txt" and last "version.txt" written, each
// in one step, so a failed download is tried again at the next start. A failed download shows the
// reason, counts back to the lobby and leaves the program folder as it was. A verified download
// whose applier cannot be started stays, and so does one whose applier was ended before it swapped
// the program: when the version is current but a valid "VantorPoker.new" for it is still there,
// the window counts down to the restart again and hands it over.
//
// Requests go to the maker's web server address (a setting) through the window's own transfer
// connection, whose requests wait at most 20 seconds.
class UpdateWindow final : public WindowEvents
{
public:
    static constexpr const char* StatusLabel = "StatusLabel";
    static constexpr const char* ProgressList = "ProgressList";
    static constexpr std::chrono::seconds RequestTimeout{20};
    static constexpr int CountdownSeconds = 5;
    static constexpr std::uint32_t StatusColour = 0x000080;
    static constexpr std::uint32_t FailedColour = 0xC00000;

    enum class Stage
    {
        Idle,                // not loaded
        Closed,              // nothing to do, or back in the lobby
        CountingToDownload,  // first timer
        CountingToRestart,   // second timer, after a verified download
        CountingBackToLobby, // second timer, after a failed download or hand-over
        Ended,               // the update applier runs and the program ends
    };

    UpdateWindow(const ProgramFolder& folder, HttpConnection& connection, ProgramControl& program,
                 UpdateHandover& handover, const signing::PublicKey& publicKey, std::string server);

    WindowModel& model() { return m_model; }
    const WindowModel& model() const { return m_model; }
    Timer& timer1() { return m_timer1; }
    Timer& timer2() { return m_timer2; }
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

    // Runs the check.
    void load();

    // The window cannot be closed while it works: it closes itself.
    bool closeRequested() override { return false; }

private:
    void firstCountdown();
    void secondCountdown();
    void download();
    bool storeDownload(const std::vector<unsigned char>& program,
                       const std::vector<unsigned char>& signature);
    bool pendingUpdateReady() const;
    void startRestartCountdown();
    void fail(const std::string& reason);
    void addLine(const std::string& line);
    void close();

    const ProgramFolder& m_folder;
    HttpConnection& m_connection;
    ProgramControl& m_program;
    UpdateHandover& m_handover;
    signing::PublicKey m_publicKey;
    std::string m_server;
    WindowModel m_model;
    Timer m_timer1;
    Timer m_timer2;
    Stage m_stage = Stage::Idle;
    int m_counter = 0;
    std::string m_local;
    std::string m_published;
    std::vector<unsigned char> m_publishedFile;
};

// The first line of a downloaded text, without its CR.
std::string firstLineOf(const std::vector<unsigned char>& bytes);

} // namespace vantor
