// The update applier: started by the player program from the program folder after it downloaded
// and verified "VantorPoker.new", counts down ten seconds so the player program can end, swaps the
// program file and starts the player program again.
//   VantorUP [--stop-after STEP]
// The program folder is VantorUP's own folder. --stop-after is for kill drills: the swap stops
// after the named step (verify, keep-old, write-new, replace, remove-download, write-version,
// start-new, drop-old) and VantorUP stops itself with SIGSTOP, to be killed there.
#include "platform/EventLog.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowsLayer.h"
#include "ui/QtProgramControl.h"
#include "ui/WindowRenderer.h"
#include "update/ApplierWindow.h"
#include "update/BuiltInUpdateKey.h"
#include "update/ProgramSwap.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>

int main(int argc, char** argv)
{
    std::optional<vantor::ProgramSwap::Step> stopAfter;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--stop-after") && i + 1 < argc) {
            stopAfter = vantor::ProgramSwap::stepNamed(argv[++i]);
            if (!stopAfter) {
                std::fprintf(stderr, "VantorUP: no swap step is called %s\n", argv[i]);
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: VantorUP [--stop-after STEP]\n");
            return 2;
        }
    }

    // The swap must happen even where no desktop shows the window.
    if (!vantor::WindowsLayer::desktopPresent() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VantorUP"));
    QApplication::setQuitOnLastWindowClosed(false);

    const vantor::ProgramFolder folder(vantor::ProgramFolder::executableFolder());
    vantor::QtProgramControl control;
    vantor::StderrLog log("VantorUP");
    vantor::ProgramSwap swap(folder, vantor::builtInUpdateKey(), control, log);
    vantor::ApplierWindow window(swap, control);
    if (stopAfter) {
        window.stopAfter(*stopAfter, [] {
            std::fflush(stderr);
            std::raise(SIGSTOP);
        });
    }
    vantor::WindowRenderer renderer([&window] { return std::vector<vantor::WindowModel*>{&window.model()}; });
    window.load();
    renderer.syncAll();
    return app.exec();
}
