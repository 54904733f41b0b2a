#pragma once

#include "ui/ControlEvents.h"

#include <QObject>

#include <string>

namespace vantor {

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
