#pragma once

#include "table/tick/TableContext.h"

namespace vantor {

// Peeking at the own hole cards. The own card images (display position 4) show the card back; a
// press on either shows the faces (the second image the first hole card, the first image the
// second), and the release turns them back, counts the peek and pushes the count on channel 10.
// A press on a face-up card picture toggles the faces without counting. Presses and releases at
// other display positions do nothing.
//
// With "Show my cards face up" chosen (`CardsFaceUp`) the own card images show the faces of the
// hole cards of the record as soon as both are known, at every pull, and a press on them does
// nothing: nothing is peeked at, so no peek is counted or pushed.
class BettingPeek
{
public:
    explicit BettingPeek(TableContext& context) : m_context(context) {}

    // Turns the face-up choice on or off; the own cards follow at once.
    void setFaceUp(bool faceUp);
    // Draws the hole cards of the record face up when the choice is on (after each pull).
    void showFaceUpCards();

    void ownCardPressed(int position);
    void ownCardReleased(int position);
    void faceUpPressed();

private:
    void showFaces(bool faces);

    TableContext& m_context;
};

} // namespace vantor
