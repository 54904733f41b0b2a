// A test program: the player program with all its real parts (apps/PlayerMain.h) on a program
// folder, given one piece of real Qt input: once the named window is shown, a left mouse click in
// the middle of the named control. It prints "clicked WINDOW/CONTROL" and lets the program run on,
// so the test that started it sees whether the program ends by itself.
//   PlayerInputProbe --folder DIR --click WINDOW/CONTROL
#include "apps/PlayerMain.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

QWidget* shownWindow(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible()) return widget;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    std::string folder;
    std::string target;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--folder")) folder = argv[i + 1];
        if (!std::strcmp(argv[i], "--click")) target = argv[i + 1];
    }
    const auto slash = target.find('/');
    if (folder.empty() || slash == std::string::npos) {
        std::fprintf(stderr, "usage: PlayerInputProbe --folder DIR --click WINDOW/CONTROL\n");
        return 2;
    }
    const QString window = QString::fromStdString(target.substr(0, slash));
    const QString control = QString::fromStdString(target.substr(slash + 1));
    return vantor::runPlayerProgram(
        argc, argv, folder, [&](vantor::PlayerProgram&, vantor::WindowRenderer&) -> std::optional<int> {
            auto* poll = new QTimer(QCoreApplication::instance());
            QObject::connect(poll, &QTimer::timeout, [poll, window, control, target] {
                QWidget* shown = shownWindow(window);
                QWidget* widget = shown ? shown->findChild<QWidget*>(control) : nullptr;
                if (!widget || !widget->isVisible()) return;
                poll->stop();
                QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
                std::printf("clicked %s\n", target.c_str());
                std::fflush(stdout);
            });
            poll->start(100);
            return std::nullopt;
        });
}
