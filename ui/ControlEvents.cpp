/*
 * Wires each control's Qt widget to a ControlEventSink. Each player action becomes a Step closure
 * that holds copies of the control name and the new text, value, row or state. The closure is
 * handed to sink.forward. When the step runs, it writes the model, calls touch, then calls the
 * WindowEvents handler. Built-in actions arrive by Qt signals. Mouse and key input without a
 * signal is caught by an InputForwarder event filter parented to the widget. The lambdas capture
 * the sink by reference, so the sink has to outlive every connected widget.
 */
#include "ui/ControlEvents.h"

#include "ui/InputForwarder.h"
#include "ui/MediaHosts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

namespace vantor {

namespace {

// The step leaves the model alone: a button click has no state to record.
void forwardClick(ControlEventSink& sink, const std::string& name)
{
    sink.forward([name](WindowModel&, WindowEvents* events) {
        if (events) events->click(name);
    });
}

void forwardText(ControlEventSink& sink, const std::string& name, const QString& text)
{
    // The text is converted to std::string now, so the step does not read the widget when it runs
    // later.
    sink.forward([name, text = text.toStdString()](WindowModel& model, WindowEvents* events) {
        // The text is written before touch and changed, so the handler reads the new text from the
        // model.
        model[name].text = text;
        model.touch();
        if (events) events->changed(name);
    });
}

} // namespace

void connectControlEvents(const Control& control, QWidget* widget, ControlEventSink& sink)
{
    // A null widget, as menu items have, gets no connections.
    if (!widget) return;
    // The name is copied because the lambdas outlive both this call and the Control reference.
    const std::string name = control.name;
    switch (control.kind) {
    case ControlKind::Label:
    case ControlKind::Picture:
    case ControlKind::Shape:
    case ControlKind::Panel:
        // Clicks but no keys: these kinds report presses, releases, clicks and double-clicks
        // through the filter. The widget, as parent, deletes the filter.
        widget->installEventFilter(new InputForwarder(name, true, false, sink, widget));
        break;
    case ControlKind::Button:
        // The static_cast relies on createControlWidget having made a QPushButton for this kind.
        // Using the widget as context ends the connection when the widget is destroyed.
        QObject::connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, widget,
                         [&sink, name] { forwardClick(sink, name); });
        break;
    case ControlKind::TextBox:
        // Keys but no clicks: a text box reports key presses through the filter.
        widget->installEventFilter(new InputForwarder(name, false, true, sink, widget));
        if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            // textEdited is emitted only for the player's edits, not for the setText of a sync, so
            // synced text is not sent back.
            QObject::connect(line, &QLineEdit::textEdited, widget,
                             [&sink, name](const QString& text) { forwardText(sink, name, text); });
        } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
            // QPlainTextEdit has no user-only signal. textChanged is also emitted when a sync
            // calls setPlainText, so such a sync forwards its text too.
            QObject::connect(box, &QPlainTextEdit::textChanged, widget,
                             [&sink, name, box] { forwardText(sink, name, box->toPlainText()); });
        }
        break;
    case ControlKind::CheckBox:
        // clicked is not emitted by setChecked, so only the player's clicks reach the sink.
        QObject::connect(static_cast<QCheckBox*>(widget), &QCheckBox::clicked, widget,
                         [&sink, name](bool checked) {
                             sink.forward([name, checked](WindowModel& model, WindowEvents* events) {
                                 // Value is 1 for checked and 0 for cleared, written before click
                                 // so the handler sees the new state.
                                 model[name].value = checked ? 1 : 0;
                                 model.touch();
                                 if (events) events->click(name);
                             });
                         });
        break;
    case ControlKind::ListBox: {
        auto* list = static_cast<QListWidget*>(widget);
        QObject::connect(list, &QListWidget::itemClicked, widget, [&sink, name, list](QListWidgetItem* item) {
            // The row is read when the signal is emitted, so the step holds a plain number rather
            // than the item.
            const int row = list->row(item);
            sink.forward([name, row](WindowModel& model, WindowEvents* events) {
                // The row goes into value, the field syncItems reads to select a row, so the next
                // sync keeps the player's selection.
                model[name].value = row;
                model.touch();
                if (events) events->itemClick(name, row);
            });
        });
        QObject::connect(list, &QListWidget::itemDoubleClicked, widget,
                         [&sink, name, list](QListWidgetItem* item) {
                             const int row = list->row(item);
                             sink.forward([name, row](WindowModel& model, WindowEvents* events) {
                                 model[name].value = row;
                                 model.touch();
                                 if (events) events->itemDoubleClick(name, row);
                             });
                         });
        break;
    }
    case ControlKind::ComboBox: {
        auto* box = static_cast<QComboBox*>(widget);
        // activated is emitted for the player's choice, not for the clear or setEditText of a
        // sync.
        QObject::connect(box, &QComboBox::activated, widget, [&sink, name, box](int index) {
            // The item text is captured with its index: choosing index 2 of "A", "B", "C" stores
            // value 2 and text "C".
            sink.forward([name, index, text = box->itemText(index).toStdString()](WindowModel& model,
                                                                                  WindowEvents* events) {
                model[name].value = index;
                model[name].text = text;
                model.touch();
                if (events) events->click(name);
            });
        });
        // createControlWidget makes combo boxes editable, so a line edit is normally present;
        // typing then reports changed with the typed text.
        if (box->lineEdit())
            QObject::connect(box->lineEdit(), &QLineEdit::textEdited, widget,
                             [&sink, name](const QString& text) { forwardText(sink, name, text); });
        break;
    }
    case ControlKind::Slider:
        // valueChanged is also emitted by setRange or setValue during a sync, unlike the
        // player-only signals above.
        QObject::connect(static_cast<QSlider*>(widget), &QSlider::valueChanged, widget,
                         [&sink, name](int value) {
                             sink.forward([name, value](WindowModel& model, WindowEvents* events) {
                                 model[name].value = value;
                                 model.touch();
                                 if (events) events->changed(name);
                             });
                         });
        break;
    case ControlKind::Video:
        // The media player host reports its play state by a signal (the placeholder has none).
        if (auto* player = qobject_cast<PlayStateWidget*>(widget))
            QObject::connect(player, &PlayStateWidget::playStateChanged, widget, [&sink, name](int state) {
                // Only the play state is passed on; the model is not written.
                sink.forward([name, state](WindowModel&, WindowEvents* events) {
                    if (events) events->playStateChange(name, state);
                });
            });
        break;
    // These kinds have no player input to forward.
    case ControlKind::ProgressBar:
    case ControlKind::Browser:
    case ControlKind::MenuItem:
        break;
    }
}

} // namespace vantor
