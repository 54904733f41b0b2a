// Draws the update window (`Form17`), the update applier VantorUP and the installer VantorSetup at
// each stage, offscreen, into PNG files (scripts/update-screenshots):
//   UpdateScreenshots DIR
// The windows run on their real logic against a program folder, a source folder and an install
// root made in a temporary folder; the maker's server is an in-memory one that publishes version
// 1.3 signed with a key made for the run, and programs are not really started.
#include "platform/BackgroundDownload.h"
#include "platform/EventLog.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowsLayer.h"
#include "protocol/signing/UpdatePaths.h"
#include "protocol/signing/UpdateSignature.h"
#include "setup/DriveMap.h"
#include "setup/Installer.h"
#include "setup/SetupWindow.h"
#include "ui/WindowRenderer.h"
#include "update/ApplierWindow.h"
#include "update/ProgramSwap.h"
#include "update/UpdateWindow.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace vantor;

const std::string Server = "http://maker.example";

// The maker's server behind the update window's background download: answers the files it holds
// at once, or, for the program file while `slow` is set, stops part-way (received bytes and the
// whole size as a slow line would show them).
class MakerServer final : public BackgroundDownload
{
public:
    std::map<std::string, std::string> files;
    std::optional<std::uint64_t> slowAt; // bytes of the program file that have arrived
    int resumes = 0;

    void start(const DownloadRequest& request) override
    {
        m_request = request;
        m_status = {};
        const auto it = files.find(request.url);
        if (it == files.end()) {
            m_status.state = DownloadState::Failed;
            m_status.error = "the server answered 404";
            return;
        }
        m_status.total = it->second.size();
        const bool partial = !request.file.empty() && slowAt;
        const std::string bytes = partial ? it->second.substr(0, *slowAt) : it->second;
        if (request.file.empty()) {
            m_body.assign(bytes.begin(), bytes.end());
        } else {
            std::ofstream(request.file, std::ios::binary) << bytes;
        }
        m_status.received = bytes.size();
        m_status.resumes = partial ? resumes : 0;
        m_status.state = partial ? DownloadState::Running : DownloadState::Done;
    }
    DownloadStatus status() const override { return m_status; }
    std::vector<unsigned char> takeBody() override { return std::move(m_body); }
    void cancel() override {}

private:
    DownloadRequest m_request;
    DownloadStatus m_status;
    std::vector<unsigned char> m_body;
};

class Programs final : public ProgramControl
{
public:
    bool start(const fs::path&, const std::vector<std::string>&) override { return true; }
    void quit() override {}
};

class Lobby final : public UpdateHandover
{
public:
    void showLobby() override {}
    void hideLobby() override {}
    bool atTable() const override { return false; }
};

class NoMessages final : public MessageBoxes
{
public:
    void message(const std::string&, const std::string&) override {}
};

void write(const fs::path& path, const std::string& content)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

class Shots
{
public:
    explicit Shots(std::string folder) : m_folder(std::move(folder)) {}
    void save(WindowModel& model, const std::string& file)
    {
        WindowRenderer renderer([&model] { return std::vector<WindowModel*>{&model}; });
        renderer.syncAll();
        QApplication::processEvents();
        const std::string path = m_folder + "/" + file + ".png";
        if (renderer.grab(model.name()).save(QString::fromStdString(path))) {
            std::printf("%s\n", path.c_str());
        } else {
            std::fprintf(stderr, "UpdateScreenshots: cannot save %s\n", path.c_str());
            ++m_failures;
        }
    }
    int failures() const { return m_failures; }

private:
    std::string m_folder;
    int m_failures = 0;
};

void tick(Timer& timer, int times)
{
    for (int i = 0; i < times; ++i)
        timer.tick();
}

void updateWindow(Shots& shots, const fs::path& work, const signing::KeyPair& keys)
{
    // A program file of 35 MB, as the player program is.
    std::string program = "#!/bin/sh\necho VantorPoker 1.3\n";
    program.resize(35 * 1024 * 1024, '#');
    const auto signature = signing::signUpdate(keys.secretKey, "1.3",
                                               std::vector<unsigned char>(program.begin(), program.end()));
    MakerServer server;
    server.files[Server + std::string(updatepaths::VersionFile)] = "1.3\r\n";
    server.files[Server + std::string(updatepaths::ProgramFile)] = program;
    server.files[Server + std::string(updatepaths::SignatureFile)] = signing::formatSignatureFile(*signature);
    Programs programs;
    Lobby lobby;

    write(work / "update-ok" / "version.txt", "1.2\r\n");
    write(work / "update-ok" / "VantorUP", "#!/bin/sh\n");
    fs::permissions(work / "update-ok" / "VantorUP", fs::perms::owner_all);
    const ProgramFolder folder(work / "update-ok");
    UpdateWindow window(folder, server, programs, lobby, keys.publicKey, Server);
    window.load();
    window.pollTimer().tick();
    shots.save(window.model(), "Form17-1-announced");
    tick(window.timer1(), 2);
    shots.save(window.model(), "Form17-2-download-countdown");
    // A slow line: a third of the file has arrived, then the line broke once and the download
    // went on.
    server.slowAt = 12'900'000;
    tick(window.timer1(), 3);
    window.pollTimer().tick();
    shots.save(window.model(), "Form17-3-downloading");
    server.resumes = 1;
    server.slowAt = 30'000'000;
    server.start({Server + std::string(updatepaths::ProgramFile), folder.resolve("VantorPoker.download")});
    window.pollTimer().tick();
    shots.save(window.model(), "Form17-4-downloading-resumed");
    server.slowAt.reset();
    server.start({Server + std::string(updatepaths::ProgramFile), folder.resolve("VantorPoker.download")});
    window.pollTimer().tick(); // the program file, then its signature
    window.pollTimer().tick();
    shots.save(window.model(), "Form17-5-downloaded");
    tick(window.timer2(), 2);
    shots.save(window.model(), "Form17-6-restart-countdown");

    // The same publication with one byte of the program changed on the way.
    server.files[Server + std::string(updatepaths::ProgramFile)][12] ^= 1;
    write(work / "update-bad" / "version.txt", "1.2\r\n");
    write(work / "update-bad" / "VantorUP", "#!/bin/sh\n");
    fs::permissions(work / "update-bad" / "VantorUP", fs::perms::owner_all);
    const ProgramFolder badFolder(work / "update-bad");
    UpdateWindow failing(badFolder, server, programs, lobby, keys.publicKey, Server);
    failing.load();
    failing.pollTimer().tick();
    tick(failing.timer1(), 5);
    failing.pollTimer().tick();
    failing.pollTimer().tick();
    shots.save(failing.model(), "Form17-7-download-refused");
    tick(failing.timer2(), 3);
    shots.save(failing.model(), "Form17-8-back-to-lobby");

    // A program folder without the update applier: told once.
    write(work / "update-no-applier" / "version.txt", "1.2\r\n");
    const ProgramFolder noApplier(work / "update-no-applier");
    UpdateWindow told(noApplier, server, programs, lobby, keys.publicKey, Server);
    told.load();
    told.pollTimer().tick();
    shots.save(told.model(), "Form17-9-no-applier");
}

