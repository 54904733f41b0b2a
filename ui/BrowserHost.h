#pragma once

#include <QWidget>

#include <string>

class QWebEngineView;

namespace vantor {

// The place of a web browser control. The browser engine is heavy (several processes and a
// couple of hundred megabytes), so the view is only made when the control first has an address
// to show; it loads "about:blank" before anything else, which it needs before its first show.
class BrowserHost final : public QWidget
{
public:
    explicit BrowserHost(QWidget* parent);
    // Shows the address; the same address again does not reload it. Empty shows nothing.
    void navigate(const std::string& address);
    bool hasView() const { return m_view != nullptr; }

private:
    QWebEngineView* m_view = nullptr;
    std::string m_address;
};

} // namespace vantor
