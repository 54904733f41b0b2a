/*
 * Draws the installer's step marks. A single routine serves both keys: it draws a pale disk with a
 * coloured border, then picks the colours and the stroke path by whether the key is the check. Any
 * other key returns false before anything is drawn.
 */
#include "ui/art/ArtSetup.h"

#include "ui/art/ArtKit.h"

#include <QPainterPath>
#include <QPen>

#include <algorithm>

namespace vantor::art {

bool drawSetupPicture(QPainter& painter, std::string_view key, const QRectF& area)
{
    const bool done = key == "setup/check";
    if (!done && key != "setup/cross") return false;
    const qreal side = std::min(area.width(), area.height());
    const QRectF disk = centredSquare(area, side * 0.96);
    const QColor ink = done ? QColor(0x1c, 0x8c, 0x2e) : QColor(0xd0, 0x1c, 0x1c);
    painter.setPen(QPen(ink, std::max<qreal>(1.0, side / 16)));
    painter.setBrush(done ? QColor(0xe8, 0xf6, 0xe8) : QColor(0xfb, 0xe6, 0xe6));
    painter.drawEllipse(disk);

    QPen stroke(ink, std::max<qreal>(1.5, side / 7), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(stroke);
    painter.setBrush(Qt::NoBrush);
    // The mark fits a square 54% of the smaller side, centred in the disk. The check runs from 55%
    // down the left edge to a low point 38% across, then up to the right edge 10% below the top.
    // The cross joins opposite corners.
    const QRectF inner = centredSquare(disk, side * 0.54);
    QPainterPath mark;
    if (done) {
        mark.moveTo(inner.left(), inner.top() + inner.height() * 0.55);
        mark.lineTo(inner.left() + inner.width() * 0.38, inner.bottom() - inner.height() * 0.08);
        mark.lineTo(inner.right(), inner.top() + inner.height() * 0.1);
    } else {
        mark.moveTo(inner.topLeft());
        mark.lineTo(inner.bottomRight());
        mark.moveTo(inner.topRight());
        mark.lineTo(inner.bottomLeft());
    }
    painter.drawPath(mark);
    return true;
}

} // namespace vantor::art
