// The player program: builds the windows and connections and runs the Qt event loop.
//   VantorPoker [--folder DIR] [--screenshots DIR]
// --folder names the program folder (default: the folder of the executable); --screenshots draws
// every window into DIR/<window>.png and ends (for documentation and visual checks).
#include "lobby/PlayerProgram.h"
#include "platform/CurlConnection.h"
#include "ui/QtMessageBoxes.h"
#include "ui/QtProgramControl.h"
#include "ui/WindowRenderer.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

int saveScreenshots(vantor::PlayerProgram& program, vantor::WindowRenderer& renderer,
                    const std::string& folder)
{
    QDir().mkpath(QString::fromStdString(folder));
    program.openAddRoom("Poker Player");
    renderer.syncAll();
    QApplication::processEvents();
    int failures = 0;
    for (const auto* window : program.windows()) {
        const std::string path = folder + "/" + window->name() + ".png";
        if (renderer.grab(window->name()).save(QString::fromStdString(path))) {
            std::printf("%s\n", path.c_str());
        } else {
            std::fprintf(stderr, "VantorPoker: cannot save %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path folder;
    std::string screenshots;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--folder") && i + 1 < argc) {
            folder = argv[++i];
        } else if (!std::strcmp(argv[i], "--screenshots") && i + 1 < argc) {
            screenshots = argv[++i];
        } else {
            std::fprintf(stderr, "usage: VantorPoker [--folder DIR] [--screenshots DIR]\n");
            return 2;
        }
    }
    if (folder.empty()) folder = vantor::ProgramFolder::executableFolder();

    // The ffmpeg backend plays every format the program ships and runs beside the web engine.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VantorPoker"));
    QApplication::setQuitOnLastWindowClosed(false);

    vantor::QtMessageBoxes messages;
    vantor::QtProgramControl control;
    vantor::PlayerProgram program(
        folder, [](vantor::ConnectionName) { return std::make_unique<vantor::CurlConnection>(); }, messages,
        control);
    vantor::WindowRenderer renderer(
        [&program] { return program.windows(); },
        [&program](const std::string& window) { return program.ownerOf(window); });

    program.start();
    if (!screenshots.empty()) return saveScreenshots(program, renderer, screenshots);

    // The program ends when no window is left to show.
    QObject::connect(
        &renderer, &vantor::WindowRenderer::allWindowsHidden, &app,
        [] {
            std::fprintf(stderr, "VantorPoker: no window is open any more; the program ends.\n");
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
    renderer.syncAll();
    return app.exec();
}
