/*
 * Keeps sit-out mode in TableState.SitOutMode and mirrors it to the room's sit-out field. Button
 * and badge clicks switch it and tell the room, and the deal counts hands dealt without this seat.
 * After a pull, matchRoom resends the mode when the room's field disagrees.
 */
#include "table/betting/SitOut.h"

#include "protocol/FieldValues.h"
#include "protocol/PushChannels.h"
#include "table/TableControls.h"

namespace vantor {

void SitOut::tellRoom()
{
    // Without an own seat nothing is written or pushed; the local mode still changes.
    if (m_context.record.ownSeat() == 0) return;
    m_context.record.set(field::SitOut,
                         std::string(m_context.state.SitOutMode == 1 ? flag::Set : flag::Clear));
    m_context.link.DataPush(channel::SitOut);
}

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
        tellRoom();
        return;
    }
    state.SitOutMode = 1;
    WindowModel& form = m_context.form;
    form[controls::SitOutBadge].visible = true;
    form[controls::SitOutCount].visible = true;
    // HandsSatOut carries on from earlier sit-outs; only reset sets it to 0.
    form[controls::SitOutCount].text = std::to_string(state.HandsSatOut);
    if (form.has(controls::TalkList)) form[controls::TalkList].items.push_back(Note);
    form.touch();
    tellRoom();
}

void SitOut::badgeClick()
{
    if (m_context.state.SitOutMode != 1) return;
    turnOff();
    tellRoom();
}

void SitOut::countHand()
{
    TableState& state = m_context.state;
    const TableRecord& record = m_context.record;
    if (state.SitOutMode != 1 || record.ownSeat() == 0) return;
    // The dealt seats are read as single digits: own seat 3 and field "135" mean the seat was
    // dealt, so nothing is counted.
    if (record[field::DealtSeats].find(static_cast<char>('0' + record.ownSeat())) != std::string::npos)
        return;
    ++state.HandsSatOut;
    m_context.form[controls::SitOutCount].text = std::to_string(state.HandsSatOut);
    m_context.form.touch();
}

void SitOut::matchRoom()
{
    if (m_context.state.SeatedFlag != 1) return;
    const std::string& room = m_context.record[field::SitOut];
    if (room != flag::Set && room != flag::Clear) return; // a room that does not say
    if ((room == flag::Set) != (m_context.state.SitOutMode == 1)) tellRoom();
}

void SitOut::reset()
{
    // Unlike a click, the reset tells the room nothing.
    turnOff();
    m_context.state.HandsSatOut = 0;
}

} // namespace vantor