void applier(Shots& shots, const fs::path& work, const signing::KeyPair& keys)
{
    const fs::path folder = work / "applier";
    write(folder / "VantorPoker", "#!/bin/sh\necho VantorPoker 1.2\n");
    const std::string program = "#!/bin/sh\necho VantorPoker 1.3\n";
    write(folder / "VantorPoker.new", program);
    const auto signature = signing::signUpdate(keys.secretKey, "1.3",
                                               std::vector<unsigned char>(program.begin(), program.end()));
    write(folder / "VantorPoker.new.sig", signing::formatSignatureFile(*signature));
    const ProgramFolder programFolder(folder);
    Programs programs;
    MemoryLog log;
    ProgramSwap swap(programFolder, keys.publicKey, programs, log);
    ApplierWindow window(swap, programs);
    window.load();
    shots.save(window.model(), "VantorUP-1-start");
    tick(window.timer(), 4);
    shots.save(window.model(), "VantorUP-2-countdown");
    tick(window.timer(), 5);
    shots.save(window.model(), "VantorUP-3-last-second");
}

// Ticks the installer's work timer until the install has ended.
void runInstall(SetupWindow& window)
{
    for (int ticks = 0; window.timer().enabled() && ticks < 100000; ++ticks)
        window.timer().tick();
}

void installer(Shots& shots, const fs::path& work)
{
    const fs::path source = work / "source";
    write(source / "VantorPoker.exec", "#!/bin/sh\necho VantorPoker\n" + std::string(20 * 1024 * 1024, '#'));
    write(source / "VantorUP", "#!/bin/sh\n");
    for (const char* name : {"TRVXuniverse.txt", "PokerFaces.txt", "update.txt", "VantorSettings.txt"})
        write(source / name, "data\r\n");
    write(source / "version.txt", "1.0\r\n");
    for (const std::string& sound : installedSounds())
        write(source / "Sounds" / sound, "sound");
    for (int i = 1; i <= 200; ++i)
        write(source / "Avatars" / ("Avatar" + std::to_string(i) + ".jpg"), std::string(100 * 1024, 'p'));
    fs::create_directories(work / "home");

    Programs programs;
    NoMessages messages;
    MemoryLog log;
    WindowsLayer layer(programs, log, false);
    Installer install(source, layer, log);
    DriveMap drives(work / "home");
    SetupWindow window(install, drives, layer, programs, messages, "1.0");
    window.load();
    shots.save(window.model(), "VantorSetup-1-choose-drive");
    window.click(SetupWindow::MainButton);
    // Half-way through the copying, as the work really stands.
    for (int ticks = 0; window.timer().enabled() && ticks < 100000; ++ticks) {
        window.timer().tick();
        if (window.model()[SetupWindow::CopyProgress].value >= 500) break;
    }
    shots.save(window.model(), "VantorSetup-2-progress");
    runInstall(window);
    shots.save(window.model(), "VantorSetup-3-ready-to-launch");

    // The same folder again: the player's own files stay.
    SetupWindow again(install, drives, layer, programs, messages, "1.0");
    again.load();
    again.click(SetupWindow::MainButton);
    runInstall(again);
    shots.save(again.model(), "VantorSetup-4-reinstall-keeps-the-players-files");

    // A source folder without the player program.
    fs::remove(source / "VantorPoker.exec");
    fs::create_directories(work / "home2");
    DriveMap otherDrives(work / "home2");
    SetupWindow failing(install, otherDrives, layer, programs, messages, "1.0");
    failing.load();
    failing.click(SetupWindow::MainButton);
    runInstall(failing);
    shots.save(failing.model(), "VantorSetup-5-program-missing");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: UpdateScreenshots DIR\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QDir().mkpath(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir temporary;
    if (!temporary.isValid()) {
        std::fprintf(stderr, "UpdateScreenshots: no temporary folder\n");
        return 1;
    }
    const fs::path work = temporary.path().toStdString();
    const signing::KeyPair keys = signing::makeKeyPair();
    Shots shots(argv[1]);
    updateWindow(shots, work, keys);
    applier(shots, work, keys);
    installer(shots, work);
    return shots.failures() == 0 ? 0 : 1;
}
