/*
 * Opens an address in the desktop's default web browser.
 */
#include "ui/QtDesktopBrowser.h"

#include <QDesktopServices>
#include <QUrl>

namespace vantor {

bool QtDesktopBrowser::open(const std::string& address)
{
    // Strict parsing rejects a malformed address, which returns false without trying to open it.
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid()) return false;
    return QDesktopServices::openUrl(url);
}

} // namespace vantor
