/*
 * Draws the turn light and the seats' bet and stack labels from the table record into the window
 * model, calling touch after each change. AmActiveLight redraws only when IndicatorHold is 0 and
 * the seat to act differs from ShownActiveSeat. suspend sets that hold and forgets the drawn seat,
 * so nothing is lit until the hold is cleared again.
 */
#include "table/betting/ActionIndicator.h"

#include "table/betting/BettingControls.h"

#include <optional>

namespace vantor {

using namespace handctl;

namespace {
// The value of a text made only of decimal digits (at most nine).
std::optional<int> wholeNumber(const std::string& text)
{
    // The nine-digit cap keeps std::stoi inside int range; an empty text or any non-digit gives no
    // value.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}
} // namespace

void ActionIndicator::AmActiveLight()
{
    const std::string& toAct = m_context.record[field::SeatToAct];
    if (toAct == "0") return;
    if (IndicatorHold != 0) return;
    const std::optional<int> seat = wholeNumber(toAct);
    if (seat && *seat == ShownActiveSeat) return;

    WindowModel& form = m_context.form;
    // Everything is reset before lighting, so the previous seat's frame and picture never stay
    // beside the new one.
    form[TablePicture].picture = form[at(TableVariants, 0)].picture;
    for (int p = 0; p < 9; ++p)
        form[at(HighlightFrames, p)].visible = false;
    form.touch();
    if (seat) ShownActiveSeat = *seat;
    const int own = m_context.record.ownSeat();
    if (own == 0) return;
    // Only a single digit from 1 to 9 lights a seat; a longer number is kept as ShownActiveSeat
    // but leaves nothing lit.
    if (toAct.size() == 1 && toAct[0] >= '1' && toAct[0] <= '9') {
        const int p = displayPositionOfSeat(toAct[0] - '0', own);
        form[at(HighlightFrames, p)].visible = true;
        form[TablePicture].picture = form[at(TableVariants, p + 1)].picture;
    }
}

void ActionIndicator::suspend()
{
    WindowModel& form = m_context.form;
    if (form.has(TablePicture) && form.has(at(TableVariants, 0)))
        form[TablePicture].picture = form[at(TableVariants, 0)].picture;
    for (int p = 0; p < 9; ++p)
        if (form.has(at(HighlightFrames, p))) form[at(HighlightFrames, p)].visible = false;
    form.touch();
    ShownActiveSeat = 0;
    IndicatorHold = 2;
}

void ActionIndicator::AmLastBetUserMoney()
{
    const TableRecord& record = m_context.record;
    const int own = record.ownSeat();
    if (own == 0) return;
    WindowModel& form = m_context.form;
    for (int p = 0; p < 9; ++p) {
        // With own seat 3, p = 0 gives (3 + 0 + 4) % 9 + 1 = 8 and p = 4 gives 11 % 9 + 1 = 3, so
        // the player's own seat always lands at position 4.
        const int n = (own + p + 4) % 9 + 1;
        form[at(BetLabels, p)].text = "Bet : " + record[field::seatField(field::SeatLastBets, n)];
    }
    for (int p = 0; p < 9; ++p) {
        const int n = (own + p + 4) % 9 + 1;
        form[at(StackLabels, p)].text = record[field::seatField(field::SeatStacks, n)];
    }
    form.touch();
}

} // namespace vantor
