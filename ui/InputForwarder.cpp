/*
 * Turns raw mouse and key events on a widget into sink steps that only call WindowEvents and never
 * write the model. keyCharacterCode maps a key press to the code the window logic reads. The
 * filter picks events by the clicks and keys switches set at construction. It then hands every
 * event on, so the widget still handles it.
 */
#include "ui/InputForwarder.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace vantor {

int keyCharacterCode(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    default:
        break;
    }
    const QString text = key.text();
    // A key that types nothing, such as an arrow, gives its Qt key code; typing "a" gives 97. Only
    // the first UTF-16 unit of the text counts.
    return text.isEmpty() ? key.key() : static_cast<int>(text.at(0).unicode());
}

InputForwarder::InputForwarder(std::string control, bool clicks, bool keys, ControlEventSink& sink,
                               QObject* parent)
    : QObject(parent), m_control(std::move(control)), m_clicks(clicks), m_keys(keys), m_sink(sink)
{}

bool InputForwarder::eventFilter(QObject* watched, QEvent* event)
{
    // Copied once so that each step holds its own name.
    const std::string name = m_control;
    if (m_clicks && event->type() == QEvent::MouseButtonPress) {
        // Only left-button presses are forwarded; the other buttons fall through.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_sink.forward([name](WindowModel&, WindowEvents* events) {
                if (events) events->mousePress(name);
            });
    } else if (m_clicks && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // A release of another button is handed on without any step.
        if (mouse->button() != Qt::LeftButton) return QObject::eventFilter(watched, event);
        // The release first (a peek ends wherever the button comes up), then the click when it
        // came up over the control.
        const bool inside = widget && widget->rect().contains(mouse->position().toPoint());
        m_sink.forward([name, inside](WindowModel&, WindowEvents* events) {
            if (!events) return;
            events->mouseRelease(name);
            if (inside) events->click(name);
        });
    } else if (m_clicks && event->type() == QEvent::MouseButtonDblClick) {
        m_sink.forward([name](WindowModel&, WindowEvents* events) {
            if (events) events->doubleClick(name);
        });
    } else if (m_keys && event->type() == QEvent::KeyPress) {
        const int key = keyCharacterCode(*static_cast<QKeyEvent*>(event));
        m_sink.forward([name, key](WindowModel&, WindowEvents* events) {
            if (events) events->keyPress(name, key);
        });
    }
    // The base result lets the widget still receive every event; for example, a text box still
    // types the key.
    return QObject::eventFilter(watched, event);
}

} // namespace vantor
