#pragma once

#include "platform/WindowModel.h"
#include "table/link/TableRecord.h"
#include "table/tick/TableContext.h"

#include <string>

namespace vantor {

// The controls of the seat cards' motion, by display position p = 0 to 8: the fold label
// FoldLabel(p), a red FOLD plate over the card place, and the muck pile cards MuckCard(p) and
// MuckCard(9 + p), card backs lying in a loose heap near the top centre of the table. The card
// images themselves are Image1(p) and Image6(p) of the frame.
namespace motionctl {
constexpr const char* FoldLabels = "FoldLabel";
constexpr const char* MuckPile = "MuckCard";
constexpr int MuckCards = 18;
// Home place (left, top in twips) of the first card of each display position.
constexpr int FirstCardHomes[9][2] = {{11160, 330}, {12555, 2160}, {12735, 4620}, {11385, 7140}, {7620, 6600},
                                      {3540, 7170}, {2115, 4695},  {2265, 2325},  {3345, 300}};
} // namespace motionctl

// What the motion pass reads besides the record: `HandDealt` (1 once the hand's card backs are
// laid), the motion hold flag, `SeatCardsHeld` (the showdown panel owns the seat cards) and the
// board stage (4 after the river).
struct MotionFlags
{
    int HandDealt = 0;
    int MotionHold = 0;
    bool SeatCardsHeld = false;
    int BoardStage = 1;
};

// The cards at the seats, every working tick once the hand's cards are laid. The card state of
// seat k (field 193 + k) is "0" face down, "1" folded, "2" shown; any other value leaves the seat
// as drawn. Face down: other seats' first card goes home and both cards get the back; the cards
// are shown and the seat's muck cards hidden. Folded: the cards are hidden, the fold label shown
// and the seat's two muck cards shown. Shown: other seats' first card goes home, and after the
// river each card gets the face of its code in field 202 + k (characters 1-2 and 3-4); before the
// river the cards keep their pictures; the cards are shown and the muck cards hidden. A code that
// is not a card leaves that card's picture. The own seat (position 4) never gets the back or a
// move here. While the showdown holds the seat cards the pass only changes pictures and the muck
// pile. It does nothing before the cards are laid, while the motion hold flag is set, or
// without a seat in field 18.
class TableMotion : public MotionStep
{
public:
    explicit TableMotion(TableContext& context) : m_context(context) {}

    // Adds the fold labels and the muck pile that the window does not have yet, hidden.
    static void addControls(WindowModel& form);

    // The motion pass on the window's record, controls and flags.
    void AmTableVisualMov() override;

    // The motion pass itself.
    static void move(const TableRecord& record, WindowModel& form, const MotionFlags& flags);

protected:
    TableContext& m_context;
};

} // namespace vantor
