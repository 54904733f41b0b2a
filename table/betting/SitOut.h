#pragma once

#include "table/tick/TableContext.h"

namespace vantor {

// Sit-out mode: the sit-out button switches it; on, it shows the badge and the count label with
// `HandsSatOut`; off, it hides both. A click on the badge or the count label turns it off.
// While it is on, every turn is answered by itself (check with nothing to call, else fold).
class SitOut
{
public:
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
