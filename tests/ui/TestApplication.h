#pragma once

#include <QApplication>

namespace vantor::test {

// The one QApplication of a Qt test program, drawn offscreen unless QT_QPA_PLATFORM says
// otherwise. It is made on first use and deliberately never destroyed: destroying it during the
// program's exit runs the web engine's clean-up after Qt's thread storage is gone, which crashes
// the test program after every test has passed. False when another test already made a
// QGuiApplication, which cannot hold widgets.
inline bool ensureWidgetApplication()
{
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "test_ui";
        static char* argv[] = {name, nullptr};
        static QApplication* application = new QApplication(argc, argv);
        (void)application;
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace vantor::test
