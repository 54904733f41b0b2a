#include "update/UpdateWindow.h"

#include "platform/AtomicFile.h"
#include "platform/TextFile.h"
#include "protocol/signing/UpdatePaths.h"
#include "protocol/signing/UpdateSignature.h"
#include "update/UpdateFiles.h"

#include <filesystem>
#include <string_view>

namespace vantor {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t MaxSignatureBytes = 64 * 1024;

std::string_view asText(const std::vector<unsigned char>& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The files a store writes, as they were before, so that a store that fails half-way puts every
// one of them back.
class FilesBefore
{
public:
    void keep(const fs::path& path) { m_files.push_back({path, atomicfile::readAll(path)}); }
    void restore() const
    {
        for (const KeptFile& entry : m_files) {
            std::error_code error;
            if (entry.bytes)
                atomicfile::replace(entry.path, *entry.bytes, 0644);
            else
                fs::remove(entry.path, error);
        }
    }

private:
    struct KeptFile
    {
        fs::path path;
        std::optional<std::vector<unsigned char>> bytes;
    };
    std::vector<KeptFile> m_files;
};

} // namespace

std::string firstLineOf(const std::vector<unsigned char>& bytes)
{
    const std::string_view text = asText(bytes);
    std::string line(text.substr(0, text.find('\n')));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

UpdateWindow::UpdateWindow(const ProgramFolder& folder, HttpConnection& connection, ProgramControl& program,
                           UpdateHandover& handover, const signing::PublicKey& publicKey, std::string server)
    : m_folder(folder), m_connection(connection), m_program(program), m_handover(handover),
      m_publicKey(publicKey), m_server(std::move(server)),
      m_model("Form17", "Vantor AUTOMATIC UPDATE running", {0, 0, 6480, 3840}),
      m_timer1("Timer1", 1000, [this] { firstCountdown(); }),
      m_timer2("Timer2", 1000, [this] { secondCountdown(); })
{
    m_model.events = this;
    m_model.centred = true;
    m_model.topmost = true;
    auto& status =
        m_model.add(StatusLabel, ControlKind::Label, {240, 180, 6000, 420}, "Program Update in Progress");
    status.fontPoints = 11;
    status.bold = true;
    status.foreColor = StatusColour;
    auto& list = m_model.add(ProgressList, ControlKind::ListBox, {240, 720, 6000, 2880});
    list.value = -1;
    m_model.addTimer(m_timer1);
    m_model.addTimer(m_timer2);
}

std::string UpdateWindow::versionUrl() const
{
    std::string base = m_server;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + std::string(updatepaths::VersionFile);
}

std::string UpdateWindow::programUrl() const
{
    std::string base = m_server;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + std::string(updatepaths::ProgramFile);
}

std::string UpdateWindow::signatureUrl() const
{
    std::string base = m_server;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + std::string(updatepaths::SignatureFile);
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
    m_model.visible = false;
    m_stage = Stage::Closed;
    m_model.touch();
}

void UpdateWindow::load()
{
    m_model.centred = true;
    m_model[StatusLabel].text = "Program Update in Progress";
    m_model[StatusLabel].foreColor = StatusColour;
    m_timer1.setEnabled(false);
    m_timer2.setEnabled(false);
    m_model[ProgressList].items.clear();
    m_model[ProgressList].value = -1;

    m_local = textfile::readFirstLine(m_folder.resolve(updatefiles::VersionFile));
    m_publishedFile = m_connection.getBytes(versionUrl());
    m_published = firstLineOf(m_publishedFile);

    // An unreachable server, an empty file or one that names no version of this program: nothing
    // to do, and nothing written.
    if (m_published.empty() || m_published[0] != '1' || !signing::isPublishableVersion(m_published)) {
        close();
        return;
    }

    if (m_published == m_local) {
        atomicfile::replace(m_folder.resolve(updatefiles::PublishedFile), m_publishedFile);
        if (pendingUpdateReady()) {
            // Downloaded and verified at an earlier start, but the applier never swapped it in.
            m_handover.hideLobby();
            m_model.visible = true;
            addLine("VantorPoker.exe Update DONE");
            addLine("");
            addLine("ALL Updates DONE");
            startRestartCountdown();
            return;
        }
        addLine(m_published + " is the Current VantorPoker Version");
        m_handover.showLobby();
        close();
        return;
    }

    m_handover.hideLobby();
    addLine(m_published + " Version VantorPoker will be loaded to your system");
    m_model.visible = true;
    m_counter = 0;
    m_stage = Stage::CountingToDownload;
    m_timer1.setEnabled(true);
    m_model.touch();
}

void UpdateWindow::firstCountdown()
{
    ++m_counter;
    if (m_counter == CountdownSeconds) {
        m_model[ProgressList].items.clear();
        m_model[ProgressList].value = -1;
        // The download either starts the second timer or the way back to the lobby; this timer is
        // done either way.
        m_timer1.setEnabled(false);
        download();
    } else {
        m_model[StatusLabel].text =
            "Program download will start in: " + std::to_string(CountdownSeconds - m_counter);
    }
    m_model.touch();
}

void UpdateWindow::download()
{
    addLine("VantorPoker.exe Update is being Uploaded Please Wait");
    const std::vector<unsigned char> program = m_connection.getBytes(programUrl());
    if (program.empty()) {
        fail(signing::describe(signing::UpdateCheck::EmptyProgram));
        return;
    }
    const std::vector<unsigned char> signature = m_connection.getBytes(signatureUrl());
    const std::string_view signatureText =
        signature.size() <= MaxSignatureBytes ? asText(signature) : std::string_view();
    const signing::UpdateCheck check =
        signing::verifyUpdate(m_publicKey, m_published, program, signatureText);
    if (check != signing::UpdateCheck::Valid) {
        fail(signing::describe(check));
        return;
    }
    if (!storeDownload(program, signature)) {
        fail("the download could not be written to the program folder");
        return;
    }
    addLine("VantorPoker.exe Update DONE");
    addLine("");
    addLine("ALL Updates DONE");
    startRestartCountdown();
}

bool UpdateWindow::storeDownload(const std::vector<unsigned char>& program,
                                 const std::vector<unsigned char>& signature)
{
    const fs::path newProgram = m_folder.resolve(updatefiles::NewProgram);
    const fs::path newSignature = m_folder.resolve(updatefiles::NewSignature);
    const fs::path published = m_folder.resolve(updatefiles::PublishedFile);
    const fs::path version = m_folder.resolve(updatefiles::VersionFile);
    if (newProgram.empty() || newSignature.empty() || published.empty() || version.empty()) return false;

    FilesBefore before;
    for (const fs::path& path : {newProgram, newSignature, published, version})
        before.keep(path);
    // The version is written last: only a complete, verified download makes it current.
    const std::string versionLine = m_published + "\r\n";
    const bool stored = atomicfile::replace(newProgram, program, 0644) &&
                        atomicfile::replace(newSignature, signature, 0644) &&
                        atomicfile::replace(published, m_publishedFile, 0644) &&
                        atomicfile::replace(version, versionLine, 0644);
    if (!stored) before.restore();
    return stored;
}

bool UpdateWindow::pendingUpdateReady() const
{
    const auto program = atomicfile::readAll(m_folder.resolve(updatefiles::NewProgram));
    const auto signature =
        atomicfile::readAll(m_folder.resolve(updatefiles::NewSignature), MaxSignatureBytes);
    if (!program || !signature) return false;
    return signing::verifyUpdate(m_publicKey, m_published, *program, asText(*signature)) ==
           signing::UpdateCheck::Valid;
}

void UpdateWindow::startRestartCountdown()
{
    m_model[StatusLabel].foreColor = StatusColour;
    m_model[StatusLabel].text = "VantorPoker Program will now Restart";
    addLine("VantorPoker Program will now Restart");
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
    if (m_stage == Stage::CountingBackToLobby) {
        m_model[StatusLabel].text = "Returning to the Lobby in " + std::to_string(left);
        if (m_counter >= CountdownSeconds) {
            m_handover.showLobby();
            close();
        }
        m_model.touch();
        return;
    }
    m_model[StatusLabel].text = "Program will Restart in " + std::to_string(left);
    m_model.touch();
    if (m_counter < CountdownSeconds) return;
    m_timer2.setEnabled(false);
    const fs::path applier = m_folder.resolve(updatefiles::Applier);
    std::error_code error;
    if (applier.empty() || !fs::exists(applier, error) || !m_program.start(applier, {})) {
        fail("VantorUP could not be started");
        return;
    }
    m_stage = Stage::Ended;
    // The window goes first: a window that refuses to close would hold the program open.
    m_model.visible = false;
    m_model.touch();
    m_program.quit();
}

} // namespace vantor
