/*
 * Runs the player program's update window as a chain of stages driven by three timers. load()
 * fetches the published version file; poll() watches the fetch that m_fetch names and hands each
 * finished body on; versionArrived() decides whether an update applies, and the first countdown
 * leads to the program download and then its signature. A verified download is renamed to the name
 * the applier reads, and the second countdown starts the applier and quits; each failure instead
 * shows its reason and counts back to the lobby. UpdateNotice.txt records, per published version,
 * that a missing or unstartable applier was already reported, so that report is shown once.
 */
#include "update/UpdateWindow.h"

#include "platform/AtomicFile.h"
#include "platform/TextFile.h"
#include "protocol/signing/UpdatePaths.h"
#include "protocol/signing/UpdateSignature.h"
#include "protocol/signing/VersionOrder.h"
#include "update/DownloadProgress.h"
#include "update/UpdateFiles.h"

#include <filesystem>
#include <string_view>
#include <unistd.h>

namespace vantor {

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t MaxVersionFileBytes = 4096;
constexpr std::uint64_t MaxSignatureBytes = 64 * 1024;
constexpr const char* NoticeMissing = "missing";
constexpr const char* NoticeNotStarted = "not started";

std::string_view asText(const std::vector<unsigned char>& bytes)
{
    // A view over the vector's bytes, valid only while the vector lives.
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string joined(std::string base, std::string_view path)
{
    // Trailing slashes are dropped so that a server given with or without a closing slash joins to
    // the same text.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + std::string(path);
}

bool isFile(const fs::path& path)
{
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

} // namespace

std::string firstLineOf(const std::vector<unsigned char>& bytes)
{
    const std::string_view text = asText(bytes);
    // Takes the text up to the first newline, or all of it when there is none (find gives npos,
    // and substr then takes the rest); a closing carriage return is cut, so "1.2\r\n" gives "1.2".
    std::string line(text.substr(0, text.find('\n')));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

UpdateWindow::UpdateWindow(const ProgramFolder& folder, BackgroundDownload& download, ProgramControl& program,
                           UpdateHandover& handover, const signing::PublicKey& publicKey, std::string server)
    : m_folder(folder), m_download(download), m_program(program), m_handover(handover),
      m_publicKey(publicKey), m_server(std::move(server)),
      m_model("Form17", "Vantor AUTOMATIC UPDATE running", {0, 0, 6480, 4320}),
      m_timer1("Timer1", 1000, [this] { firstCountdown(); }),
      m_timer2("Timer2", 1000, [this] { secondCountdown(); }), m_poll("Timer3", PollMs, [this] { poll(); })
{
    m_model.events = this;
    m_model.centred = true;
    m_model.topmost = true;
    auto& status =
        m_model.add(StatusLabel, ControlKind::Label, {240, 180, 6000, 420}, "Program Update in Progress");
    status.fontPoints = 11;
    status.bold = true;
    status.foreColor = StatusColour;
    auto& bar = m_model.add(ProgressBar, ControlKind::ProgressBar, {240, 720, 6000, 330});
    bar.maximum = ProgressScale;
    bar.visible = false;
    auto& size = m_model.add(SizeLabel, ControlKind::Label, {240, 1110, 6000, 300});
    size.foreColor = StatusColour;
    size.visible = false;
    auto& list = m_model.add(ProgressList, ControlKind::ListBox, {240, 1500, 6000, 2520});
    // -1 selects no row.
    list.value = -1;
    m_model.addTimer(m_timer1);
    m_model.addTimer(m_timer2);
    m_model.addTimer(m_poll);
}

std::string UpdateWindow::versionUrl() const
{
    return joined(m_server, updatepaths::VersionFile);
}

std::string UpdateWindow::programUrl() const
{
    return joined(m_server, updatepaths::ProgramFile);
}

std::string UpdateWindow::signatureUrl() const
{
    return joined(m_server, updatepaths::SignatureFile);
}

void UpdateWindow::addLine(const std::string& line)
{
    m_model[ProgressList].items.push_back(line);
    m_model.touch();
}

void UpdateWindow::close()
{
    m_timer1.setEnabled(false);
    m_timer2.setEnabled(false);
    m_poll.setEnabled(false);
    // With Fetch::None a later poll tick only turns itself off.
    m_fetch = Fetch::None;
    m_model.visible = false;
    m_stage = Stage::Closed;
    m_model.touch();
}

void UpdateWindow::load()
{
    m_model.centred = true;
    m_model[StatusLabel].text = "Program Update in Progress";
    m_model[StatusLabel].foreColor = StatusColour;
    m_model[ProgressBar].visible = false;
    m_model[ProgressBar].value = 0;
    m_model[SizeLabel].visible = false;
    m_model[SizeLabel].text.clear();
    // The poll timer is left alone here because it is enabled below for the version fetch.
    m_timer1.setEnabled(false);
    m_timer2.setEnabled(false);
    m_model[ProgressList].items.clear();
    m_model[ProgressList].value = -1;
    // Hidden until versionArrived() finds something to show, so a program that is up to date never
    // shows the window.
    m_model.visible = false;
    m_lobbyHidden = false;
    m_published.clear();
    m_publishedFile.clear();

    m_local = textfile::readFirstLine(m_folder.resolve(updatefiles::VersionFile));
    DownloadRequest request;
    request.url = versionUrl();
    request.maxBytes = MaxVersionFileBytes;
    request.connectLimit = m_limits.connect;
    request.stallLimit = m_limits.checkStall;
    // Once per start: a check that gets no answer is simply tried again at the next start.
    request.attemptsWithoutProgress = 1;
    m_stage = Stage::Checking;
    m_fetch = Fetch::Version;
    m_download.start(request);
    m_poll.setEnabled(true);
    m_model.touch();
}

void UpdateWindow::poll()
{
    const DownloadStatus status = m_download.status();
    switch (m_fetch) {
    case Fetch::None:
        m_poll.setEnabled(false);
        return;
    case Fetch::Version:
        // Still running: the next poll looks again after PollMs.
        if (status.state == DownloadState::Running) return;
        m_poll.setEnabled(false);
        m_fetch = Fetch::None;
        // An unreachable server or a refusal: nothing to do, and nothing written.
        if (status.state != DownloadState::Done) {
            close();
            return;
        }
        versionArrived(m_download.takeBody());
        return;
    case Fetch::Program:
        // Shown on every poll, the last one too, so the bar reaches its final value before the
        // outcome is handled.
        showProgress(status);
        if (status.state == DownloadState::Running) return;
        if (status.state != DownloadState::Done) {
            m_poll.setEnabled(false);
            m_fetch = Fetch::None;
            // What arrived is kept for the next start; a download that brought nothing leaves nothing.
            const fs::path part = m_folder.resolve(updatefiles::Download);
            std::error_code error;
            if (isFile(part) && fs::file_size(part, error) == 0 && !error) fs::remove(part, error);
            fail("the download stopped: " + status.error);
            return;
        }
        {
            // The program is complete in the download file; its signature is fetched next into
            // memory, under the download stall limit.
            DownloadRequest request;
            request.url = signatureUrl();
            request.maxBytes = MaxSignatureBytes;
            request.connectLimit = m_limits.connect;
            request.stallLimit = m_limits.downloadStall;
            // Set before start() so the next poll handles the signature's status, not the finished
            // program's.
            m_fetch = Fetch::Signature;
            m_download.start(request);
        }
        return;
    case Fetch::Signature:
        if (status.state == DownloadState::Running) return;
        m_poll.setEnabled(false);
        m_fetch = Fetch::None;
        // A signature that cannot be fetched is checked as none.
        signatureArrived(status.state == DownloadState::Done ? m_download.takeBody()
                                                             : std::vector<unsigned char>());
        return;
    }
}

void UpdateWindow::versionArrived(std::vector<unsigned char> file)
{
    // Kept whole because startDownload() writes it to update.txt to tag a part file with its
    // version.
    m_publishedFile = std::move(file);
    m_published = firstLineOf(m_publishedFile);
    // A file that names no version of this program, or no newer one: nothing to do.
    if (!signing::isPublishedVersion(m_published) || !signing::isNewerVersion(m_published, m_local)) {
        // The line goes into the list, but close() below keeps the window hidden.
        if (!m_published.empty() && m_published == m_local)
            addLine(m_published + " is the Current VantorPoker Version");
        close();
        return;
    }
    // While the player sits at a table no update is offered; the check runs again at the next
    // start.
    if (m_handover.atTable()) {
        close();
        return;
    }
    // Read before the applier check so each kind of report is given once per published version; a
    // newer published version, or the other reason, is reported again.
    const Notice notice = noticeGiven();
    if (!applierPresent()) {
        if (notice == Notice::ApplierMissing) {
            close();
            return;
        }
        tellNoApplier(Notice::ApplierMissing, "VantorUP, the update applier, is missing.");
        return;
    }
    // An applier that already failed to start for this version is not tried again, even though it
    // is present now.
    if (notice == Notice::ApplierNotStarted) {
        close();
        return;
    }

    // m_lobbyHidden lets the counting back to the lobby show it again only when this window hid
    // it.
    m_handover.hideLobby();
    m_lobbyHidden = true;
    m_model.visible = true;
    // A pending download goes straight to the restart countdown without being fetched again.
    if (pendingUpdateReady()) {
        // Downloaded and verified at an earlier start, but the applier never swapped it in.
        addLine("VantorPoker.exe Update DONE");
        addLine("");
        addLine("ALL Updates DONE");
        startRestartCountdown();
        return;
    }
    addLine(m_published + " Version VantorPoker will be loaded to your system");
    // Timer 1 counts CountdownSeconds ticks before the download starts.
    m_counter = 0;
    m_stage = Stage::CountingToDownload;
    m_timer1.setEnabled(true);
    m_model.touch();
}

void UpdateWindow::firstCountdown()
{
    ++m_counter;
    // On the last tick the list is cleared and the download begins; each earlier tick shows
    // CountdownSeconds minus the ticks so far.
    if (m_counter == CountdownSeconds) {
        m_model[ProgressList].items.clear();
        m_model[ProgressList].value = -1;
        m_timer1.setEnabled(false);
        startDownload();
    } else {
        m_model[StatusLabel].text =
            "Program download will start in: " + std::to_string(CountdownSeconds - m_counter);
    }
    m_model.touch();
}

void UpdateWindow::startDownload()
{
    const fs::path part = m_folder.resolve(updatefiles::Download);
    const fs::path published = m_folder.resolve(updatefiles::PublishedFile);
    // If either name cannot be resolved nothing could be written, so nothing is fetched.
    if (part.empty() || published.empty()) {
        fail("the download could not be written to the program folder");
        return;
    }
    // A part of this published version, cut off at an earlier start, is continued; a part of
    // another version is dropped.
    std::error_code error;
    // A failed size query counts as no part, and so does an empty one; resuming also needs
    // update.txt to name the version now published.
    const bool resume = isFile(part) && fs::file_size(part, error) > 0 && !error &&
                        textfile::readFirstLine(published) == m_published;
    if (!resume) fs::remove(part, error);
    // "update.txt" names the version the part belongs to.
    if (!atomicfile::replace(published, m_publishedFile, 0644)) {
        fail("the download could not be written to the program folder");
        return;
    }

    addLine("VantorPoker.exe Update is being Uploaded Please Wait");
    m_model[StatusLabel].text = "Downloading VantorPoker " + m_published;
    m_model[ProgressBar].value = 0;
    m_model[ProgressBar].visible = true;
    m_model[SizeLabel].visible = true;
    m_resumesShown = 0;
    if (resume) {
        const std::uint64_t kept = fs::file_size(part, error);
        m_model[SizeLabel].text = downloadSizeText(kept, std::nullopt);
        addLine("The download goes on from " + downloadSizeText(kept, std::nullopt) + " received before");
        // Counts the resume already reported, so a status.resumes of 1 does not add the same line
        // a second time.
        m_resumesShown = 1;
    } else {
        m_model[SizeLabel].text = downloadSizeText(0, std::nullopt);
    }

    DownloadRequest request;
    request.url = programUrl();
    // The body goes to the part file rather than memory; resume asks to continue the part already
    // there.
    request.file = part;
    request.resume = resume;
    request.maxBytes = MaxProgramBytes;
    request.connectLimit = m_limits.connect;
    request.stallLimit = m_limits.downloadStall;
    m_stage = Stage::Downloading;
    m_fetch = Fetch::Program;
    m_download.start(request);
    m_poll.setEnabled(true);
    m_model.touch();
}

void UpdateWindow::showProgress(const DownloadStatus& status)
{
    Control& bar = m_model[ProgressBar];
    Control& size = m_model[SizeLabel];
    const int value = progressValue(status.received, status.total);
    const std::string text = downloadSizeText(status.received, status.total);
    // Each rise of the resume count adds one list line with the bytes held so far.
    if (status.resumes > m_resumesShown) {
        m_resumesShown = status.resumes;
        addLine("The line broke off; the download goes on from " +
                downloadSizeText(status.received, std::nullopt));
    }
    // Unchanged figures skip touch(), so polls that bring nothing new do not mark the window
    // changed.
    if (bar.value == value && size.text == text) return;
    bar.value = value;
    size.text = text;
    m_model.touch();
}

void UpdateWindow::signatureArrived(std::vector<unsigned char> signature)
{
    const fs::path part = m_folder.resolve(updatefiles::Download);
    const fs::path newProgram = m_folder.resolve(updatefiles::NewProgram);
    const fs::path newSignature = m_folder.resolve(updatefiles::NewSignature);
    // An unreadable part is checked as empty bytes and so cannot pass.
    const auto program = atomicfile::readAll(part, MaxProgramBytes);
    const signing::UpdateCheck check =
        signing::verifyOffer(m_publicKey, m_published, m_local,
                             program ? *program : std::vector<unsigned char>(), asText(signature));
    std::error_code error;
    if (check != signing::UpdateCheck::Valid) {
        // Not the file the publisher signed as this version: the next start downloads it anew.
        fs::remove(part, error);
        fail(signing::describe(check));
        return;
    }
    // The signature goes in first: ProgramSwap's Verify needs both files, and a .new without its
    // .sig only makes it start the old program.
    if (newProgram.empty() || newSignature.empty() || !atomicfile::replace(newSignature, signature, 0644)) {
        fail("the download could not be written to the program folder");
        return;
    }
    // The rename hands the verified part over under the name the applier reads; if it fails, the
    // signature just written is removed again so none is left without its program.
    fs::rename(part, newProgram, error);
    if (error) {
        fs::remove(newSignature, error);
        fail("the download could not be written to the program folder");
        return;
    }
    // Flushes the folder so the new names are on disk before the applier is started.
    atomicfile::syncFolder(newProgram.parent_path());
    addLine("VantorPoker.exe Update DONE");
    addLine("");
    addLine("ALL Updates DONE");
    startRestartCountdown();
}

bool UpdateWindow::pendingUpdateReady() const
{
    const auto program = atomicfile::readAll(m_folder.resolve(updatefiles::NewProgram), MaxProgramBytes);
    const auto signature =
        atomicfile::readAll(m_folder.resolve(updatefiles::NewSignature), MaxSignatureBytes);
    // Both files must be readable and pass the same check as a fresh download, against the version
    // now published.
    if (!program || !signature) return false;
    return signing::verifyOffer(m_publicKey, m_published, m_local, *program, asText(*signature)) ==
           signing::UpdateCheck::Valid;
}

bool UpdateWindow::applierPresent() const
{
    const fs::path applier = m_folder.resolve(updatefiles::Applier);
    // The applier must be a regular file that this user may run.
    return isFile(applier) && ::access(applier.c_str(), X_OK) == 0;
}

UpdateWindow::Notice UpdateWindow::noticeGiven() const
{
    const auto lines = textfile::readLines(m_folder.resolve(updatefiles::NoticeFile));
    // An unreadable or short file, or one about another published version, counts as no notice, so
    // a newer version is reported afresh.
    if (!lines || lines->size() < 2 || (*lines)[0] != m_published) return Notice::None;
    if ((*lines)[1] == NoticeMissing) return Notice::ApplierMissing;
    if ((*lines)[1] == NoticeNotStarted) return Notice::ApplierNotStarted;
    return Notice::None;
}

void UpdateWindow::tellNoApplier(Notice notice, const std::string& why)
{
    const fs::path noticeFile = m_folder.resolve(updatefiles::NoticeFile);
    if (!noticeFile.empty())
        textfile::writeLines(
            noticeFile, {m_published, notice == Notice::ApplierMissing ? NoticeMissing : NoticeNotStarted});
    // The list is emptied so only the report shows, whichever stage led here.
    m_model[ProgressList].items.clear();
    addLine("VantorPoker " + m_published + " cannot be installed:");
    addLine("  " + why);
    addLine("Install VantorPoker again with VantorSetup to update it.");
    addLine("The current VantorPoker Version stays");
    m_model.visible = true;
    m_model[ProgressBar].visible = false;
    m_model[SizeLabel].visible = false;
    m_model[StatusLabel].text = "Program update not possible";
    m_model[StatusLabel].foreColor = FailedColour;
    // Selects the last of the lines just added.
    m_model[ProgressList].value = static_cast<int>(m_model[ProgressList].items.size()) - 1;
    m_counter = 0;
    // Timer 2 now counts back to the lobby rather than to a restart; timer 1 is stopped in case
    // its countdown was running.
    m_stage = Stage::CountingBackToLobby;
    m_timer1.setEnabled(false);
    m_timer2.setEnabled(true);
    m_model.touch();
}

void UpdateWindow::startRestartCountdown()
{
    m_model[StatusLabel].foreColor = StatusColour;
    m_model[StatusLabel].text = "VantorPoker Program will now Restart";
    addLine("VantorPoker Program will now Restart");
    // Selects the newest line, the restart notice.
    m_model[ProgressList].value = static_cast<int>(m_model[ProgressList].items.size()) - 1;
    m_counter = 0;
    m_stage = Stage::CountingToRestart;
    m_timer2.setEnabled(true);
    m_model.touch();
}

void UpdateWindow::fail(const std::string& reason)
{
    addLine("VantorPoker.exe Update FAILED");
    addLine("  " + reason);
    addLine("The current VantorPoker Version stays");
    m_model[StatusLabel].text = "Program update failed";
    m_model[StatusLabel].foreColor = FailedColour;
    // Selects the last of the three failure lines.
    m_model[ProgressList].value = static_cast<int>(m_model[ProgressList].items.size()) - 1;
    m_counter = 0;
    m_stage = Stage::CountingBackToLobby;
    m_timer1.setEnabled(false);
    m_timer2.setEnabled(true);
    m_model.touch();
}

void UpdateWindow::secondCountdown()
{
    ++m_counter;
    const int left = CountdownSeconds - m_counter;
    // Both countdowns share timer 2 and m_counter; m_stage tells which one this tick belongs to.
    if (m_stage == Stage::CountingBackToLobby) {
        m_model[StatusLabel].text = "Returning to the Lobby in " + std::to_string(left);
        // After the last tick the lobby comes back only if this window hid it; close() also stops
        // timer 2.
        if (m_counter >= CountdownSeconds) {
            if (m_lobbyHidden) m_handover.showLobby();
            m_lobbyHidden = false;
            close();
        }
        m_model.touch();
        return;
    }
    m_model[StatusLabel].text = "Program will Restart in " + std::to_string(left);
    m_model.touch();
    if (m_counter < CountdownSeconds) return;
    m_timer2.setEnabled(false);
    // Checked again at the end, so an applier that is absent now is reported and recorded instead
    // of started.
    if (!applierPresent()) {
        tellNoApplier(Notice::ApplierMissing, "VantorUP, the update applier, is missing.");
        return;
    }
    // A failed start is recorded as not started, so later starts skip this version's update until
    // a newer one is published.
    if (!m_program.start(m_folder.resolve(updatefiles::Applier), {})) {
        tellNoApplier(Notice::ApplierNotStarted, "VantorUP, the update applier, could not be started.");
        return;
    }
    // Ended marks the hand-over done; no timer is running any more.
    m_stage = Stage::Ended;
    // The window goes first: a window that refuses to close would hold the program open.
    m_model.visible = false;
    m_model.touch();
    m_program.quit();
}

} // namespace vantor
