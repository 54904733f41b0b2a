/*
 * Builds the applier's countdown window and drives it from a one-second timer: load() resets the
 * count and starts the timer, each tick lowers the shown number, and the tick that reaches Seconds
 * turns the timer off and runs the program swap. Unless the swap stopped for a drill, the window
 * is then hidden and the program quits.
 */
#include "update/ApplierWindow.h"

namespace vantor {

ApplierWindow::ApplierWindow(ProgramSwap& swap, ProgramControl& program)
    : m_swap(swap), m_program(program),
      m_model("VantorUP", "Vantor AUTOMATIC UPDATE running", {0, 0, 5040, 2400}),
      m_timer("Timer1", 1000, [this] { tick(); })
{
    m_model.events = this;
    m_model.centred = true;
    m_model.topmost = true;
    auto& notice = m_model.add(NoticeLabel, ControlKind::Label, {240, 180, 4560, 600},
                               "VantorPoker is being updated and starts again when the count ends.");
    notice.foreColor = 0x000080;
    auto& countdown = m_model.add(CountdownLabel, ControlKind::Label, {1920, 900, 1200, 1080}, "10");
    countdown.fontPoints = 36;
    countdown.bold = true;
    countdown.foreColor = 0x800000;
    m_model.addTimer(m_timer);
}

void ApplierWindow::load()
{
    m_model.centred = true;
    m_counter = 0;
    m_model.visible = true;
    m_timer.setEnabled(true);
    m_model.touch();
}

void ApplierWindow::tick()
{
    ++m_counter;
    // After the third tick 10 − 3 shows "7"; the last tick shows "0" just before the swap runs.
    m_model[CountdownLabel].text = std::to_string(Seconds - m_counter);
    m_model.touch();
    if (m_counter < Seconds) return;
    m_timer.setEnabled(false);
    m_result = m_swap.run(m_stopAfter);
    // A stopped drill returns here, so the applier keeps running.
    if (*m_result == ProgramSwap::Result::Stopped) {
        if (m_stopped) m_stopped();
        return;
    }
    // The window goes first: a window that refuses to close would hold the program open.
    m_model.visible = false;
    m_model.touch();
    m_program.quit();
}

} // namespace vantor
