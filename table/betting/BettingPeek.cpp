#include "table/betting/BettingPeek.h"

#include "protocol/PushChannels.h"
#include "table/TableControls.h"
#include "table/betting/BettingControls.h"

namespace vantor {

using namespace handctl;

void BettingPeek::showFaces(bool faces)
{
    WindowModel& form = m_context.form;
    Control& first = form[controls::at(controls::FirstCards, 4)];
    Control& second = form[controls::at(controls::SecondCards, 4)];
    if (faces) {
        second.picture = form[at(FaceUpCards, 0)].picture;
        first.picture = form[at(FaceUpCards, 1)].picture;
    } else {
        first.picture = CardBack;
        second.picture = CardBack;
    }
    m_context.state.Peeking = faces ? 1 : 0;
    form.touch();
}

void BettingPeek::ownCardPressed(int position)
{
    if (position != 4 || m_context.state.Peeking != 0) return;
    showFaces(true);
}

void BettingPeek::ownCardReleased(int position)
{
    if (position != 4 || m_context.state.Peeking != 1) return;
    showFaces(false);
    RoomLink& link = m_context.link;
    link.setPeekCount(link.PeekCount() + 1);
    link.DataPush(channel::PeekCounter);
}

void BettingPeek::faceUpPressed()
{
    showFaces(m_context.state.Peeking == 0);
}

} // namespace vantor
