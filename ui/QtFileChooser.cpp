#include "ui/QtFileChooser.h"

#include <QApplication>
#include <QFileDialog>

namespace vantor {

std::string QtFileChooser::chooseFile(const std::filesystem::path& folder, const std::string& filter)
{
    std::error_code error;
    const QString start =
        std::filesystem::is_directory(folder, error) ? QString::fromStdString(folder.string()) : QString();
    const QString chosen = QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("Open"), start,
                                                        QString::fromStdString(filter));
    return chosen.toStdString();
}

} // namespace vantor
