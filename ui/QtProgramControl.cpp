#include "ui/QtProgramControl.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace vantor {

bool QtProgramControl::start(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const auto& argument : arguments)
        list << QString::fromStdString(argument);
    return QProcess::startDetached(QString::fromStdString(program.string()), list);
}

void QtProgramControl::quit()
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace vantor
