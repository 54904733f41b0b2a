#pragma once

#include "table/cards/Cards.h"
#include "table/tick/TableContext.h"

namespace vantor {

// The pot, the wager limits and the card faces as the record gives them, every working tick. The
// pot label reads "$ " + the pot. The pot counter's nine places show the pot's digits right-aligned
// (character k of L goes to place k + 8 - L); places left of the number show 0, and of a text
// longer than nine characters only the last nine are drawn; a non-digit draws as 0. The
// wager limits read "Min: " + MinBet and "Max: No Limit" (MaxBet "0") or "Max: " + MaxBet. The own
// hole cards go to the face-up cards, flop, turn and river to the board cards; a code that is not
// a card keeps the picture of the lookup before it.
class PotDisplay
{
public:
    explicit PotDisplay(TableContext& context) : m_context(context) {}
    virtual ~PotDisplay() = default;

    // Pot, bets and board.
    virtual void AmPotBetsCards();

protected:
    TableContext& m_context;

private:
    static constexpr int PotPlaces = 9;

    void drawCard(const std::string& image, const std::string& code);

    CardLookup m_lookup;
};

} // namespace vantor
