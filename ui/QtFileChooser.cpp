/*
 * Runs a modal Qt file-open dialog and returns the chosen file's path, or an empty string when the
 * player cancels.
 */
#include "ui/QtFileChooser.h"

#include <QApplication>
#include <QFileDialog>

namespace vantor {

std::string QtFileChooser::chooseFile(const std::filesystem::path& folder, const std::string& filter)
{
    // The error_code overloads make a missing or unreadable folder test false instead of throwing.
    std::error_code error;
    QString start;
    // When neither the folder nor its parent exists, start stays empty and the dialog picks its
    // own folder.
    if (std::filesystem::is_directory(folder, error))
        start = QString::fromStdString(folder.string());
    else if (std::filesystem::is_directory(folder.parent_path(), error))
        start = QString::fromStdString(folder.parent_path().string());
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Open"), start,
                       QString::fromStdString(filter));
    dialog.setObjectName(QString::fromLatin1(DialogName));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // exec blocks until the dialog closes; cancelling returns an empty string.
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    // ExistingFile allows a single existing file, so only the first entry is taken.
    return chosen.isEmpty() ? std::string() : chosen.front().toStdString();
}

} // namespace vantor
