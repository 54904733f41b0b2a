#pragma once

#include "table/tick/TableContext.h"

namespace vantor {

// Sit-out mode: the sit-out button switches it; on, it shows the badge and the count label with
// `HandsSatOut`; off, it hides both. A click on the badge or the count label turns it off.
// While it is on, every turn is answered by itself (check with nothing to call, else fold). The
// room still deals the seat in and posts its blinds, so turning the mode on writes a note saying
// so into the talk list.
class SitOut
{
public:
    static constexpr const char* Note =
        "Sitting out: you are still dealt in and your blinds are posted; your turns are checked or folded "
        "for you.";

    explicit SitOut(TableContext& context) : m_context(context) {}

    void buttonClick();
    void badgeClick();
    // The new hand: counts the hand while the mode is on.
    void countHand();

private:
    void turnOff();

    TableContext& m_context;
};

} // namespace vantor
