#pragma once

#include "platform/WindowModel.h"
#include "ui/TimerDriver.h"

#include <QObject>
#include <QPixmap>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vantor {

class WindowWidget;

// Renders every window model of a program as a Qt window. The window source is asked for the
// current models at every sync, so windows that a program makes or drops later appear and go.
// Every player action and every timer tick runs through dispatch(), after which all windows are
// brought in line with their models: shown or hidden, placed (centred over the owner window or
// the screen when a centred window is shown, else at the model's place) and their controls
// updated. A timer tick that falls while another event is still being handled (a message box is
// open) is skipped, so ticks never overlap. When an event leaves no window visible, the renderer
// says so through allWindowsHidden().
class WindowRenderer final : public QObject
{
    Q_OBJECT

public:
    using WindowSource = std::function<std::vector<WindowModel*>()>;
    using OwnerLookup = std::function<std::string(const std::string& window)>;
    // Draws the player's eye to a window (QApplication::alert unless a test puts its own).
    using AlertHook = std::function<void(QWidget* window)>;

    explicit WindowRenderer(WindowSource windows, OwnerLookup ownerOf = {}, QObject* parent = nullptr);
    ~WindowRenderer() override;

    void syncAll();
    // Runs a step that may change models, then syncs every window once the outermost step ends.
    void dispatch(const std::function<void()>& step);

    WindowWidget* window(const std::string& name) const;
    // The Qt control widget of a window's control, or nullptr.
    QWidget* control(const std::string& window, const std::string& name) const;
    bool timerRunning(const Timer& timer) const { return m_timers.running(timer); }
    // A picture of the window as it is drawn now (it is synced and laid out first).
    QPixmap grab(const std::string& name);
    double scale() const;
    // A window whose model asked for attention flashes through the hook, but only when it is
    // shown and is not the active window (the player is looking at it already).
    void setAlertHook(AlertHook alert) { m_alert = std::move(alert); }

signals:
    void allWindowsHidden();

private:
    void syncWindow(WindowWidget& widget, double scale);
    void place(WindowWidget& widget, double scale);

    WindowSource m_windows;
    OwnerLookup m_ownerOf;
    std::map<WindowModel*, WindowWidget*> m_widgets;
    TimerDriver m_timers;
    AlertHook m_alert;
    std::map<const WindowModel*, unsigned long> m_attentionSeen;
    int m_depth = 0;
    bool m_syncing = false;
};

} // namespace vantor
