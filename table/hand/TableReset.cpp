/*
 * Both resets share reset, whose flag decides only whether the chip pictures and the bet labels
 * are hidden. Every other control is treated the same, so changing what a new hand clears also
 * changes the clear command.
 */
#include "table/hand/TableReset.h"

#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
#include "table/chips/ChipStacksDrawing.h"
#include "table/showdown/ShowdownControls.h"

namespace vantor {

using namespace handctl;

void TableReset::ClearNoPot()
{
    reset(false);
}

void TableReset::ClearTheTable()
{
    reset(true);
}

void TableReset::reset(bool withChips)
{
    WindowModel& form = m_context.form;
    for (int p = 0; p < 9; ++p) {
        setShown(form, controls::at(controls::FirstCards, p), false);
        setShown(form, controls::at(controls::SecondCards, p), false);
        setShown(form, at(FoldLabels, p), false);
        setShown(form, showdown::winnerHighlight(p), false);
    }
    for (int i = 0; i < 5; ++i)
        setShown(form, controls::at(controls::BoardCards, i), false);
    // Peek labels are shown here; their text is set to "0" further down, and only where the window
    // has them.
    for (int p = 0; p < 9; ++p)
        setShown(form, controls::at(controls::PeekLabels, p), true);
    for (int p = 0; p < 9; ++p)
        setShown(form, at(ActionMarkers, p), false);
    if (withChips) ChipStacksDrawing::hideChips(form);
    for (int i = 0; i < 18; ++i)
        setShown(form, at(MuckPile, i), false);
    for (int i = 0; i < 3; ++i)
        setShown(form, at(StreetMarkers, i), false);
    for (int p = 0; p < 9; ++p)
        setShown(form, at(SeatFeeds, p), false);
    for (int p = 0; p < 9; ++p)
        if (form.has(controls::at(controls::PeekLabels, p)))
            form[controls::at(controls::PeekLabels, p)].text = "0";
    for (int i = 0; i < 2; ++i) {
        setShown(form, at(FaceUpCards, i), false);
        if (form.has(at(FaceUpCards, i))) form[at(FaceUpCards, i)].picture = CardBack;
    }
    setShown(form, WinnersText, false);
    setShown(form, controls::WinnersPanel, false);
    setShown(form, ExitButton, false);
    // Seat card images get the card back while hidden, so the deal animation later shows backs.
    for (int p = 0; p < 9; ++p) {
        form[controls::at(controls::FirstCards, p)].picture = CardBack;
        form[controls::at(controls::SecondCards, p)].picture = CardBack;
    }
    // Each pot place gets the picture of digit 0, the same picture PotDisplay draws for places
    // left of the number.
    for (int i = 0; i < 9; ++i)
        if (form.has(at(PotCounter, i))) form[at(PotCounter, i)].picture = form[at(DigitPictures, 0)].picture;
    if (withChips)
        for (int p = 0; p < 9; ++p)
            setShown(form, at(BetLabels, p), false);
    if (form.has(controls::TalkList)) form[controls::TalkList].items.clear();
    // The peek flag and the link's peek count go to 0 together, so a peek in progress does not
    // carry into the next hand.
    m_context.state.Peeking = 0;
    m_context.link.setPeekCount(0);
    m_context.timers.DealTimer.setEnabled(false);
    m_context.timers.BetClockTimer.setEnabled(false);
    m_context.timers.Timer3.setEnabled(true);
    form.touch();
}

} // namespace vantor
