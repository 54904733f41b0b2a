/*
 * Checks that AmPeekReport fills the nine peek labels from the seats' peek fields, rotated around
 * the own seat, and stops following a seat when the own seat is not 1 to 9.
 */
#include "table/tick/PeekReport.h"

#include "support/WindowRig.h"
#include "table/TableControls.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::WindowRig;

TEST(PeekReportTest, LabelsFollowTheTurnedSeats)
{
    WindowRig rig;
    for (int seat = 1; seat <= 9; ++seat)
        rig.record().set(field::seatField(field::SeatPeeks, seat), "peeks of " + std::to_string(seat));
    rig.record().set(field::OwnSeat, "3");
    rig.window.steps().peeks.AmPeekReport();
    auto label = [&](int p) { return rig.form()[controls::at(controls::PeekLabels, p)].text; };
    EXPECT_EQ(label(4), rig.record()[field::seatField(field::SeatPeeks, 3)]);
    EXPECT_EQ(label(0), rig.record()[field::seatField(field::SeatPeeks, 8)]);
    // Label p shows seat (p + own + 4) % 9 + 1; with own seat 3, label 4 shows seat 3 and label 0
    // shows seat 8.
    for (int p = 0; p < 9; ++p)
        EXPECT_EQ(label(p), "peeks of " + std::to_string((p + 3 + 4) % 9 + 1)) << p;

    // For an empty, out-of-range or non-numeric own seat, seat 3's changed field does not reach
    // label 4, which keeps its earlier text.
    for (const char* noSeat : {"", "0", "10", "x"}) {
        rig.record().set(field::OwnSeat, noSeat);
        rig.record().set(field::seatField(field::SeatPeeks, 3), "changed");
        rig.window.steps().peeks.AmPeekReport();
        EXPECT_EQ(label(4), "peeks of 3") << noSeat;
    }
}

} // namespace
} // namespace vantor
