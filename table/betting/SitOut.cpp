#include "table/betting/SitOut.h"

#include "table/TableControls.h"

namespace vantor {

void SitOut::turnOff()
{
    m_context.state.SitOutMode = 0;
    m_context.form[controls::SitOutBadge].visible = false;
    m_context.form[controls::SitOutCount].visible = false;
    m_context.form.touch();
}

void SitOut::buttonClick()
{
    TableState& state = m_context.state;
    if (state.SitOutMode == 1) {
        turnOff();
        return;
    }
    state.SitOutMode = 1;
    WindowModel& form = m_context.form;
    form[controls::SitOutBadge].visible = true;
    form[controls::SitOutCount].visible = true;
    form[controls::SitOutCount].text = std::to_string(state.HandsSatOut);
    form.touch();
}

void SitOut::badgeClick()
{
    if (m_context.state.SitOutMode == 1) turnOff();
}

void SitOut::countHand()
{
    TableState& state = m_context.state;
    if (state.SitOutMode != 1) return;
    ++state.HandsSatOut;
    m_context.form[controls::SitOutCount].text = std::to_string(state.HandsSatOut);
    m_context.form.touch();
}

} // namespace vantor
