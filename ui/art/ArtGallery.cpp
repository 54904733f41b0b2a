/*
 * Builds preview images of the artwork. galleryItems lists picture keys with the sizes to show
 * them at, grouped under section titles. renderGallery flows those items into rows on a dark sheet
 * with each key printed under its picture. renderTableScene composes one table window by placing
 * pictures at fixed twips positions taken from per-position tables. renderGallerySheet stacks the
 * scene above the gallery. Every picture comes from artworkPicture, and every key comes from the
 * pictures namespace.
 */
#include "ui/art/ArtGallery.h"

#include "ui/art/ArtKit.h"
#include "ui/art/Artwork.h"
#include "view/Pictures.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace vantor::art {
namespace {

// Layout spacing in pixels: the sheet margin, the gap between cells and rows, the label strip
// under each picture, and the section title strip.
constexpr int margin = 16;
constexpr int gap = 12;
constexpr int labelHeight = 16;
constexpr int titleHeight = 30;

void add(std::vector<GalleryItem>& items, const std::string& section, const std::string& key, QSize size)
{
    items.push_back({section, key, size});
}

// An item with an empty key and an empty size is the line-break marker that renderGallery acts on.
void newLine(std::vector<GalleryItem>& items, const std::string& section)
{
    items.push_back({section, {}, {}});
}

} // namespace

std::vector<GalleryItem> galleryItems()
{
    using namespace pictures;
    std::vector<GalleryItem> items;
    // One row per suit. The index 4 * rank + suit walks the 13 ranks of that suit, the back is
    // appended to the spades row only, and the break after each suit gives four rows.
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank)
            add(items, "Cards at 50 x 70", card(4 * rank + suit), {50, 70});
        if (suit == 3) add(items, "Cards at 50 x 70", cardBack(), {50, 70});
        newLine(items, "Cards at 50 x 70");
    }
    // A few cards plus the back at two larger sizes, to judge how the pictures scale.
    for (int index : {48, 45, 42, 39, 34, 13, cardBackIndex})
        add(items, "Cards at 69 x 91 and 150 x 210", card(index), {69, 91});
    for (int index : {51, 46, 41, 32, cardBackIndex})
        add(items, "Cards at 69 x 91 and 150 x 210", card(index), {150, 210});
    add(items, "Table", tablePlain(), {900, 500});
    newLine(items, "Table");
    for (int p = 0; p <= 8; ++p)
        add(items, "Table, lit section of each position", tableLit(p), {290, 161});
    for (int d = 0; d <= 9; ++d)
        add(items, "Chip stacks and pot digits", chips(d), {36, 76});
    for (int d = 0; d <= 9; ++d)
        add(items, "Chip stacks and pot digits", potDigit(d), {22, 30});
    add(items, "Chip stacks and pot digits", chipView(), {48, 40});
    for (int s = 1; s <= 9; ++s)
        add(items, "Seats", seatPlate(s), {22, 30});
    // Covers every integer from DealerMarker through CombinedMarker, so a marker kind is listed
    // only if its value lies in that range.
    for (int k = DealerMarker; k <= CombinedMarker; ++k)
        add(items, "Seats", marker(k), {40, 40});
    add(items, "Seats", foldPlate(), {78, 51});
    add(items, "Seats", silhouette(), {96, 74});
    add(items, "Seats", actedMarker(), {28, 28});
    add(items, "Seats", winnerHighlight(), {110, 90});
    for (int i = 0; i < dealerStatusCount; ++i)
        add(items, "Dealer status and showdown", dealerStatus(i), {280, 40});
    for (int f = 1; f <= 3; ++f)
        add(items, "Dealer status and showdown", progressFrame(f), {280, 8});
    add(items, "Dealer status and showdown", progressBoard(), {200, 48});
    add(items, "Dealer status and showdown", progressLamp(), {16, 16});
    add(items, "Dealer status and showdown", leaveButton(), {100, 20});
    add(items, "Dealer status and showdown", winnerBackdrop("C"), {240, 150});
    add(items, "Dealer status and showdown", winnerBackdrop("P"), {240, 150});
    for (int i = 0; i < actionButtonCount; ++i)
        add(items, "Betting", actionButton(i), {124, 42});
    newLine(items, "Betting");
    add(items, "Betting", sitOutButton(), {110, 34});
    add(items, "Betting", timeBankButton(), {130, 34});
    // The same badge at two widths.
    add(items, "Betting", sitOutBadge(), {60, 28});
    add(items, "Betting", sitOutBadge(), {110, 28});
    add(items, "Betting", preselection(false), {24, 24});
    add(items, "Betting", preselection(true), {24, 24});
    add(items, "Betting", minimumBetWarning(), {230, 32});
    add(items, "Betting", tableLimitWarning(), {230, 32});
    add(items, "Betting", turnPointer(), {44, 30});
    for (int i = 0; i < toolbarButtonCount; ++i)
        add(items, "Toolbar, arrows and video", toolbarButton(i), {38, 38});
    add(items, "Toolbar, arrows and video", leftArrow(), {37, 38});
    add(items, "Toolbar, arrows and video", rightArrow(), {37, 38});
    add(items, "Toolbar, arrows and video", videoFrame(), {212, 174});
    add(items, "Boards and lobby", boardHeader(), {660, 22});
    newLine(items, "Boards and lobby");
    add(items, "Boards and lobby", monitorHeading(), {660, 64});
    newLine(items, "Boards and lobby");
    add(items, "Boards and lobby", evaluationBottom(), {440, 20});
    add(items, "Boards and lobby", noticePanel(), {400, 120});
    newLine(items, "Boards and lobby");
    // Each tab is shown with false and with true, the pair on one line and then the next tab.
    for (auto tab : {LobbyTab::LockBox, LobbyTab::League}) {
        add(items, "Boards and lobby", lobbyTab(tab, false), {150, 36});
        add(items, "Boards and lobby", lobbyTab(tab, true), {150, 36});
    }
    add(items, "Window backgrounds", tableBackground(), {420, 240});
    add(items, "Window backgrounds", lobbyBackground(), {420, 240});
    return items;
}

