#pragma once

#include "table/tick/TableContext.h"

namespace vantor {

// The deal animation: five seconds on the deal timer that lay the cards of a new hand face down.
// Each second adds 1 to `DealTick`. With own seat s (field 18 "1"-"9"), second 2 shows the first
// card images at (d - s + 4) mod 9 of every seat digit d of field 165 (the own seat at display
// position 4); second 4 the second card images the same way; digits outside "1"-"9" are ignored
// and a repeated digit draws once. A player the room did not deal in (sitting out) gets no cards.
// Second 5 stops the animation, sets `DealTick` to 0 and `HandDealt` to 1. Starting does not reset
// `DealTick`, so a running animation simply continues. `layNow` lays both cards at once, for a hand
// that was dealt before the window could show it (a seat taken again during a hand).
class DealAnimation
{
public:
    explicit DealAnimation(TableContext& context) : m_context(context) {}

    void start();
    void stop();
    void layNow();
    bool running() const;
    void tick();

private:
    void layCards(const char* images);

    TableContext& m_context;
};

} // namespace vantor
