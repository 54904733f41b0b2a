/*
 * Shows a text in a modal box with a title and one OK button over the active window, and returns
 * once it is closed.
 */
#include "ui/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace vantor {

void QtMessageBoxes::message(const std::string& text, const std::string& title)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

} // namespace vantor
