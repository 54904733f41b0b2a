#pragma once

#include "ui/ControlEvents.h"

#include <QObject>

#include <string>

class QKeyEvent;

namespace vantor {

// The character code of a key press as the window logic reads it: 13 for Enter, 27 for Escape,
// 8 for Backspace, 9 for Tab, else the typed character (the key code for keys that type none).
int keyCharacterCode(const QKeyEvent& key);

// Watches one widget for mouse presses, releases, clicks, double-clicks and key presses that
// have no signal of their own and forwards them to the sink as mousePress, mouseRelease, click,
// doubleClick and keyPress of the control. A release always comes before the click it makes.
class InputForwarder final : public QObject
{
public:
    InputForwarder(std::string control, bool clicks, bool keys, ControlEventSink& sink, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string m_control;
    bool m_clicks;
    bool m_keys;
    ControlEventSink& m_sink;
};

} // namespace vantor