// Both passes run identical layout arithmetic; only drawing is gated on pass 1. Any layout change
// therefore applies to both passes, and the height found in pass 0 matches what pass 1 draws.
QImage renderGallery(const std::vector<GalleryItem>& items, int sheetWidth)
{
    // Two passes: the first lays the items out and finds the height, the second draws.
    QImage sheet;
    for (int pass = 0; pass < 2; ++pass) {
        // On pass 0 the painter is never begun, and every painting call on it sits behind a pass
        // check.
        QPainter painter;
        if (pass == 1) {
            painter.begin(&sheet);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillRect(sheet.rect(), QColor(0x26, 0x2a, 0x30));
        }
        int x = margin;
        int y = margin;
        int rowHeight = 0;
        std::string section;
        const auto breakLine = [&] {
            x = margin;
            y += rowHeight + gap;
            rowHeight = 0;
        };
        for (const auto& item : items) {
            // A new section breaks the current row only if it holds anything, then reserves the
            // title strip above the next row. After a line-break marker, x and rowHeight are
            // already reset, so no second gap is added.
            if (item.section != section) {
                if (rowHeight > 0 || x > margin) breakLine();
                section = item.section;
                if (pass == 1)
                    fittedText(painter, QRectF(margin, y, sheetWidth - 2 * margin, titleHeight),
                               QString::fromStdString(section), QColor(0xe8, 0xc2, 0x5a), 0.62,
                               Qt::AlignLeft | Qt::AlignVCenter);
                y += titleHeight;
            }
            // Line-break marker: an empty row still adds one gap to y.
            if (item.key.empty()) {
                breakLine();
                continue;
            }
            // The label width is estimated at 8 pixels per character. For a 22-wide picture keyed
            // "digit/3" (7 characters), the cell is 56 wide and the picture is centred 17 pixels
            // in.
            const int labelWidth = std::max(item.size.width(), 8 * static_cast<int>(item.key.size()));
            const int cellWidth = std::max(item.size.width(), labelWidth);
            // Wrap when the cell would cross the right margin, unless the row is still empty, so
            // an item wider than the sheet takes a row of its own.
            if (x + cellWidth > sheetWidth - margin && x > margin) breakLine();
            if (pass == 1) {
                painter.drawPixmap(x + (cellWidth - item.size.width()) / 2, y,
                                   artworkPicture(item.key, item.size));
                painter.setFont(font(11, false));
                painter.setPen(QColor(0xb8, 0xbc, 0xc4));
                painter.drawText(QRectF(x, y + item.size.height() + 2, cellWidth, labelHeight),
                                 Qt::AlignCenter, QString::fromStdString(item.key));
            }
            x += cellWidth + gap;
            // The row is as tall as its tallest picture plus the label strip and 4 pixels of
            // spacing (2 above the label, 2 below).
            rowHeight = std::max(rowHeight, item.size.height() + labelHeight + 4);
        }
        // The final break adds the last row to y, so y plus the margin is the full sheet height
        // used to allocate the image after pass 0.
        breakLine();
        if (pass == 0) sheet = QImage(sheetWidth, y + margin, QImage::Format_ARGB32_Premultiplied);
    }
    return sheet;
}

