/*
 * Leaving the table window. leaveTable holds the steps every exit shares. The public exits add
 * hiding the monitor and seated panel, or stopping the showdown. Both countdown exits act only
 * while the countdown panel is shown.
 */
#include "table/entry/TableExit.h"

#include "table/TableControls.h"
#include "table/tick/TableSteps.h"

namespace vantor {

void TableExit::leaveTable()
{
    TableState& state = m_context.state;
    WindowModel& form = m_context.form;
    if (m_context.steps) m_context.steps->hand.betting().endTurn();
    m_context.link.sendOfflineNotice();
    state.SitOutMode = 0;
    form[controls::SitOutBadge].visible = false;
    form[controls::SitOutCount].visible = false;
    form.visible = false;
    // The lobby is moved to the table window's place before showLobby, so it appears where the
    // table stood.
    m_context.lobby.moveLobby(form.place.left, form.place.top);
    state.AtTable = 0;
    state.SeatedFlag = 0;
    m_context.sounds.play("install_complete.wma");
    form.touch();
    m_context.lobby.showLobby();
}

void TableExit::stopShowdown()
{
    WindowModel& form = m_context.form;
    // Without steps, only the showdown timer is stopped; the three panels below are hidden either
    // way.
    if (m_context.steps)
        m_context.steps->showdown.stopForLeave();
    else
        m_context.timers.ShowdownTimer.setEnabled(false);
    form[controls::WinnersPanel].visible = false;
    form[controls::DealerStatus].visible = false;
    form[controls::CountdownPanel].visible = false;
    form.touch();
}

void TableExit::quitGame()
{
    leaveTable();
    m_context.form[controls::TableMonitor].visible = false;
    m_context.form[controls::SeatedPanel].visible = false;
}

void TableExit::leaveByCountdownPanel()
{
    // A click while the panel is hidden does nothing.
    if (!m_context.form[controls::CountdownPanel].visible) return;
    leaveTable();
    stopShowdown();
    m_context.form[controls::TableMonitor].visible = false;
    m_context.form[controls::SeatedPanel].visible = false;
}

void TableExit::leaveByCountdownLabel()
{
    if (!m_context.form[controls::CountdownPanel].visible) return;
    m_context.timers.ShowdownTimer.setEnabled(false);
    leaveTable();
    stopShowdown();
}

} // namespace vantor
