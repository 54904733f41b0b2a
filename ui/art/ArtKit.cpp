/*
 * Provides the drawing helpers that the picture families build on: a font maker, text sized to fit
 * a box, gradient plates with a gloss, and the mapping of unit-square paths into a rectangle. Both
 * text helpers go through fittingFont, which starts from a share of the box height and shrinks the
 * size until the text's width fits. The helpers that set pen, brush or font save and restore the
 * painter, so callers keep their own settings. fitted and centredSquare only compute geometry.
 */
#include "ui/art/ArtKit.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QTransform>

#include <algorithm>

namespace vantor::art {

QFont font(qreal pixelSize, bool bold, bool condensed)
{
    QFont result(QStringLiteral("DejaVu Sans"));
    // Rounding can give 0 or less for tiny or negative sizes, so the pixel size is held at 1 or
    // more.
    result.setPixelSize(std::max(1, qRound(pixelSize)));
    result.setBold(bold);
    if (condensed) result.setStretch(QFont::Condensed);
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

namespace {

QFont fittingFont(const QRectF& area, const QString& text, qreal heightShare, bool bold)
{
    qreal size = area.height() * heightShare;
    QFont result = font(size, bold);
    qreal width = QFontMetricsF(result).horizontalAdvance(text);
    // Only text wider than 94% of the box is shrunk, and the width > 0 test guards the division
    // below. Example: a 100×20 box at share 0.7 starts at 14 px; if the text measures 188 px, the
    // size becomes 14 × 94 / 188 = 7.
    if (width > area.width() * 0.94 && width > 0) {
        size = size * area.width() * 0.94 / width;
        result = font(size, bold);
        // Font sizes are rounded, so a scaled font can still be a little too wide: shrink on.
        for (int step = 0; step < 8; ++step) {
            width = QFontMetricsF(result).horizontalAdvance(text);
            // The loop stops once the text fits within 97% of the box, a looser limit than the 94%
            // aim, or once the size is 2 or less. It gives up after eight 6% cuts whatever the
            // width.
            if (width <= area.width() * 0.97 || size <= 2) break;
            size *= 0.94;
            result = font(size, bold);
        }
    }
    return result;
}

} // namespace

void fittedText(QPainter& painter, const QRectF& area, const QString& text, const QColor& color,
                qreal heightShare, Qt::Alignment alignment, bool bold)
{
    painter.save();
    painter.setFont(fittingFont(area, text, heightShare, bold));
    painter.setPen(color);
    painter.drawText(area, alignment, text);
    painter.restore();
}

void shadowedText(QPainter& painter, const QRectF& area, const QString& text, const QColor& color,
                  qreal heightShare, Qt::Alignment alignment)
{
    // The shadow's offset is 4% of the box height but at least 1 pixel, and it moves down by that
    // amount and right by 0.6 of it. It is drawn first so the coloured letters cover it, and both
    // passes get the same size because the boxes match.
    const qreal offset = std::max<qreal>(1.0, area.height() * 0.04);
    fittedText(painter, area.translated(offset * 0.6, offset), text, QColor(0, 0, 0, 140), heightShare,
               alignment);
    fittedText(painter, area, text, color, heightShare, alignment);
}

void plate(QPainter& painter, const QRectF& area, qreal radius, const QColor& top, const QColor& bottom,
           const QColor& border)
{
    painter.save();
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    // A fine border: it grows with small plates and stops at 3 pixels on large panels.
    const qreal pen = std::clamp<qreal>(std::min(area.width(), area.height()) * 0.04, 1.0, 3.0);
    painter.setPen(QPen(border, pen));
    painter.setBrush(fill);
    // The outline is inset by half the pen width, so the border stroke, which is centred on the
    // outline, stays inside area.
    painter.drawRoundedRect(area.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), radius, radius);
    painter.restore();
}

void gloss(QPainter& painter, const QRectF& area, qreal radius)
{
    painter.save();
    // The shine spans 92% of the width and the band from 6% to 50% of the height. It fades from
    // fairly to barely opaque white downwards, with slightly tighter corners than the plate.
    const QRectF upper(area.left() + area.width() * 0.04, area.top() + area.height() * 0.06,
                       area.width() * 0.92, area.height() * 0.44);
    QLinearGradient shine(upper.topLeft(), upper.bottomLeft());
    shine.setColorAt(0, QColor(255, 255, 255, 120));
    shine.setColorAt(1, QColor(255, 255, 255, 10));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    painter.drawRoundedRect(upper, radius * 0.8, radius * 0.8);
    painter.restore();
}

QPainterPath fitted(const QPainterPath& unitPath, const QRectF& area)
{
    QTransform transform;
    transform.translate(area.left(), area.top());
    // Translate, then scale: a unit point (x, y) maps to (left + x·width, top + y·height). For
    // example, (0.5, 1) in a 40×20 area at (10, 10) lands at (30, 30). A non-square area stretches
    // the path.
    transform.scale(area.width(), area.height());
    return transform.map(unitPath);
}

QRectF centredSquare(const QRectF& area, qreal side)
{
    // The square is not clipped to area, so a side longer than area's smaller dimension sticks out
    // of it.
    return QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
}

} // namespace vantor::art
