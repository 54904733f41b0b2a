/*
 * Hosts a web view that is made only on the first non-empty address; the last address is kept so
 * that repeating it is ignored.
 */
#include "ui/BrowserHost.h"

#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace vantor {

BrowserHost::BrowserHost(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    // Zero margins let the view fill the control's whole area.
    layout->setContentsMargins(0, 0, 0, 0);
}

void BrowserHost::navigate(const std::string& address)
{
    // This check runs before any view exists, so an empty address shown first does nothing at all.
    if (address == m_address) return;
    m_address = address;
    if (address.empty()) {
        // Clearing blanks the view but keeps it, so a later address reuses the same view.
        if (m_view) m_view->setUrl(QUrl(QStringLiteral("about:blank")));
        return;
    }
    if (!m_view) {
        m_view = new QWebEngineView(this);
        m_view->setUrl(QUrl(QStringLiteral("about:blank")));
        layout()->addWidget(m_view);
    }
    // fromUserInput also accepts forms such as a host name without a scheme.
    m_view->setUrl(QUrl::fromUserInput(QString::fromStdString(address)));
}

} // namespace vantor
