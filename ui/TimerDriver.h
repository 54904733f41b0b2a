#pragma once

#include "platform/Timer.h"

#include <QObject>

#include <functional>
#include <map>
#include <vector>

class QTimer;

namespace vantor {

// Drives window timers with Qt timers: every enabled Timer gets a running QTimer at its interval,
// a disabled one a stopped QTimer. Each timeout calls the tick function with the timer (which
// decides whether to tick it). Timers that no longer exist lose their QTimer at the next sync.
class TimerDriver final : public QObject
{
public:
    using Tick = std::function<void(Timer&)>;

    TimerDriver(Tick tick, QObject* parent = nullptr);
    void sync(const std::vector<Timer*>& timers);
    bool running(const Timer& timer) const;

private:
    Tick m_tick;
    std::map<Timer*, QTimer*> m_qtimers;
};

} // namespace vantor
