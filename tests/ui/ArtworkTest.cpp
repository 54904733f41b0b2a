/*
 * Tests artworkPicture, which draws catalogue keys at a requested size or loads "file:" paths,
 * using one shared QApplication without a display. The checks cover sizes and null results for bad
 * keys or sizes, card shapes and suit colours, and chip stack heights and marker colours. They
 * also check that each lit table variant points at its seat in the real table window's layout,
 * that pictures in one family differ, that files are read fresh on each load, and that the gallery
 * lists every key.
 */
#include "ui/art/Artwork.h"
#include "TestApplication.h"
#include "support/TempFolder.h"
#include "table/TableControls.h"
#include "table/betting/BettingControls.h"
#include "view/window/TableFrame.h"
#include "ui/art/ArtGallery.h"
#include "ui/art/ArtTable.h"
#include "view/Pictures.h"
#include "view/SeatDisplayControls.h"

#include <QApplication>
#include <QImage>
#include <QRectF>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace vantor {
namespace {

class ArtworkTest : public ::testing::Test
{
protected:
    // Pixmaps need a running application; the tests share one, without a display.
    void SetUp() override { test::ensureWidgetApplication(); }

    static QImage image(const std::string& key, QSize size)
    {
        // ARGB32 makes pixel() carry alpha and lets images be compared by content.
        return artworkPicture(key, size).toImage().convertToFormat(QImage::Format_ARGB32);
    }
};

// Counts pixels with any alpha at all, however faint.
int paintedPixels(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) > 0) ++count;
    return count;
}

TEST_F(ArtworkTest, EveryCatalogueKeyDrawsAtTheRequestedSizes)
{
    // The coverage threshold is integer division: 24x18 needs more than 8 painted pixels, 173x121
    // more than 418.
    for (const auto& key : pictures::allKeys()) {
        for (const QSize size : {QSize(24, 18), QSize(173, 121)}) {
            const QPixmap picture = artworkPicture(key, size);
            ASSERT_FALSE(picture.isNull()) << key;
            EXPECT_EQ(picture.size(), size) << key;
            // Something is drawn: at least a fiftieth of the picture is covered.
            EXPECT_GT(paintedPixels(picture.toImage()), size.width() * size.height() / 50) << key;
        }
    }
}

TEST_F(ArtworkTest, UnknownKeysAndEmptySizesGiveNullPixmaps)
{
    // Out-of-range card numbers such as -1 and 53, leading zeros, wrong case, trailing slashes and
    // unknown families all give null pixmaps.
    for (const char* key :
         {"",        "card/53",  "card/-1",         "card/012", "card",       "chip/10",     "digit/x",
          "plate/0", "table/10", "marker/4",        "status/4", "progress/0", "action/6",    "toolbar/6",
          "FOLD",    "fold/",    "tab/lockbox/dim", "tab/club", "arrow/up",   "background/", "nonsense"})
        EXPECT_TRUE(artworkPicture(key, QSize(40, 40)).isNull()) << key;
    // A zero or negative width or height gives a null pixmap even for a valid key.
    EXPECT_TRUE(artworkPicture("card/5", QSize(0, 70)).isNull());
    EXPECT_TRUE(artworkPicture("card/5", QSize(50, -1)).isNull());
}

TEST_F(ArtworkTest, CardPicturesArePairwiseDistinctAtSmallSize)
{
    std::vector<QImage> cards;
    for (int i = 0; i < pictures::cardCount; ++i)
        cards.push_back(image(pictures::card(i), QSize(50, 70)));
    // Every pair is compared once, so n cards make n(n-1)/2 checks.
    for (std::size_t a = 0; a < cards.size(); ++a)
        for (std::size_t b = a + 1; b < cards.size(); ++b)
            EXPECT_NE(cards[a], cards[b]) << "card " << a << " and card " << b;
}

TEST_F(ArtworkTest, CardsHaveRoundedCornersAndAnOpaqueFace)
{
    // Corners at (0,0) and (49,69) must be transparent, while the centre and (25,2) must be fully
    // opaque.
    for (int i : {0, 33, 51, pictures::cardBackIndex}) {
        const QImage card = image(pictures::card(i), QSize(50, 70));
        EXPECT_EQ(qAlpha(card.pixel(0, 0)), 0) << i;
        EXPECT_EQ(qAlpha(card.pixel(49, 69)), 0) << i;
        EXPECT_EQ(qAlpha(card.pixel(25, 35)), 255) << i;
        EXPECT_EQ(qAlpha(card.pixel(25, 2)), 255) << i; // the straight top edge is covered
    }
}

