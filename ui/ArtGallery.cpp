/*
 * Builds a contact sheet of the artwork pictures. galleryItems lists picture keys with a display
 * size under section titles, and renderGallery lays them out left to right in wrapping rows and
 * paints each with its key as a label onto one image. An item with an empty key is never drawn; it
 * only ends the current row. The layout runs twice over the same list, once to measure the sheet
 * height and once to draw, so both passes must place every item identically.
 */
#include "ui/ArtGallery.h"

#include "ui/ArtKit.h"
#include "ui/Artwork.h"
#include "view/Pictures.h"

#include <QPainter>

#include <algorithm>

namespace vantor::art {
namespace {

// Pixel spacing shared by both passes: outer margin, gap between cells and rows, label strip under
// each picture, and section title band.
constexpr int margin = 16;
constexpr int gap = 12;
constexpr int labelHeight = 16;
constexpr int titleHeight = 30;

// Appends one picture key to draw under the section at the given size.
void add(std::vector<GalleryItem>& items, const std::string& section, const std::string& key, QSize size)
{
    items.push_back({section, key, size});
}

// Appends a break marker, with an empty key and size, which renderGallery turns into a new row.
void newLine(std::vector<GalleryItem>& items, const std::string& section)
{
    items.push_back({section, {}, {}});
}

} // namespace

std::vector<GalleryItem> galleryItems()
{
    using namespace pictures;
    std::vector<GalleryItem> items;
    // The card index is 4 * rank + suit, so the inner loop walks one suit through its 13 ranks and
    // each suit gets its own row; suit 2 at rank 1 is index 6. The card back joins only the last
    // suit's row.
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank)
            add(items, "Cards at 50 x 70", card(4 * rank + suit), {50, 70});
        if (suit == 3) add(items, "Cards at 50 x 70", cardBack(), {50, 70});
        newLine(items, "Cards at 50 x 70");
    }
    // cardBackIndex is passed to card(), so the back also appears at both larger sizes.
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
    add(items, "Dealer status and showdown", winnerBackdrop("C"), {240, 150});
    add(items, "Dealer status and showdown", winnerBackdrop("P"), {240, 150});
    for (int i = 0; i < actionButtonCount; ++i)
        add(items, "Betting", actionButton(i), {124, 42});
    newLine(items, "Betting");
    add(items, "Betting", sitOutButton(), {110, 34});
    add(items, "Betting", timeBankButton(), {130, 34});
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
    // Each lobby tab is shown in both states, false first.
    for (auto tab : {LobbyTab::LockBox, LobbyTab::League}) {
        add(items, "Boards and lobby", lobbyTab(tab, false), {150, 36});
        add(items, "Boards and lobby", lobbyTab(tab, true), {150, 36});
    }
    add(items, "Window backgrounds", tableBackground(), {420, 240});
    add(items, "Window backgrounds", lobbyBackground(), {420, 240});
    return items;
}

QImage renderGallery(const std::vector<GalleryItem>& items, int sheetWidth)
{
    // Two passes: the first lays the items out and finds the height, the second draws.
    QImage sheet;
    // Pass 0 never begins the painter and every drawing call is guarded by pass == 1, so it only
    // advances x, y and rowHeight; the sheet exists only once that pass has set its height.
    for (int pass = 0; pass < 2; ++pass) {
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
        // Moves to the start of the next row: y steps past the tallest cell of the row plus a gap,
        // and by the gap alone when the row is empty.
        const auto breakLine = [&] {
            x = margin;
            y += rowHeight + gap;
            rowHeight = 0;
        };
        for (const auto& item : items) {
            if (item.section != section) {
                // A new section first closes any row with content, so its title never shares a
                // line with earlier cells.
                if (rowHeight > 0 || x > margin) breakLine();
                section = item.section;
                if (pass == 1)
                    fittedText(painter, QRectF(margin, y, sheetWidth - 2 * margin, titleHeight),
                               QString::fromStdString(section), QColor(0xe8, 0xc2, 0x5a), 0.62,
                               Qt::AlignLeft | Qt::AlignVCenter);
                y += titleHeight;
            }
            if (item.key.empty()) {
                breakLine();
                continue;
            }
            // Label width is estimated at 8 pixels per key character; a 22 by 30 picture with a
            // 10-character key gets a cell 80 wide, and the picture is drawn at x + 29 to centre
            // it.
            const int labelWidth = std::max(item.size.width(), 8 * static_cast<int>(item.key.size()));
            const int cellWidth = std::max(item.size.width(), labelWidth);
            // Wraps when the cell would cross the right margin, but not at a row start, so a cell
            // wider than the sheet is still placed, overflowing, instead of breaking again and
            // again.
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
            // Row height is picture height plus the label strip plus 4: the 2 pixels above the
            // label and 2 more below.
            rowHeight = std::max(rowHeight, item.size.height() + labelHeight + 4);
        }
        // Closes the last row so y lies below it; the sheet height is then y plus the bottom
        // margin. With no items y ends at margin + gap, giving a 44-pixel sheet.
        breakLine();
        // The premultiplied ARGB format is the one QPainter draws onto directly.
        if (pass == 0) sheet = QImage(sheetWidth, y + margin, QImage::Format_ARGB32_Premultiplied);
    }
    return sheet;
}

} // namespace vantor::art
