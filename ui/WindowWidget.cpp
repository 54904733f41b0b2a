/*
 * Shows one window model as a top-level Qt window. It holds a client area with one widget per
 * control, a menu bar built from the menu-item controls, and a painted back colour and background
 * picture. sync brings the widget in line with the model and adds the controls appended since the
 * last call. While sync runs, m_syncing is set, so the change signals it causes are not taken for
 * player actions. Player actions, close requests, activation, loose key presses and resizes made
 * by the player reach the model's event handlers through the dispatch function.
 */
#include "ui/WindowWidget.h"

#include "ui/ControlFactory.h"
#include "ui/ControlSync.h"
#include "ui/InputForwarder.h"
#include "ui/TwipsGeometry.h"
#include "ui/art/Artwork.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

namespace vantor {

namespace {

QString qText(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

WindowWidget::WindowWidget(WindowModel& model, Dispatch dispatch)
    : QWidget(nullptr, Qt::Window), m_model(model), m_dispatch(std::move(dispatch))
{
    setObjectName(qText(model.name()));
    // This window does not count toward Qt quitting when its last window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    addMissingControls();
}

// Controls from index m_controlCount on are treated as new. m_widgets is keyed by name, so a later
// control with the same name replaces the earlier entry.
void WindowWidget::addMissingControls()
{
    const auto& controls = m_model.controls();
    bool menusChanged = false;
    for (std::size_t i = m_controlCount; i < controls.size(); ++i) {
        const Control& control = controls[i];
        // Menu items get no widget. Any new menu item rebuilds the whole menu bar after the loop.
        if (control.kind == ControlKind::MenuItem) {
            menusChanged = true;
            continue;
        }
        QWidget* widget = createControlWidget(control, m_client);
        connectControlEvents(control, widget, *this);
        m_widgets[control.name] = widget;
    }
    // Children of panels move into their panel; raising in model order keeps the drawing order.
    for (std::size_t i = m_controlCount; i < controls.size(); ++i) {
        const Control& control = controls[i];
        const auto widget = m_widgets.find(control.name);
        if (widget == m_widgets.end()) continue;
        if (!control.parent.empty()) {
            const auto panel = m_widgets.find(control.parent);
            // A control named as its own parent is left where it is.
            if (panel != m_widgets.end() && panel->second != widget->second)
                widget->second->setParent(panel->second);
        }
        widget->second->raise();
    }
    m_controlCount = controls.size();
    if (menusChanged) buildMenus();
}

// Rebuilds every menu from scratch. A parent must come before its items in model order, since only
// menus already built can be found. An item whose parent is not found yet is treated as top level.
void WindowWidget::buildMenus()
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        m_menuBar->setNativeMenuBar(false);
    }
    m_menuBar->clear();
    m_actions.clear();
    std::map<std::string, QMenu*, std::less<>> menus;
    const auto& controls = m_model.controls();
    const auto hasChildren = [&controls](const std::string& name) {
        for (const auto& other : controls)
            if (other.kind == ControlKind::MenuItem && other.parent == name) return true;
        return false;
    };
    m_menuCount = 0;
    for (const auto& control : controls) {
        if (control.kind != ControlKind::MenuItem) continue;
        ++m_menuCount;
        const auto owner = menus.find(control.parent);
        QAction* action = nullptr;
        const auto forwardTrigger = [this](QAction* item, const std::string& name) {
            connect(item, &QAction::triggered, this, [this, name] {
                forward([name](WindowModel&, WindowEvents* events) {
                    if (events) events->click(name);
                });
            });
        };
        // A top-level item becomes a bar action when it has no items and a bar menu when it has
        // some. An inner item with items becomes a submenu; any other inner item becomes a
        // separator ("-") or a plain action.
        if (owner == menus.end() && !hasChildren(control.name)) {
            // A top-level menu without items acts as soon as it is chosen.
            action = m_menuBar->addAction(qText(control.text));
            forwardTrigger(action, control.name);
        } else if (owner == menus.end()) {
            QMenu* menu = m_menuBar->addMenu(qText(control.text));
            menus[control.name] = menu;
            action = menu->menuAction();
        } else if (hasChildren(control.name)) {
            QMenu* menu = owner->second->addMenu(qText(control.text));
            menus[control.name] = menu;
            action = menu->menuAction();
        } else if (control.text == "-") {
            action = owner->second->addSeparator();
        } else {
            action = owner->second->addAction(qText(control.text));
            // Only plain items can carry a check mark, and a nonzero model value means checked.
            action->setCheckable(control.checkable);
            action->setChecked(control.checkable && control.value != 0);
            forwardTrigger(action, control.name);
        }
        action->setObjectName(qText(control.name));
        m_actions[control.name] = action;
    }
}

void WindowWidget::syncMenus()
{
    for (const auto& control : m_model.controls()) {
        if (control.kind != ControlKind::MenuItem) continue;
        const auto found = m_actions.find(control.name);
        if (found == m_actions.end()) continue;
        QAction* action = found->second;
        if (!action->isSeparator() && action->text() != qText(control.text))
            action->setText(qText(control.text));
        if (action->isVisible() != control.visible) action->setVisible(control.visible);
        if (action->isEnabled() != control.enabled) action->setEnabled(control.enabled);
        // The window's logic decides the check mark; a trigger's own toggle is put back here.
        const bool checked = control.checkable && control.value != 0;
        if (action->isCheckable() && action->isChecked() != checked) action->setChecked(checked);
    }
}

int WindowWidget::menuHeight() const
{
    return m_menuBar ? m_menuBar->sizeHint().height() : 0;
}

QSize WindowWidget::windowSize(double scale) const
{
    const QRect client = twipsgeometry::toPixels(m_model.place, scale);
    return {client.width(), client.height() + menuHeight()};
}

void WindowWidget::sync(double scale)
{
    m_syncing = true;
    m_scale = scale;
    // New controls are added first, so every control that is not a menu item has its widget by the
    // loop below.
    if (m_model.controls().size() != m_controlCount) addMissingControls();
    if (windowTitle() != qText(m_model.caption)) setWindowTitle(qText(m_model.caption));
    // A topmost window stays above the others and is shown without taking focus.
    if (testAttribute(Qt::WA_ShowWithoutActivating) != m_model.topmost)
        setAttribute(Qt::WA_ShowWithoutActivating, m_model.topmost);
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != m_model.topmost)
        setWindowFlag(Qt::WindowStaysOnTopHint, m_model.topmost);

