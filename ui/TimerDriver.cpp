/*
 * Keeps one Qt timer for each window Timer listed at the last sync. Each Qt timer is started or
 * stopped to match its Timer's enabled state, and its timeouts are passed to the tick function.
 */
#include "ui/TimerDriver.h"

#include <QTimer>

#include <algorithm>

namespace vantor {

TimerDriver::TimerDriver(Tick tick, QObject* parent) : QObject(parent), m_tick(std::move(tick)) {}

void TimerDriver::sync(const std::vector<Timer*>& timers)
{
    // deleteLater rather than delete, because a sync can run inside this QTimer's own timeout.
    for (auto it = m_qtimers.begin(); it != m_qtimers.end();) {
        if (std::find(timers.begin(), timers.end(), it->first) == timers.end()) {
            it->second->stop();
            it->second->deleteLater();
            it = m_qtimers.erase(it);
        } else {
            ++it;
        }
    }
    for (Timer* timer : timers) {
        // A Timer seen for the first time gets a null entry here, which is filled in below.
        QTimer*& qtimer = m_qtimers[timer];
        if (!qtimer) {
            qtimer = new QTimer(this);
            qtimer->setTimerType(Qt::CoarseTimer);
            connect(qtimer, &QTimer::timeout, this, [this, timer] {
                // The timer may have gone with its window since this timeout was queued.
                if (m_qtimers.count(timer)) m_tick(*timer);
            });
        }
        // Only a change of the enabled state starts or stops a QTimer, so syncing does not restart
        // a running one. An interval of 0 or less runs at 1 ms.
        if (timer->enabled() && !qtimer->isActive())
            qtimer->start(std::max(1, timer->intervalMs()));
        else if (!timer->enabled() && qtimer->isActive())
            qtimer->stop();
    }
}

bool TimerDriver::running(const Timer& timer) const
{
    const auto found = m_qtimers.find(const_cast<Timer*>(&timer));
    return found != m_qtimers.end() && found->second->isActive();
}

} // namespace vantor