TEST_F(ArtworkTest, SuitsHaveTheirOwnColours)
{
    // The large symbol of the two of each suit sits in the lower right; its colour tells the suit.
    const auto symbolColour = [](const QImage& card) {
        // Scans from (45,60) up and left to (21,31), returning the first opaque pixel that is
        // either strongly saturated or dark; an invalid QColor means none was found.
        for (int y = 60; y > 30; --y)
            for (int x = 45; x > 20; --x) {
                const QColor c = QColor::fromRgba(card.pixel(x, y));
                if (c.alpha() == 255 && c.saturation() > 120) return c;
                if (c.alpha() == 255 && c.value() < 60) return c;
            }
        return QColor();
    };
    // Indices 0 to 3 are taken as clubs, diamonds, hearts and spades; spades are expected dark,
    // and the others to lead clearly in their own channel.
    const QColor clubs = symbolColour(image(pictures::card(0), QSize(50, 70)));
    const QColor diamonds = symbolColour(image(pictures::card(1), QSize(50, 70)));
    const QColor hearts = symbolColour(image(pictures::card(2), QSize(50, 70)));
    const QColor spades = symbolColour(image(pictures::card(3), QSize(50, 70)));
    EXPECT_GT(clubs.green(), clubs.red() + 60);
    EXPECT_GT(diamonds.blue(), diamonds.red() + 60);
    EXPECT_GT(hearts.red(), hearts.blue() + 60);
    EXPECT_LT(spades.value(), 60);
}

// The table window with all its controls, as the program builds it.
const WindowModel& tableWindow()
{
    // Built once on first use and shared by the helpers below, with a 19410 x 10860 twip frame.
    static const WindowModel form = [] {
        WindowModel window("Form1", "table", {0, 0, 19410, 10860});
        addTableFrameControls(window);
        return window;
    }();
    return form;
}

// The middle of the box around a display position's face frame, name label and cards, in twips.
QPointF seatMiddle(int position)
{
    const WindowModel& form = tableWindow();
    QRectF box;
    // box starts as a null rectangle, and uniting with a null QRectF gives the other rectangle, so
    // the first control starts the box.
    for (const std::string& name :
         {seatctl::at(seatctl::FaceFrames, position), seatctl::at(seatctl::NameLabels, position),
          controls::at(controls::FirstCards, position), controls::at(controls::SecondCards, position)}) {
        const Twips& place = form[name].place;
        box |= QRectF(place.left, place.top, place.width, place.height);
    }
    return box.center();
}

// The direction from the table picture's middle towards a point of the window (twips), measured in
// the picture's own proportions.
double pictureDirection(const QPointF& twips)
{
    const Twips& picture = tableWindow()[handctl::TablePicture].place;
    const double halfWidth = picture.width / 2.0, halfHeight = picture.height / 2.0;
    // Dividing by the half extents turns the table's ellipse into a circle: the right edge's
    // middle gives 0 and the bottom middle π/2, since y grows downward.
    return std::atan2((twips.y() - picture.top - halfHeight) / halfHeight,
                      (twips.x() - picture.left - halfWidth) / halfWidth);
}

double angleBetween(double a, double b)
{
    // Folds the difference into [0, π]; for example 350° and 10° come out as 20°.
    const double d = std::fmod(std::abs(a - b), 2 * M_PI);
    return std::min(d, 2 * M_PI - d);
}

