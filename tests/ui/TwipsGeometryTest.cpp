/*
 * Checks the conversion between twips and pixels: pixels are twips divided by fifteen, times the
 * screen scale, rounded to the nearest whole pixel. One parameterised test covers single lengths,
 * and a second covers whole rectangles in both directions plus the scale reported for no screen.
 */
#include "ui/TwipsGeometry.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

struct TwipsRow
{
    int twips;
    double scale;
    int pixels;
};

class TwipsToPixelsTest : public ::testing::TestWithParam<TwipsRow>
{
};

TEST_P(TwipsToPixelsTest, FifteenTwipsMakeAPixelAtTheScreensScale)
{
    const auto& row = GetParam();
    EXPECT_EQ(twipsgeometry::toPixels(row.twips, row.scale), row.pixels) << row.twips << " at " << row.scale;
}

// Rounding is to the nearest pixel, negatives included: 7/15 ≈ 0.47 gives 0, 8/15 ≈ 0.53 gives 1,
// and -8 gives -1. Scale multiplies after dividing, so 10860/15 = 724, and 724 × 1.25 = 905.
INSTANTIATE_TEST_SUITE_P(Rows, TwipsToPixelsTest,
                         ::testing::Values(TwipsRow{0, 1.0, 0}, TwipsRow{15, 1.0, 1}, TwipsRow{7, 1.0, 0},
                                           TwipsRow{8, 1.0, 1}, TwipsRow{7500, 1.0, 500},
                                           TwipsRow{19410, 1.0, 1294}, TwipsRow{-30, 1.0, -2},
                                           TwipsRow{-8, 1.0, -1}, TwipsRow{1440, 1.5, 144},
                                           TwipsRow{15, 2.0, 2}, TwipsRow{10860, 1.25, 905}));

TEST(TwipsGeometry, ConvertsPlacesBothWays)
{
    EXPECT_EQ(twipsgeometry::toPixels(Twips{4185, -30, 7500, 1890}), QRect(279, -2, 500, 126));
    EXPECT_EQ(twipsgeometry::toPixels(Twips{150, 300, 1500, 450}, 2.0), QRect(20, 40, 200, 60));
    EXPECT_EQ(twipsgeometry::toTwips(QRect(279, -2, 500, 126)), (Twips{4185, -30, 7500, 1890}));
    EXPECT_EQ(twipsgeometry::toTwips(QRect(20, 40, 200, 60), 2.0), (Twips{150, 300, 1500, 450}));
    // With no screen given, the scale is 1.0.
    EXPECT_EQ(twipsgeometry::screenScale(nullptr), 1.0);
}

} // namespace
} // namespace vantor
