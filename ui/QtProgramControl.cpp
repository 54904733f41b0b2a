#include "ui/QtProgramControl.h"

#include "platform/DetachedStart.h"

#include <QCoreApplication>

namespace vantor {

bool QtProgramControl::start(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    return startDetached(program, arguments);
}

void QtProgramControl::quit()
{
    // exit(), unlike quit(), cannot be refused by a window that will not close.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

} // namespace vantor
