/*
 * Joins the table window to its showdown sequence. Showdown passes the window's hand commands and
 * timer ticks on to the ShowdownSequence, reading the board stage and game kind from the shared
 * TableContext state. The nested Host turns the sequence's requests into room pushes,
 * showdown-timer switching and changes to the window's controls, and it skips any control the
 * window lacks. Members are built in declaration order, so m_host and m_history exist before
 * m_sequence, which is given references to both.
 */
#include "table/showdown/Showdown.h"

#include "table/TableControls.h"
#include "table/showdown/ShowdownControls.h"
#include "table/tick/TableSteps.h"

namespace vantor {

namespace {
// The own action marker of each display position, hidden when the showdown starts, and the fold
// label lying over each position's cards, hidden at the tenth second.
std::string actionMarker(int position)
{
    return WindowModel::indexed("Image4", position);
}
std::string foldLabel(int position)
{
    return WindowModel::indexed("FoldLabel", position);
}
} // namespace

Showdown::Showdown(TableContext& context, HandHistoryWindow& history, CardLookup& cards)
    : m_context(context), m_host(context), m_history(history),
      m_sequence(context.record, context.form, history, cards, m_host)
{}

void Showdown::addControls(WindowModel& form)
{
    ShowdownSequence::addControls(form);
    // The has check stops a repeated call from adding a second menu item; the sequence's own
    // addControls adds the showdown panels.
    if (!form.has(HistoryMenuItem)) form.add(HistoryMenuItem, ControlKind::MenuItem, {}, "&Hand History");
}

void Showdown::showdownStart()
{
    m_sequence.start();
}

void Showdown::showdownTimerTick()
{
    m_sequence.tick(m_context.state.BoardStage, m_context.state.GameKind);
}

void Showdown::resetForNewHand()
{
    m_sequence.resetForNewHand();
    // This goes back to 1 after the sequence reset, so the next resolution does not take the river
    // as dealt until the stage is 4 again.
    m_context.state.BoardStage = 1;
}

void Showdown::ownHandFolded()
{
    m_history.MyHandMark = "FOLDED";
}

void Showdown::stopForLeave()
{
    m_sequence.stopForLeave();
}

void Showdown::Host::push(int channel)
{
    m_context.link.DataPush(channel);
}

void Showdown::Host::setShowdownTimer(bool enabled)
{
    m_context.timers.ShowdownTimer.setEnabled(enabled);
}

void Showdown::Host::resetActionDisplays()
{
    for (int position = 0; position < 9; ++position)
        showdown::setVisible(m_context.form, actionMarker(position), false);
}

void Showdown::Host::suspendActionIndicator()
{
    // When the context holds no steps object there is no indicator to suspend, and the call does
    // nothing.
    if (m_context.steps) m_context.steps->indicator.suspend();
}

void Showdown::Host::showLeaveButtons()
{
    WindowModel& form = m_context.form;
    if (!form.has(controls::CountdownPanel)) return;
    // Both visible and enabled are set before touch; disableLeave undoes them in the reverse
    // order.
    form[controls::CountdownPanel].visible = true;
    form[controls::CountdownPanel].enabled = true;
    form.touch();
}

void Showdown::Host::disableLeave()
{
    WindowModel& form = m_context.form;
    if (!form.has(controls::CountdownPanel)) return;
    form[controls::CountdownPanel].enabled = false;
    form[controls::CountdownPanel].visible = false;
    form.touch();
}

void Showdown::Host::hideFoldLabels()
{
    for (int position = 0; position < 9; ++position)
        showdown::setVisible(m_context.form, foldLabel(position), false);
}

} // namespace vantor