// The lit section of each variant, drawn at the table picture's place in the window, points at
// the seat of its display position: of the nine seats, the one in the direction of the lit
// pixels' middle is the lit position.
TEST_F(ArtworkTest, LitTableLightsTheSectionInFrontOfItsPosition)
{
    const Twips& place = tableWindow()[handctl::TablePicture].place;
    // Drawn at a thirtieth of the twip size to keep the pixel scan small; litMiddle scales the
    // pixel average back to twips.
    const QSize size(place.width / 30, place.height / 30);
    const QImage plain = image(pictures::tablePlain(), size);
    std::set<QByteArray> variants;
    for (int p = 0; p <= 8; ++p) {
        const QImage lit = image(pictures::tableLit(p), size);
        double sumX = 0, sumY = 0;
        int changed = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (lit.pixel(x, y) != plain.pixel(x, y)) {
                    sumX += x;
                    sumY += y;
                    ++changed;
                }
        // At least 200 pixels must differ from the plain table, or the average direction would
        // mean little.
        ASSERT_GT(changed, 200) << p;
        const QPointF litMiddle(place.left + sumX / changed * place.width / size.width(),
                                place.top + sumY / changed * place.height / size.height());
        const double litDirection = pictureDirection(litMiddle);
        // Ties keep the lower position, since only a strictly smaller angle replaces nearest.
        int nearest = 0;
        for (int q = 1; q <= 8; ++q)
            if (angleBetween(litDirection, pictureDirection(seatMiddle(q))) <
                angleBetween(litDirection, pictureDirection(seatMiddle(nearest))))
                nearest = q;
        EXPECT_EQ(nearest, p) << "lit section of position " << p;
        // Not merely nearer than the neighbours: within a few degrees of the seat's direction.
        EXPECT_LT(angleBetween(litDirection, pictureDirection(seatMiddle(p))), 8 * M_PI / 180) << p;
        // The raw pixel bytes go into a set, so nine entries means all nine variants differ.
        variants.insert(QByteArray(reinterpret_cast<const char*>(lit.constBits()), lit.sizeInBytes()));
    }
    EXPECT_EQ(variants.size(), 9u);
    // The own seat, position 4, is lit at the bottom middle.
    EXPECT_NEAR(art::positionAngle(4), 90.0, 5.0);
}

// The highest and lowest rows holding paint.
std::pair<int, int> paintedRows(const QImage& picture)
{
    // Starting with top at the height and bottom at -1 means an empty picture gives top above
    // bottom; only alpha over 128 counts as paint.
    int top = picture.height(), bottom = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) > 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {top, bottom};
}

TEST_F(ArtworkTest, ChipStacksGrowWithTheDigitFromACommonBase)
{
    const QSize size(40, 90);
    const auto [firstTop, firstBottom] = paintedRows(image(pictures::chips(1), size));
    int previousTop = firstTop;
    for (int digit = 2; digit <= 9; ++digit) {
        const auto [top, bottom] = paintedRows(image(pictures::chips(digit), size));
        // Each digit from 2 to 9 must reach higher than the one before, with its bottom row within
        // 2 of digit 1's.
        EXPECT_LT(top, previousTop) << digit;
        EXPECT_NEAR(bottom, firstBottom, 2) << digit;
        previousTop = top;
    }
    // Zero chips: only a faint spot, no stack.
    const auto [zeroTop, zeroBottom] = paintedRows(image(pictures::chips(0), size));
    // The zero picture reaches at most one row above digit 1's top; an empty picture passes
    // because its top stays at the height.
    EXPECT_GE(zeroTop, firstTop - 1);
}

TEST_F(ArtworkTest, MarkerDisksShowTheirColours)
{
    const QSize size(60, 60);
    const auto at = [&](int kind, double y) {
        // Samples column 44 at a fraction of the height, so 0.8 reads row 48 and 0.3 reads row 18.
        return QColor::fromRgba(image(pictures::marker(kind), size).pixel(44, int(y * 60)));
    };
    const auto yellow = [](const QColor& c) {
        return c.red() > 200 && c.green() > 150 && c.blue() < c.red() - 60;
    };
    const auto white = [](const QColor& c) { return c.red() > 200 && c.green() > 200 && c.blue() > 190; };
    const auto blue = [](const QColor& c) { return c.blue() > c.red() + 80; };
    EXPECT_TRUE(white(at(pictures::DealerMarker, 0.8)));
    EXPECT_TRUE(yellow(at(pictures::BigBlindMarker, 0.8)));
    EXPECT_TRUE(blue(at(pictures::SmallBlindMarker, 0.8)));
    // The combined disk: yellow upper half, white lower half.
    EXPECT_TRUE(yellow(at(pictures::CombinedMarker, 0.3)));
    EXPECT_TRUE(white(at(pictures::CombinedMarker, 0.8)));
}

