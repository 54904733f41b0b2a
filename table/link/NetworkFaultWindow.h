#pragma once

#include "platform/WindowModel.h"

namespace vantor {

// The network fault window (`Form9`): a window without controls of its own that an empty table
// pull shows (without blocking the table) and the next accepted pull hides. Its caption and
// first three lines are fixed; the fourth line counts the reconnect attempts.
class NetworkFaultWindow
{
public:
    static constexpr const char* Caption = "Vantor Poker VPN II Tunnel is not found";
    static constexpr const char* CounterLabel = "Label4";

    NetworkFaultWindow();

    WindowModel& model() { return m_model; }
    const WindowModel& model() const { return m_model; }
    bool shown() const { return m_model.visible; }
    void show();
    void hide();
    // The counter line becomes "Reconnect attempts " + count.
    void setAttempts(int count);
    const std::string& counterLine() const { return m_model[CounterLabel].text; }

private:
    WindowModel m_model;
};

} // namespace vantor
