#pragma once

#include "platform/Control.h"
#include "platform/WindowModel.h"

#include <functional>

class QWidget;

namespace vantor {

// Receives what the player did to a control as a step that first writes the new text or value
// into the window model and then tells the window's logic (events may be null).
class ControlEventSink
{
public:
    using Step = std::function<void(WindowModel& model, WindowEvents* events)>;
    virtual ~ControlEventSink() = default;
    virtual void forward(const Step& step) = 0;
};

// Connects a control's widget to the sink: clicks of buttons, labels, pictures, shapes and panels;
// double-clicks; typing into text boxes (the text, then changed); key presses in text boxes (the
// character code, 13 for Enter, 27 for Escape, 8 for Backspace); check box clicks (value 0/1,
// then click); list rows (value = row, then itemClick / itemDoubleClick); combo box choices
// (text and value, then click) and typing (changed); slider moves (value, then changed).
void connectControlEvents(const Control& control, QWidget* widget, ControlEventSink& sink);

} // namespace vantor
