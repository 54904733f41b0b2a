// The installer: started from the folder that holds everything to be installed (the source
// folder, its own folder), installs the player program into "Vantor" under the folder the chosen
// drive stands for and starts it.
//   VantorSetup [--drive X:=FOLDER]...
// "C:" stands for the user's home folder; "VantorSetup.txt" beside the installer maps drives with
// lines "X:=FOLDER" (relative folders are taken from the installer's folder), and --drive does the
// same from the command line (relative to the current folder), last one winning.
#include "platform/EventLog.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/WindowsLayer.h"
#include "setup/DriveMap.h"
#include "setup/Installer.h"
#include "setup/SetupWindow.h"
#include "ui/QtMessageBoxes.h"
#include "ui/QtProgramControl.h"
#include "ui/WindowRenderer.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

bool mapDrive(vantor::DriveMap& drives, const std::string& line, const fs::path& base)
{
    const auto entry = vantor::parseDriveLine(line);
    if (!entry) return false;
    drives.set(entry->first, fs::absolute(base / entry->second).lexically_normal());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const vantor::ProgramFolder source(vantor::ProgramFolder::executableFolder());
    const char* home = std::getenv("HOME");
    vantor::DriveMap drives(home && *home ? fs::path(home) : fs::path(QDir::homePath().toStdString()));
    if (const auto lines =
            vantor::textfile::readLines(source.resolve(std::string(vantor::DriveMap::SettingsFile)))) {
        for (const std::string& line : *lines)
            mapDrive(drives, line, source.root());
    }
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--drive") && i + 1 < argc &&
            mapDrive(drives, argv[i + 1], fs::current_path())) {
            ++i;
            continue;
        }
        std::fprintf(stderr, "usage: VantorSetup [--drive X:=FOLDER]...\n");
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VantorSetup"));
    QApplication::setQuitOnLastWindowClosed(false);

    vantor::QtMessageBoxes messages;
    vantor::QtProgramControl control;
    vantor::StderrLog log("VantorSetup");
    vantor::WindowsLayer layer(control, log, vantor::WindowsLayer::desktopPresent());
    vantor::Installer installer(source.root(), layer, log);
    const std::string version = vantor::textfile::readFirstLine(source.resolve("version.txt"));
    vantor::SetupWindow window(installer, drives, layer, control, messages, version);
    vantor::WindowRenderer renderer([&window] { return std::vector<vantor::WindowModel*>{&window.model()}; });
    QObject::connect(
        &renderer, &vantor::WindowRenderer::allWindowsHidden, &app, [] { QCoreApplication::exit(0); },
        Qt::QueuedConnection);
    window.load();
    renderer.syncAll();
    return app.exec();
}