    // Example: a place of 6000 by 4500 twips at scale 1 gives a 400x300 client. With a 20-pixel
    // menu bar, the window is 400x320.
    const QSize wanted = windowSize(scale);
    if (m_model.fixedSize) {
        if (minimumSize() != wanted || maximumSize() != wanted) setFixedSize(wanted);
    } else {
        if (minimumSize() != QSize(0, 0) || maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) {
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        if (size() != wanted) resize(wanted);
    }
    const int top = menuHeight();
    if (m_menuBar) m_menuBar->setGeometry(0, 0, wanted.width(), top);
    const QRect client(0, top, wanted.width(), wanted.height() - top);
    if (m_client->geometry() != client) m_client->setGeometry(client);

    for (const auto& control : m_model.controls()) {
        const auto widget = m_widgets.find(control.name);
        if (widget != m_widgets.end()) syncControlWidget(control, widget->second, scale);
    }
    if (m_menuCount) syncMenus();
    // The back colour is stored plus one because an unset property reads as 0, so colour 0 still
    // counts as a change the first time. Dropping the cached picture makes paintEvent draw it
    // anew.
    if (m_backgroundKey != m_model.background ||
        property("vantorBackColor").toUInt() != m_model.backColor + 1) {
        setProperty("vantorBackColor", m_model.backColor + 1);
        m_backgroundKey = m_model.background;
        m_background = QPixmap();
        update();
    }
    m_syncing = false;
}

QWidget* WindowWidget::controlWidget(const std::string& name) const
{
    const auto found = m_widgets.find(name);
    return found == m_widgets.end() ? nullptr : found->second;
}

QAction* WindowWidget::menuAction(const std::string& name) const
{
    const auto found = m_actions.find(name);
    return found == m_actions.end() ? nullptr : found->second;
}

void WindowWidget::forward(const Step& step)
{
    // Widgets report their own changes while a sync sets them: those are not the player's.
    if (m_syncing) return;
    WindowModel& model = m_model;
    // The step is captured by value, so it outlives the caller's temporary.
    m_dispatch([&model, step] { step(model, model.events); });
}

void WindowWidget::closeEvent(QCloseEvent* event)
{
    // dispatch runs the step before it returns, so allowed holds the handler's answer when the
    // event is accepted or ignored below. A window without a handler always closes.
    bool allowed = true;
    WindowModel& model = m_model;
    m_dispatch([&model, &allowed] {
        allowed = model.events ? model.events->closeRequested() : true;
        if (allowed) {
            // The model is hidden as well, so the following sync sees the window as closed instead
            // of showing it again.
            model.visible = false;
            model.touch();
        }
    });
    if (allowed)
        event->accept();
    else
        event->ignore();
}

void WindowWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only becoming active is reported, and not when a sync's show or raise caused it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_syncing) {
        WindowModel& model = m_model;
        m_dispatch([&model] {
            if (model.events) model.events->activated();
        });
    }
}