TEST_F(ArtworkTest, StatesOfOnePictureFamilyDiffer)
{
    const QSize size(120, 40);
    const std::vector<std::vector<std::string>> groups = {
        {pictures::preselection(false), pictures::preselection(true)},
        {pictures::progressFrame(1), pictures::progressFrame(2), pictures::progressFrame(3)},
        {pictures::lobbyTab(pictures::LobbyTab::LockBox, false),
         pictures::lobbyTab(pictures::LobbyTab::LockBox, true),
         pictures::lobbyTab(pictures::LobbyTab::League, false),
         pictures::lobbyTab(pictures::LobbyTab::League, true)},
        {pictures::actionButton(0), pictures::actionButton(1), pictures::actionButton(2),
         pictures::actionButton(3), pictures::actionButton(4), pictures::actionButton(5)},
        {pictures::dealerStatus(0), pictures::dealerStatus(1), pictures::dealerStatus(2),
         pictures::dealerStatus(3)},
        {pictures::leftArrow(), pictures::rightArrow()},
        {pictures::minimumBetWarning(), pictures::tableLimitWarning()},
    };
    // Within each group, every pair of states must render differently at 120x40.
    for (const auto& group : groups)
        for (std::size_t a = 0; a < group.size(); ++a)
            for (std::size_t b = a + 1; b < group.size(); ++b)
                EXPECT_NE(image(group[a], size), image(group[b], size)) << group[a] << " and " << group[b];
}

TEST_F(ArtworkTest, FileKeyLoadsAPictureFileAtTheRequestedSize)
{
    test::TempFolder folder;
    QImage photo(80, 60, QImage::Format_RGB32);
    photo.fill(QColor(200, 30, 30));
    const std::string path = (folder / "Seat3.jpg").string();
    ASSERT_TRUE(photo.save(QString::fromStdString(path), "JPEG"));

    const QImage loaded = image("file:" + path, QSize(48, 36));
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(loaded.size(), QSize(48, 36));
    // JPEG is lossy, so the colour is checked within 12 at the scaled centre.
    const QColor centre = QColor::fromRgb(loaded.pixel(24, 18));
    EXPECT_NEAR(centre.red(), 200, 12);
    EXPECT_NEAR(centre.green(), 30, 12);

    // A missing file and one that cannot be decoded both give null pixmaps.
    EXPECT_TRUE(artworkPicture("file:" + (folder / "missing.jpg").string(), QSize(48, 36)).isNull());
    folder.write("broken.jpg", "not a picture");
    EXPECT_TRUE(artworkPicture("file:" + (folder / "broken.jpg").string(), QSize(48, 36)).isNull());
}

// The face pass rewrites "Seat3.jpg" under the same name every thirty seconds; the next load must
// show the new face, not a kept copy of the old one.
TEST_F(ArtworkTest, FileKeyShowsTheFileAsItIsNow)
{
    test::TempFolder folder;
    const std::string path = (folder / "Seat3.jpg").string();
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(QColor(200, 30, 30));
    ASSERT_TRUE(photo.save(QString::fromStdString(path), "JPEG"));
    EXPECT_GT(QColor::fromRgb(image("file:" + path, QSize(40, 30)).pixel(20, 15)).red(), 150);

    // Same path and size with a new colour; the load that follows must show blue and no longer
    // red.
    photo.fill(QColor(30, 30, 200));
    ASSERT_TRUE(photo.save(QString::fromStdString(path), "JPEG"));
    const QColor now = QColor::fromRgb(image("file:" + path, QSize(40, 30)).pixel(20, 15));
    EXPECT_GT(now.blue(), 150);
    EXPECT_LT(now.red(), 80);
}

TEST_F(ArtworkTest, GalleryShowsEveryCatalogueKey)
{
    const auto items = art::galleryItems();
    std::set<std::string> shown;
    for (const auto& item : items)
        shown.insert(item.key);
    // Every catalogue key must appear among the gallery items.
    for (const auto& key : pictures::allKeys())
        EXPECT_EQ(shown.count(key), 1u) << key;

    // A one-item sheet 300 pixels wide; the search stops at the first pixel with lightness above
    // 240.
    const QImage sheet = art::renderGallery({{"Cards", pictures::card(51), QSize(50, 70)}}, 300);
    ASSERT_EQ(sheet.width(), 300);
    // The card is on the sheet: its white face shows somewhere below the title.
    bool white = false;
    for (int y = 0; y < sheet.height() && !white; ++y)
        for (int x = 0; x < sheet.width() && !white; ++x)
            white = QColor::fromRgb(sheet.pixel(x, y)).lightness() > 240;
    EXPECT_TRUE(white);
}

} // namespace
} // namespace vantor
