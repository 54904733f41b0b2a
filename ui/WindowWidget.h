#pragma once

#include "platform/WindowModel.h"
#include "ui/ControlEvents.h"

#include <QWidget>

#include <functional>
#include <map>
#include <string>

class QAction;
class QMenu;
class QMenuBar;

namespace vantor {

// The top-level Qt window of one window model: a client area holding one child widget per
// control (children of a panel sit inside the panel's widget), a menu bar when the model has menu
// items, the caption, the back colour and background picture, the fixed size and the topmost
// flag. The player's input reaches the model through forward(), which runs inside the renderer's
// dispatch, so every window is brought up to date afterwards. A close request asks the logic
// first and is refused when it says no. The window's object name is the model's name and each
// control widget's object name is the control's name.
class WindowWidget final : public QWidget, public ControlEventSink
{
public:
    using Dispatch = std::function<void(const std::function<void()>&)>;

    WindowWidget(WindowModel& model, Dispatch dispatch);

    WindowModel& model() const { return m_model; }
    // Applies caption, size, flags and every control; showing, hiding and placing on screen are
    // the renderer's.
    void sync(double scale);
    QWidget* controlWidget(const std::string& name) const;
    QAction* menuAction(const std::string& name) const;
    // The size of the client area (plus the menu bar) in pixels for the model's place.
    QSize windowSize(double scale) const;

    void forward(const Step& step) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void addMissingControls();
    void buildMenus();
    void syncMenus();
    int menuHeight() const;

    WindowModel& m_model;
    Dispatch m_dispatch;
    QWidget* m_client = nullptr;
    QMenuBar* m_menuBar = nullptr;
    std::map<std::string, QWidget*, std::less<>> m_widgets;
    std::map<std::string, QAction*, std::less<>> m_actions;
    std::size_t m_controlCount = 0;
    std::size_t m_menuCount = 0;
    double m_scale = 1.0;
    bool m_syncing = false;
    QPixmap m_background;
    std::string m_backgroundKey;
};

} // namespace vantor