void WindowWidget::keyPressEvent(QKeyEvent* event)
{
    // Only keys that the focused control did not take come here: an entry box keeps what is typed
    // into it. Alt and Ctrl combinations stay with the menus and the style.
    const Qt::KeyboardModifiers chords = Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
    if ((event->modifiers() & chords) || event->text().isEmpty() || event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int key = keyCharacterCode(*event);
    forward([key](WindowModel&, WindowEvents* events) {
        if (events) events->windowKeyPress(key);
    });
    event->accept();
}

void WindowWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only resizes that come from the window system are written back. Those made by sync or by the
    // program's own calls are not, and neither is any resize of a fixed-size window.
    if (m_syncing || !event->spontaneous() || m_model.fixedSize) return;
    const QSize client = size() - QSize(0, menuHeight());
    // The menu bar is taken off, and the scale of the last sync is used. Example: a 600x320 window
    // with a 20-pixel menu bar at scale 1 stores 9000 by 4500 twips.
    m_model.place.width = twipsgeometry::toTwips(client.width(), m_scale);
    m_model.place.height = twipsgeometry::toTwips(client.height(), m_scale);
    // The model is changed before the dispatch, so the resized handler sees the new size.
    m_model.touch();
    WindowModel& model = m_model;
    m_dispatch([&model] {
        if (model.events) model.events->resized();
    });
}

void WindowWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const std::uint32_t rgb = m_model.backColor;
    // backColor is read as 0xRRGGBB. Example: 0x102030 gives red 16, green 32 and blue 48.
    painter.fillRect(rect(), QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    if (m_backgroundKey.empty()) return;
    const QRect area = m_client->geometry();
    const qreal ratio = devicePixelRatioF();
    // The picture is cached in device pixels and rebuilt only when that size changes. Example: a
    // 400x300 client at ratio 2 needs an 800x600 picture.
    if (m_background.isNull() || m_background.size() != area.size() * ratio) {
        m_background = artworkPicture(m_backgroundKey, area.size() * ratio);
        m_background.setDevicePixelRatio(ratio);
    }
    if (!m_background.isNull()) painter.drawPixmap(area.topLeft(), m_background);
}

} // namespace vantor
