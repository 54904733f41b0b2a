#pragma once

#include "table/tick/TableContext.h"

namespace vantor {

// Sit-out mode: the sit-out button switches it; on, it shows the badge and the count label with
// `HandsSatOut`; off, it hides both. A click on the badge or the count label turns it off.
// The room keeps the choice: each switch writes "1" (out) or "0" (back) into field 77 and pushes
// it on channel 9, and the room then deals the seat no cards and charges it no blinds until the
// player comes back (back, he posts a big blind unless a blind falls on him anyway). After every
// pull the program compares the room's field 77 with the mode and sends the mode again when they
// differ (a lost push, or a seat taken again that the room still keeps out). While the mode is on,
// a turn of a hand dealt before is answered by itself (check with nothing to call, else fold), and
// `HandsSatOut` counts the hands the room dealt without this seat (at each deal command), so the
// count is what the room did.
class SitOut
{
public:
    static constexpr const char* Note =
        "Sitting out: you are dealt no cards and post no blinds until you come back; back in, you post "
        "a big blind unless the blinds come to you.";

    explicit SitOut(TableContext& context) : m_context(context) {}

    void buttonClick();
    void badgeClick();
    // The deal: counts the hand while the mode is on and the room dealt it without this seat (the
    // seats of field 165 are final only once the cards are out).
    void countHand();
    // After a pull: the room learns the mode again when its field 77 says otherwise.
    void matchRoom();
    // Taking a seat: the mode off and the count at 0.
    void reset();

private:
    void turnOff();
    void tellRoom();

    TableContext& m_context;
};

} // namespace vantor
