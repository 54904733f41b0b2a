/*
 * Tests the table window's action indicator: which of the nine highlight frames is lit and which
 * table picture is shown for the seat to act, seen from own seat nine, how the stack and bet
 * labels are rotated for own seat one, and when a redraw is skipped.
 */
#include "support/PushUrl.h"
#include "support/RecordReply.h"
#include "support/WindowRig.h"
#include "table/TableControls.h"
#include "table/betting/BettingControls.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using namespace handctl;
using test::WindowRig;

// Gives the single lit frame, -1 when none is lit and 99 when more than one is.
int litFrame(WindowModel& form)
{
    int lit = -1;
    for (int p = 0; p < 9; ++p)
        if (form[at(HighlightFrames, p)].visible) lit = lit == -1 ? p : 99;
    return lit;
}

TEST(ActionIndicatorTest, VariantsForOwnSeatNine)
{
    WindowRig rig;
    rig.record().set(field::OwnSeat, "9");
    ActionIndicator& indicator = rig.window.steps().indicator;
    // Own seat nine sits in frame 4, so seat s lights frame (s - 9 + 4) mod 9: seat 1 gives 5 and
    // seat 5 gives 0, and the picture number is one above the frame.
    struct Case
    {
        const char* toAct;
        int frame;
        const char* picture;
    } const cases[] = {{"9", 4, "table/5"},  {"1", 5, "table/6"},
                       {"5", 0, "table/1"},  {"0", 0, "table/1"}, // nobody: the light stays
                       {"x", -1, "table/0"},                      // not a number: cleared
                       {"1", 5, "table/6"}};
    for (const auto& k : cases) {
        rig.record().set(field::SeatToAct, k.toAct);
        indicator.AmActiveLight();
        EXPECT_EQ(litFrame(rig.form()), k.frame) << k.toAct;
        EXPECT_EQ(rig.form()[TablePicture].picture, k.picture) << k.toAct;
    }
    // After a text that is not a number the seat is kept: naming it again redraws nothing.
    rig.record().set(field::SeatToAct, "x");
    indicator.AmActiveLight();
    rig.record().set(field::SeatToAct, "1");
    indicator.AmActiveLight();
    EXPECT_EQ(litFrame(rig.form()), -1);
    // Unchanged seat: nothing is redrawn.
    rig.form()[TablePicture].picture = "marker";
    indicator.AmActiveLight();
    EXPECT_EQ(rig.form()[TablePicture].picture, "marker");
    // Forced redraw, and the hold.
    indicator.ShownActiveSeat = 0;
    indicator.IndicatorHold = 2;
    indicator.AmActiveLight();
    EXPECT_EQ(rig.form()[TablePicture].picture, "marker");
    indicator.IndicatorHold = 0;
    indicator.AmActiveLight();
    EXPECT_EQ(rig.form()[TablePicture].picture, "table/6");
}

TEST(ActionIndicatorTest, LabelsForOwnSeatOne)
{
    WindowRig rig;
    // Each of fields 31 to 48 holds its own number, so the labels show where each field lands:
    // stacks come from 31 on, bets from 40 on, and own seat one is shown in place 4.
    for (int i = 31; i <= 48; ++i)
        rig.record().set(i, "f" + std::to_string(i));
    rig.record().set(field::OwnSeat, "1");
    rig.window.steps().indicator.AmLastBetUserMoney();
    WindowModel& form = rig.form();
    EXPECT_EQ(form[at(StackLabels, 0)].text, "f36");
    EXPECT_EQ(form[at(StackLabels, 4)].text, "f31");
    EXPECT_EQ(form[at(StackLabels, 8)].text, "f35");
    EXPECT_EQ(form[at(BetLabels, 0)].text, "Bet : f45");
    EXPECT_EQ(form[at(BetLabels, 4)].text, "Bet : f40");
    // Without an own seat the labels are left as they were, so the changed stack does not show.
    rig.record().set(field::OwnSeat, "");
    rig.record().set(field::seatField(field::SeatStacks, 6), "changed");
    rig.window.steps().indicator.AmLastBetUserMoney();
    EXPECT_EQ(form[at(StackLabels, 0)].text, "f36");
}

} // namespace
} // namespace vantor
