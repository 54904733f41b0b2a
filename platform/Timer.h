#pragma once

#include <functional>
#include <string>
#include <utility>

namespace vantor {

// A window timer as an object with a tick method. The Qt layer ticks every enabled timer once
// per interval; tests call tick() themselves. A tick of a disabled timer does nothing, and a
// handler may turn its own timer off and on.
class Timer
{
public:
    Timer(std::string name, int intervalMs, std::function<void()> handler)
        : m_name(std::move(name)), m_intervalMs(intervalMs), m_handler(std::move(handler))
    {
    }

    const std::string& name() const { return m_name; }
    int intervalMs() const { return m_intervalMs; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    void tick()
    {
        if (m_enabled && m_handler) m_handler();
    }

private:
    std::string m_name;
    int m_intervalMs;
    std::function<void()> m_handler;
    bool m_enabled = false;
};

} // namespace vantor