namespace {

// Places in twips on the table window, per display position 0 to 8.
constexpr std::array<std::array<int, 2>, 9> firstCards{{{11160, 330},
                                                        {12555, 2160},
                                                        {12735, 4620},
                                                        {11385, 7140},
                                                        {7620, 6600},
                                                        {3540, 7170},
                                                        {2115, 4695},
                                                        {2265, 2325},
                                                        {3345, 300}}};
// Second hole-card places, indexed by display position like firstCards; each entry is left and top
// in twips.
constexpr std::array<std::array<int, 2>, 9> secondCards{{{11565, 330},
                                                         {12960, 2160},
                                                         {13140, 4620},
                                                         {11790, 7140},
                                                         {8685, 6600},
                                                         {3150, 7170},
                                                         {1725, 4695},
                                                         {1875, 2325},
                                                         {3750, 300}}};
// Face silhouette places per display position, in twips.
constexpr std::array<std::array<int, 2>, 9> faceFrames{{{12045, 360},
                                                        {13440, 2190},
                                                        {13620, 4635},
                                                        {12270, 7185},
                                                        {5580, 7185},
                                                        {1620, 7200},
                                                        {195, 4725},
                                                        {330, 2355},
                                                        {1815, 330}}};
// Seat number plate places per display position, in twips.
constexpr std::array<std::array<int, 2>, 9> seatPlates{{{12630, 1560},
                                                        {14040, 3390},
                                                        {14175, 5835},
                                                        {12885, 8385},
                                                        {7230, 7125},
                                                        {2250, 8385},
                                                        {840, 5910},
                                                        {990, 3540},
                                                        {2385, 1530}}};
// Dealer and blind marker places per display position, in twips.
constexpr std::array<std::array<int, 2>, 9> markerPlaces{{{10035, 2670},
                                                          {10875, 3495},
                                                          {11070, 4455},
                                                          {10485, 5355},
                                                          {7425, 5775},
                                                          {4365, 5355},
                                                          {3840, 4530},
                                                          {4035, 3450},
                                                          {4905, 2640}}};

QRect twips(int left, int top, int width, int height)
{
    // At 96 dpi a pixel is 15 twips (1440 twips per inch). Each value is truncated separately:
    // 11160, 330, 375, 510 becomes 744, 22, 25, 34.
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

void put(QPainter& painter, const std::string& key, const QRect& place)
{
    // Renders the picture at exactly the place's size and draws it at the place's corner.
    painter.drawPixmap(place.topLeft(), artworkPicture(key, place.size()));
}

} // namespace

QImage renderTableScene()
{
    using namespace pictures;
    // 19410 x 10860 twips gives a 1294 x 724 pixel window.
    QImage scene(19410 / 15, 10860 / 15, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scene);
    put(painter, tableBackground(), scene.rect());
    put(painter, tableLit(4), twips(1200, 900, 13000, 7000));
    // The own seat (position 4) has its two cards face up; position 2 has folded.
    const int ownCards[] = {42, 43};
    for (int p = 0; p <= 8; ++p) {
        put(painter, silhouette(), twips(faceFrames[p][0], faceFrames[p][1], 1440, 1110));
        // The own cards use the large 1035 x 1365 twips size. They start at firstCards' x, step
        // 1065 twips apart, and sit at a fixed top of 6600 instead of the table's top value.
        if (p == 4) {
            for (int c = 0; c < 2; ++c)
                put(painter, card(ownCards[c]), twips(firstCards[p][0] + c * 1065, 6600, 1035, 1365));
        } else if (p == 2) {
            put(painter, foldPlate(), twips(firstCards[p][0], firstCards[p][1], 780, 510));
        } else {
            put(painter, cardBack(), twips(firstCards[p][0], firstCards[p][1], 375, 510));
            put(painter, cardBack(), twips(secondCards[p][0], secondCards[p][1], 375, 510));
        }
        // This works out as p + 1 for every p in 0 to 8: p = 0 gives 9 % 9 + 1 = 1, p = 4 gives 13
        // % 9 + 1 = 5, and p = 8 gives 17 % 9 + 1 = 9.
        const int seat = (5 + p + 4) % 9 + 1; // own seat 5
        put(painter, seatPlate(seat), twips(seatPlates[p][0], seatPlates[p][1], 225, 300));
    }
    // Markers are placed at positions 0, 2 and 4 using the same markerPlaces row for x and y.
    put(painter, marker(DealerMarker), twips(markerPlaces[0][0], markerPlaces[0][1], 390, 390));
    put(painter, marker(SmallBlindMarker), twips(markerPlaces[2][0], markerPlaces[2][1], 390, 390));
    put(painter, marker(BigBlindMarker), twips(markerPlaces[4][0], markerPlaces[4][1], 390, 390));
    // The muck pile of the folded seat, the board and the pot as chip stacks.
    put(painter, cardBack(), twips(5760, 1245, 375, 510));
    put(painter, cardBack(), twips(5880, 1365, 375, 510));
    const int board[] = {51, 45, 34, 20, 3};
    // Board cards are 1140 twips (76 pixels) apart, which leaves a 105-twip gap between 1035-wide
    // cards.
    for (int i = 0; i < 5; ++i)
        put(painter, card(board[i]), twips(4845 + 1140 * i, 3600, 1035, 1365));
    // The third stack uses chips(0), which draws the empty chip spot rather than nothing.
    const int pot[] = {3, 5, 0};
    for (int i = 0; i < 3; ++i)
        put(painter, chips(pot[i]), twips(6900 + 330 * i, 2400, 330, 900));
    // Three buttons down each side, 600 twips apart. The left column shows toolbar indices 2, 3, 1
    // and the right column shows 0, 5, 4, so all six appear once.
    for (int i = 0; i < 3; ++i) {
        put(painter, toolbarButton(i == 0 ? 2 : i == 1 ? 3 : 1), twips(15, 7230 + 600 * i, 570, 570));
        put(painter, toolbarButton(i == 0 ? 0 : i == 1 ? 5 : 4), twips(14595, 7230 + 600 * i, 570, 570));
    }
    put(painter, leftArrow(), twips(14550, 135, 555, 570));
    return scene;
}

QImage renderGallerySheet()
{
    const QImage scene = renderTableScene();
    const QImage gallery = renderGallery(galleryItems());
    // The sheet takes the wider of the two images (the gallery defaults to 1500 pixels against the
    // scene's 1294). The fill keeps the uncovered strip beside the narrower image dark.
    QImage sheet(std::max(scene.width(), gallery.width()), scene.height() + gallery.height(),
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x26, 0x2a, 0x30));
    QPainter painter(&sheet);
    painter.drawImage(0, 0, scene);
    painter.drawImage(0, scene.height(), gallery);
    return sheet;
}

} // namespace vantor::art
