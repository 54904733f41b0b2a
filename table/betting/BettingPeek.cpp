/*
 * Handles peeking at the own hole cards, with press, release and the face-up choice sharing two
 * state flags. Peeking says whether the faces are drawn now, and CardsFaceUp blocks presses and
 * releases. showFaces swaps the pictures of the own card images, and showFaceUpCards draws them
 * from the record's hole cards instead.
 */
#include "table/betting/BettingPeek.h"

#include "protocol/PushChannels.h"
#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
#include "table/cards/Cards.h"
#include "table/tick/MajorTransfer.h"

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
    // Release checks this flag, so only a release after a press turns the cards back and counts a
    // peek.
    m_context.state.Peeking = faces ? 1 : 0;
    form.touch();
}

void BettingPeek::setFaceUp(bool faceUp)
{
    m_context.state.CardsFaceUp = faceUp ? 1 : 0;
    // Turning the choice off draws the backs and clears Peeking too.
    if (faceUp)
        showFaceUpCards();
    else
        showFaces(false);
}

void BettingPeek::showFaceUpCards()
{
    if (m_context.state.CardsFaceUp == 0) return;
    // Both hole cards must be known: a partial or empty field between hands draws nothing.
    const std::string& hole = m_context.values.HoleCards;
    const auto first = cardPictureIndex(hole.size() >= 2 ? std::string_view(hole).substr(0, 2) : "");
    const auto second = cardPictureIndex(hole.size() >= 4 ? std::string_view(hole).substr(2, 2) : "");
    // When either card is unknown, the images keep whatever they show.
    if (!first || !second) return;
    WindowModel& form = m_context.form;
    // As a peek shows them: the second image the first hole card, the first image the second.
    form[controls::at(controls::SecondCards, 4)].picture = cardPicture(*first);
    form[controls::at(controls::FirstCards, 4)].picture = cardPicture(*second);
    form.touch();
}

void BettingPeek::ownCardPressed(int position)
{
    if (m_context.state.CardsFaceUp != 0) return;
    if (position != 4 || m_context.state.Peeking != 0) return;
    showFaces(true);
}

void BettingPeek::ownCardReleased(int position)
{
    if (m_context.state.CardsFaceUp != 0) return;
    if (position != 4 || m_context.state.Peeking != 1) return;
    showFaces(false);
    RoomLink& link = m_context.link;
    // The count grows by one for each press-and-release pair and then goes to the room.
    link.setPeekCount(link.PeekCount() + 1);
    link.DataPush(channel::PeekCounter);
}

void BettingPeek::faceUpPressed()
{
    showFaces(m_context.state.Peeking == 0);
}

} // namespace vantor
