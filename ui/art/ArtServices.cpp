/*
 * Draws the two side-window pictures, the about emblem and the avatar promotion banner, each on a
 * felt backdrop with a gold inset frame. drawServicePicture picks the routine by exact key and
 * returns false for any other. Layout is given as shares of the area's width and height, while
 * line widths and the about window's disks come from its smaller side. The promotion draws the
 * marker family's silhouette into each frame through drawMarkerPicture.
 */
#include "ui/art/ArtServices.h"

#include "ui/art/ArtKit.h"
#include "ui/art/ArtMarkers.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <array>

namespace vantor::art {

namespace {

const QColor Gold(0xe0, 0xc0, 0x5a);
const QColor Cream(0xf4, 0xf1, 0xe8);

void feltBackdrop(QPainter& painter, const QRectF& area)
{
    // The fade's radius comes from the longer side. The gold frame is inset 3.5% of the smaller
    // side and is at least 1 pixel wide.
    QRadialGradient felt(area.center(), std::max(area.width(), area.height()) * 0.75);
    felt.setColorAt(0, QColor(0x1c, 0x7a, 0x4c));
    felt.setColorAt(1, QColor(0x07, 0x33, 0x1f));
    painter.setPen(Qt::NoPen);
    painter.setBrush(felt);
    painter.drawRect(area);
    const qreal unit = std::min(area.width(), area.height());
    painter.setPen(QPen(Gold, std::max<qreal>(1.0, unit * 0.012)));
    painter.setBrush(Qt::NoBrush);
    const qreal inset = unit * 0.035;
    painter.drawRoundedRect(area.adjusted(inset, inset, -inset, -inset), unit * 0.05, unit * 0.05);
}

void drawAbout(QPainter& painter, const QRectF& area)
{
    feltBackdrop(painter, area);
    const qreal unit = std::min(area.width(), area.height());
    // The four suits in a row over the name.
    const std::array<std::pair<QString, QColor>, 4> suits = {{
        {QStringLiteral("\u2660"), QColor(0x10, 0x10, 0x10)},
        {QStringLiteral("\u2665"), QColor(0xc8, 0x1e, 0x1e)},
        {QStringLiteral("\u2666"), QColor(0xc8, 0x1e, 0x1e)},
        {QStringLiteral("\u2663"), QColor(0x10, 0x10, 0x10)},
    }};
    // Each suit disk is 20% of the smaller side, with gaps of 35% of a disk, and the row of 4
    // disks and 3 gaps is centred. Example: on a 400×300 area at the origin, disk = 60, gap = 21,
    // row = 303, and the row starts at 200 − 151.5 = 48.5.
    const qreal disk = unit * 0.2;
    const qreal gap = disk * 0.35;
    const qreal rowWidth = 4 * disk + 3 * gap;
    for (std::size_t i = 0; i < suits.size(); ++i) {
        const QRectF place(area.center().x() - rowWidth / 2 + static_cast<qreal>(i) * (disk + gap),
                           area.top() + area.height() * 0.1, disk, disk);
        painter.setPen(QPen(Gold, std::max<qreal>(1.0, unit * 0.01)));
        painter.setBrush(Cream);
        painter.drawEllipse(place);
        // The glyph box is inset less at the top than at the bottom. The suit glyphs are drawn in
        // regular weight at up to 90% of its height.
        fittedText(painter, place.adjusted(disk * 0.12, disk * 0.08, -disk * 0.12, -disk * 0.12),
                   suits[i].first, suits[i].second, 0.9, Qt::AlignCenter, false);
    }
    // The name, the subtitle and the last line sit in fixed bands starting at 42%, 66% and 80% of
    // the height, each as wide as the area.
    shadowedText(painter,
                 QRectF(area.left(), area.top() + area.height() * 0.42, area.width(), area.height() * 0.24),
                 QStringLiteral("VANTOR POKER"), Gold, 0.9);
    fittedText(painter,
               QRectF(area.left(), area.top() + area.height() * 0.66, area.width(), area.height() * 0.12),
               QStringLiteral("Privately Hosted Poker Room"), Cream, 0.85, Qt::AlignCenter, false);
    fittedText(painter,
               QRectF(area.left(), area.top() + area.height() * 0.8, area.width(), area.height() * 0.09),
               QStringLiteral("Hold'em at nine-seat tables"), QColor(0xbf, 0xd8, 0xc8), 0.85, Qt::AlignCenter,
               false);
}

void drawPromotion(QPainter& painter, const QRectF& area)
{
    feltBackdrop(painter, area);
    const qreal w = area.width();
    const qreal h = area.height();
    shadowedText(painter, QRectF(area.left(), area.top() + h * 0.05, w, h * 0.16),
                 QStringLiteral("FREE AVATARS"), Gold, 0.9);
    fittedText(painter, QRectF(area.left() + w * 0.06, area.top() + h * 0.21, w * 0.88, h * 0.08),
               QStringLiteral("Show your own face at the table in a Vantor Poker Room"), Cream, 0.85,
               Qt::AlignCenter, false);
    // Six frames, the selector's slots, with the table's silhouette in each.
    const qreal frameWidth = w * 0.2;
    // Frames keep a 1440:1110 width-to-height ratio. The three across span 78% of the width
    // starting 11% in, and the two gaps split what the frames leave. Example: w = 500 gives frames
    // 100 by 77.08 and gapX = (390 − 300) / 2 = 45.
    const qreal frameHeight = frameWidth * 1110.0 / 1440.0;
    const qreal gapX = (w * 0.78 - 3 * frameWidth) / 2;
    for (int slot = 0; slot < 6; ++slot) {
        // slot % 3 gives the column and slot / 3 the row, so slots 0–2 form the top row and 3–5
        // the row below. Rows are spaced by a frame height plus 4% of the area's height.
        const QRectF frame(area.left() + w * 0.11 + (slot % 3) * (frameWidth + gapX),
                           area.top() + h * 0.34 + (slot / 3) * (frameHeight + h * 0.04), frameWidth,
                           frameHeight);
        // The silhouette fills the frame first, so the gold outline drawn next lies over its edge.
        drawMarkerPicture(painter, "silhouette", frame);
        painter.setPen(QPen(Gold, std::max<qreal>(1.0, w * 0.004)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame);
    }
    const QRectF button(area.left() + w * 0.2, area.top() + h * 0.83, w * 0.6, h * 0.11);
    // The button's corner radius is 30% of its height and is used for both the plate and its
    // gloss, so the shine follows the same rounding.
    plate(painter, button, button.height() * 0.3, QColor(0xf0, 0xd2, 0x6e), QColor(0xb8, 0x8a, 0x1e),
          QColor(0x5a, 0x42, 0x08));
    gloss(painter, button, button.height() * 0.3);
    fittedText(painter, button, QStringLiteral("Click here to choose yours"), QColor(0x2a, 0x1c, 0x02), 0.6);
}

} // namespace

bool drawServicePicture(QPainter& painter, std::string_view key, const QRectF& area)
{
    if (key == "about")
        drawAbout(painter, area);
    else if (key == "promotion/avatars")
        drawPromotion(painter, area);
    else
        return false;
    return true;
}

} // namespace vantor::art
