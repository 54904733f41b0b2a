#pragma once

#include "platform/Environment.h"
#include "platform/Timer.h"
#include "platform/WindowModel.h"
#include "update/ProgramSwap.h"

#include <functional>
#include <optional>

namespace vantor {

// The window of the update applier VantorUP ("Vantor AUTOMATIC UPDATE running"): a countdown from
// 10 that gives the player program time to end, one second per tick, and on the tenth tick the
// swap of the program file (ProgramSwap), which starts the player program again, old or new; then
// VantorUP ends. The window has no way to be closed by the user: the swap must not be cut short.
class ApplierWindow final : public WindowEvents
{
public:
    static constexpr const char* CountdownLabel = "CountdownLabel";
    static constexpr const char* NoticeLabel = "NoticeLabel";
    static constexpr int Seconds = 10;

    ApplierWindow(ProgramSwap& swap, ProgramControl& program);

    WindowModel& model() { return m_model; }
    Timer& timer() { return m_timer; }
    int counter() const { return m_counter; }
    // The swap's result once it ran.
    std::optional<ProgramSwap::Result> result() const { return m_result; }
    // For kill drills: the swap stops after this step, stopped() runs, and VantorUP does not end by
    // itself.
    void stopAfter(ProgramSwap::Step step, std::function<void()> stopped)
    {
        m_stopAfter = step;
        m_stopped = std::move(stopped);
    }

    void load();
    bool closeRequested() override { return false; }

private:
    void tick();

    ProgramSwap& m_swap;
    ProgramControl& m_program;
    WindowModel m_model;
    Timer m_timer;
    int m_counter = 0;
    std::optional<ProgramSwap::Step> m_stopAfter;
    std::function<void()> m_stopped;
    std::optional<ProgramSwap::Result> m_result;
};

} // namespace vantor
