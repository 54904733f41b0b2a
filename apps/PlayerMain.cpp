#include "apps/PlayerMain.h"

#include "lobby/PlayerProgram.h"
#include "platform/CurlBackgroundDownload.h"
#include "platform/CurlConnection.h"
#include "ui/QtDesktopBrowser.h"
#include "ui/QtFileChooser.h"
#include "ui/QtMessageBoxes.h"
#include "ui/QtPictureConverter.h"
#include "ui/QtProgramControl.h"
#include "ui/QtSoundPlayer.h"
#include "ui/WindowRenderer.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace vantor {

int runPlayerProgram(int argc, char** argv, const std::filesystem::path& folder, const PlayerStarted& started)
{
    // The ffmpeg backend plays every format the program ships and runs beside the web engine.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VantorPoker"));
    QApplication::setQuitOnLastWindowClosed(false);

    QtMessageBoxes messages;
    QtProgramControl control;
    QtSoundPlayer sounds;
    QtDesktopBrowser browser;
    CurlBackgroundDownload updates;
    // The avatar selector's file dialog and the drawing that makes a chosen picture fit for the room.
    QtFileChooser files;
    QtPictureConverter pictures;
    PlayerProgram program(
        folder, [](ConnectionName) { return std::make_unique<CurlConnection>(); }, messages, control, &sounds,
        &files, &pictures, &updates);
    program.setDesktopBrowser(&browser);
    WindowRenderer renderer([&program] { return program.windows(); },
                            [&program](const std::string& window) { return program.ownerOf(window); });

    program.start();
    if (started) {
        if (const auto code = started(program, renderer)) return *code;
    }

    // The program ends when no window is left to show.
    QObject::connect(
        &renderer, &WindowRenderer::allWindowsHidden, &app,
        [] {
            std::fprintf(stderr, "VantorPoker: no window is open any more; the program ends.\n");
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
    renderer.syncAll();
    return app.exec();
}

} // namespace vantor
