/*
 * Acts on two server commands read from the record at each working tick. The table-position
 * re-send is checked first, then the logout. Each command runs only while its field holds exactly
 * "1".
 */
#include "table/tick/TableChangeLogout.h"

#include "protocol/PushChannels.h"
#include "table/TableControls.h"
#include "table/tick/TableSteps.h"

namespace vantor {

void TableChangeLogout::AmTableChangeLogout()
{
    // Once a re-send sets pending to 2, a field 158 that still holds "1" cannot trigger it again.
    if (m_context.record[field::ResendRequest] == "1" && m_context.state.SeatRequestPending == 1)
        resendTablePosition();
    if (m_context.record[field::Logout] == "1") serverLogout();
}

void TableChangeLogout::resendTablePosition()
{
    TableState& state = m_context.state;
    WindowModel& form = m_context.form;
    // Pending is marked before anything is pushed, so a second "1" in the same hand is ignored.
    state.SeatRequestPending = 2;
    // Seated anew: back from sitting out, the count at 0, and no badge that the room would not
    // bear out.
    state.SitOutMode = 0;
    state.HandsSatOut = 0;
    form[controls::SitOutBadge].visible = false;
    form[controls::SitOutCount].visible = false;
    m_context.record.set(field::TablePosition, state.SeatRequest);
    m_context.link.DataPush(channel::TablePosition);
    Control& status = form[controls::DealerStatus];
    // The status shows the image of the first dealer status picture.
    status.picture = form[controls::at(controls::DealerStatusPictures, 0)].picture;
    status.visible = true;
    form[controls::ProgressImage].visible = true;
    form.touch();
}

void TableChangeLogout::serverLogout()
{
    // The field is reset in the record and pushed before the rest, so the next tick sees "0".
    m_context.record.set(field::Logout, "0");
    m_context.link.DataPush(channel::Logout);
    // Before the window is built, `steps` is null and no turn is ended.
    if (m_context.steps) m_context.steps->hand.betting().endTurn();
    m_context.link.sendOfflineNotice();
    m_context.state.AtTable = 0;
    m_context.state.SeatedFlag = 0;
    m_context.state.LiveVideoFlag = 0;
    m_context.form.visible = false;
    m_context.form.touch();
    // `TableActive` is not changed here, so the tick keeps running after the logout.
    m_context.lobby.showLobby();
}

} // namespace vantor
