/*
 * Keeps one Qt window for each window model the source lists. Every change runs through dispatch,
 * which counts nesting. Once the outermost step ends, dispatch calls syncAll, which drops the
 * widgets of vanished or renamed models and makes widgets for new ones. It then syncs, shows or
 * hides and places each widget, hands every model's timers to the timer driver, and turns new
 * attention requests into alerts. Timer ticks go through the same dispatch.
 */
#include "ui/WindowRenderer.h"

#include "ui/TwipsGeometry.h"
#include "ui/WindowWidget.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <exception>

namespace vantor {

WindowRenderer::WindowRenderer(WindowSource windows, OwnerLookup ownerOf, QObject* parent)
    : QObject(parent), m_windows(std::move(windows)), m_ownerOf(std::move(ownerOf)),
      m_timers([this](Timer& timer) {
          // A tick that arrives while a step is still running, such as during a modal box, is
          // dropped, not deferred.
          if (m_depth > 0) return;
          dispatch([&timer] { timer.tick(); });
      }),
      m_alert([](QWidget* window) { QApplication::alert(window); })
{}

// The widgets are top-level windows with no Qt parent, so the renderer deletes them itself.
WindowRenderer::~WindowRenderer()
{
    for (auto& [model, widget] : m_widgets)
        delete widget;
}

double WindowRenderer::scale() const
{
    return twipsgeometry::screenScale(QGuiApplication::primaryScreen());
}

void WindowRenderer::dispatch(const std::function<void()>& step)
{
    ++m_depth;
    try {
        step();
    } catch (const std::exception& error) {
        // A failing handler is skipped; the program carries on with the next event.
        qWarning("window event failed: %s", error.what());
    }
    --m_depth;
    if (m_depth == 0) syncAll();
}

void WindowRenderer::syncAll()
{
    // syncAll can be reached again while it runs, for instance through dispatch when a shown
    // window becomes active. The flag makes that inner call do nothing.
    if (m_syncing) return;
    m_syncing = true;
    const std::vector<WindowModel*> models = m_windows();
    for (auto it = m_widgets.begin(); it != m_widgets.end();) {
        // A model whose name no longer matches its widget's object name gets a new widget, since
        // that name is set only when the widget is made.
        const bool kept = std::find(models.begin(), models.end(), it->first) != models.end() &&
                          it->second->objectName() == QString::fromStdString(it->first->name());
        if (kept) {
            ++it;
            continue;
        }
        m_attentionSeen.erase(it->first);
        it->second->hide();
        // The widget is hidden at once but deleted later, because this sync may be running inside
        // one of that widget's own events.
        it->second->deleteLater();
        it = m_widgets.erase(it);
    }
    std::vector<Timer*> timers;
    const double factor = scale();
    bool anyVisible = false;
    for (WindowModel* model : models) {
        WindowWidget*& widget = m_widgets[model];
        if (!widget)
            widget = new WindowWidget(*model, [this](const std::function<void()>& step) { dispatch(step); });
        syncWindow(*widget, factor);
        anyVisible = anyVisible || model->visible;
        timers.insert(timers.end(), model->timers().begin(), model->timers().end());
    }
    m_timers.sync(timers);
    m_syncing = false;
    // Emitted after every sync that finds no visible model, including when the source lists none.
    if (!anyVisible) emit allWindowsHidden();
}

void WindowRenderer::syncWindow(WindowWidget& widget, double factor)
{
    widget.sync(factor);
    const WindowModel& model = widget.model();
    // A window is placed only when it becomes visible. After that, only an uncentred window
    // follows its model's place.
    if (model.visible && !widget.isVisible()) {
        place(widget, factor);
        widget.show();
        if (model.topmost) widget.raise();
    } else if (!model.visible && widget.isVisible()) {
        widget.hide();
    } else if (model.visible && !model.centred) {
        const QPoint at(twipsgeometry::toPixels(model.place.left, factor),
                        twipsgeometry::toPixels(model.place.top, factor));
        // The last position set is kept on the widget, so a window the player moved is moved back
        // only when the model's place itself changes.
        if (widget.property("vantorPlacedAt").toPoint() != at) {
            widget.setProperty("vantorPlacedAt", at);
            widget.move(at);
        }
    }
    // Attention asked for since the last sync (a new window's earlier requests are not news).
    const auto seen = m_attentionSeen.find(&model);
    const unsigned long requests = model.attentionRequests();
    if (seen == m_attentionSeen.end()) {
        m_attentionSeen[&model] = requests;
    } else if (seen->second != requests) {
        seen->second = requests;
        // Only a change in the count matters, so several requests between syncs give one alert. A
        // request that finds the window hidden or active gives no alert then or later.
        if (m_alert && widget.isVisible() && !widget.isActiveWindow()) m_alert(&widget);
    }
}

void WindowRenderer::place(WindowWidget& widget, double factor)
{
    const WindowModel& model = widget.model();
    if (!model.centred) {
        const QPoint at(twipsgeometry::toPixels(model.place.left, factor),
                        twipsgeometry::toPixels(model.place.top, factor));
        widget.setProperty("vantorPlacedAt", at);
        widget.move(at);
        return;
    }
    QRect over;
    if (m_ownerOf) {
        const WindowWidget* owner = window(m_ownerOf(model.name()));
        if (owner && owner->isVisible()) over = owner->frameGeometry();
    }
    // Falls back to the widget's screen, or the primary screen, when there is no owner or the
    // owner is not visible.
    if (over.isNull()) {
        const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
        if (screen) over = screen->availableGeometry();
    }
    const QSize size = widget.windowSize(factor);
    // Example: over the area from 0,0 to 1919,1039 (centre 959, 519), a 400x300 window goes to
    // 759, 369.
    widget.move(over.center() - QPoint(size.width() / 2, size.height() / 2));
}

WindowWidget* WindowRenderer::window(const std::string& name) const
{
    for (const auto& [model, widget] : m_widgets)
        if (model->name() == name) return widget;
    return nullptr;
}

QWidget* WindowRenderer::control(const std::string& window, const std::string& name) const
{
    const WindowWidget* widget = this->window(window);
    return widget ? widget->controlWidget(name) : nullptr;
}

QPixmap WindowRenderer::grab(const std::string& name)
{
    // Syncs everything first, so a window made since the last event exists. The window is then
    // synced again and polished, so the picture shows its current layout.
    syncAll();
    WindowWidget* widget = window(name);
    if (!widget) return {};
    widget->sync(scale());
    widget->ensurePolished();
    return widget->grab();
}

} // namespace vantor
