/*
 * Draws the seat-side pictures by key: seat-number plates, dealer and blind disks, the fold plate,
 * a default face, the acted tick and the winner's rings. drawMarkerPicture tests the numbered
 * families through pictures::keyIndex with their index ranges, then compares the fixed keys, and
 * hands the area to one routine. A key that matches nothing returns false so the caller can try
 * another family. The routines size everything from the area's smaller side, so each picture
 * scales with the area it is given.
 */
#include "ui/art/ArtMarkers.h"

#include "ui/art/ArtKit.h"
#include "view/Pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>

namespace vantor::art {
namespace {

const QColor dealerWhite(0xf6, 0xf4, 0xee);
const QColor blindYellow(0xf5, 0xc5, 0x18);
const QColor blindBlue(0x1f, 0x63, 0xd0);

void drawSeatPlate(QPainter& painter, const QRectF& area, int seat)
{
    // The corner radius is 22% of the smaller side, so the rounding keeps its look at any size;
    // the seat number fills up to 72% of the height.
    const qreal radius = std::min(area.width(), area.height()) * 0.22;
    plate(painter, area, radius, QColor(0x3a, 0x3a, 0x42), QColor(0x0c, 0x0c, 0x10),
          QColor(0xd4, 0xaa, 0x48));
    fittedText(painter, area, QString::number(seat), Qt::white, 0.72);
}

// A disk with a rim, a soft shine and its letters; `lower` and `lowerText` fill the lower half
// for the combined disk.
void drawDisk(QPainter& painter, const QRectF& area, const QColor& face, const QString& text,
              const QColor& ink, const QColor& lower = QColor(), const QString& lowerText = QString())
{
    // The disk is 94% of the smaller side. Its shadow is the disk moved right 2% and down 4% of
    // that side, with the left and top edges pulled in by 2%, and it is painted first so only its
    // lower-right rim shows.
    const qreal side = std::min(area.width(), area.height()) * 0.94;
    const QRectF disk = centredSquare(area, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 80));
    painter.drawEllipse(disk.translated(side * 0.02, side * 0.04).adjusted(side * 0.02, side * 0.02, 0, 0));

    painter.setBrush(face.darker(150));
    painter.drawEllipse(disk);
    // The rim is the face colour made darker by a factor of 1.5. The face is inset 7% of the side,
    // so a ring of rim that wide shows around it.
    const QRectF inner = disk.adjusted(side * 0.07, side * 0.07, -side * 0.07, -side * 0.07);
    painter.setBrush(face);
    painter.drawEllipse(inner);
    if (lower.isValid()) {
        painter.setBrush(lower.darker(150));
        // Qt angles are in sixteenths of a degree: starting at 180° and sweeping 180°
        // counter-clockwise covers the lower half. The lower colour repaints that half of both the
        // rim and the face before the shine goes on.
        painter.drawChord(disk, 180 * 16, 180 * 16);
        painter.setBrush(lower);
        painter.drawChord(inner, 180 * 16, 180 * 16);
        painter.setPen(QPen(QColor(0, 0, 0, 90), std::max<qreal>(0.8, side / 40)));
        painter.drawLine(QPointF(inner.left(), inner.center().y()),
                         QPointF(inner.right(), inner.center().y()));
    }
    // The shine is centred left of the middle and 20% of the side below the face's top, and fades
    // to transparent at 60% of the side. This gives a highlight up and to the left.
    QRadialGradient shine(QPointF(inner.center().x() - side * 0.15, inner.top() + side * 0.2), side * 0.6);
    shine.setColorAt(0, QColor(255, 255, 255, 110));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    painter.drawEllipse(inner);

    if (lower.isValid()) {
        // In the split disk, each text box is half the face's height and inset by 12% of the side
        // on both sides. The boxes start and end 12% of a half past the centre line, so each
        // reaches slightly over it.
        const qreal half = inner.height() / 2;
        const QRectF upperText(inner.left() + side * 0.12, inner.top() + half * 0.12,
                               inner.width() - side * 0.24, half);
        const QRectF lowerArea(inner.left() + side * 0.12, inner.center().y() - half * 0.12,
                               inner.width() - side * 0.24, half);
        fittedText(painter, upperText, text, ink, 0.78);
        fittedText(painter, lowerArea, lowerText, QColor(0x1a, 0x1a, 0x1a), 0.78);
    } else {
        // A single disk's letters get 56% of the face height, with 8% of the side taken off each
        // side of the box.
        fittedText(painter, inner.adjusted(side * 0.08, 0, -side * 0.08, 0), text, ink, 0.56);
    }
}

void drawMarker(QPainter& painter, const QRectF& area, int kind)
{
    switch (kind) {
    case pictures::DealerMarker:
        drawDisk(painter, area, dealerWhite, QStringLiteral("D"), QColor(0x1a, 0x1a, 0x1a));
        break;
    case pictures::BigBlindMarker:
        drawDisk(painter, area, blindYellow, QStringLiteral("BB"), QColor(0x1a, 0x1a, 0x1a));
        break;
    case pictures::SmallBlindMarker:
        drawDisk(painter, area, blindBlue, QStringLiteral("SB"), Qt::white);
        break;
    // Any kind other than the three named ones draws the combined disk: BB on yellow in the upper
    // half over D on white in the lower half.
    default:
        drawDisk(painter, area, blindYellow, QStringLiteral("BB"), QColor(0x1a, 0x1a, 0x1a), dealerWhite,
                 QStringLiteral("D"));
        break;
    }
}

void drawFoldPlate(QPainter& painter, const QRectF& area)
{
    const qreal radius = std::min(area.width(), area.height()) * 0.16;
    // The body is inset by a pixel on each side, and the plate's own border is drawn inside that.
    const QRectF body = area.adjusted(1, 1, -1, -1);
    plate(painter, body, radius, QColor(0xe0, 0x2a, 0x2a), QColor(0x8e, 0x0c, 0x10),
          QColor(0x5a, 0x04, 0x08));
    gloss(painter, body, radius);
    shadowedText(painter, body, QStringLiteral("FOLD"), Qt::white, 0.5);
}

void drawSilhouette(QPainter& painter, const QRectF& area)
{
    QLinearGradient backdrop(area.topLeft(), area.bottomLeft());
    backdrop.setColorAt(0, QColor(0x3c, 0x44, 0x50));
    backdrop.setColorAt(1, QColor(0x16, 0x1a, 0x20));
    painter.setPen(Qt::NoPen);
    painter.setBrush(backdrop);
    painter.drawRect(area);

    // Sizes come from the smaller side, so the figure keeps its proportions in a wide or tall
    // area, centred horizontally, while the backdrop above fills the whole area.
    const qreal unit = std::min(area.width(), area.height());
    const QPointF centre = area.center();
    QLinearGradient figure(area.topLeft(), area.bottomLeft());
    figure.setColorAt(0, QColor(0x9a, 0xa4, 0xb0));
    figure.setColorAt(1, QColor(0x5a, 0x62, 0x6e));
    painter.setBrush(figure);
    // Shoulders: the top of a wide ellipse cut off by the bottom edge.
    QPainterPath shoulders;
    shoulders.addEllipse(
        QRectF(centre.x() - unit * 0.62, area.bottom() - unit * 0.34, unit * 1.24, unit * 0.8));
    // Drawing the intersection with the area's rectangle, not the ellipse itself, keeps the wide
    // ellipse from painting to the left, right or below the area.
    QPainterPath frame;
    frame.addRect(area);
    painter.drawPath(shoulders.intersected(frame));
    // Neck and head.
    painter.drawRoundedRect(
        QRectF(centre.x() - unit * 0.09, area.bottom() - unit * 0.46, unit * 0.18, unit * 0.2), unit * 0.05,
        unit * 0.05);
    painter.drawEllipse(QRectF(centre.x() - unit * 0.21, area.top() + unit * 0.1, unit * 0.42, unit * 0.5));
}

void drawActed(QPainter& painter, const QRectF& area)
{
    const qreal side = std::min(area.width(), area.height()) * 0.92;
    const QRectF disk = centredSquare(area, side);
    QRadialGradient fill(disk.center(), side / 2);
    fill.setColorAt(0, QColor(0x5c, 0xd6, 0x6a));
    fill.setColorAt(1, QColor(0x1b, 0x80, 0x2c));
    painter.setPen(QPen(QColor(0x0c, 0x40, 0x16), std::max<qreal>(1.0, side / 20)));
    painter.setBrush(fill);
    painter.drawEllipse(disk);
    // The tick is given in unit-square coordinates and mapped onto the disk's square by fitted, so
    // it scales with the disk. Its pen is a ninth of the side but at least 1.5 pixels, with round
    // caps and joins.
    QPainterPath tick;
    tick.moveTo(0.26, 0.52);
    tick.lineTo(0.43, 0.7);
    tick.lineTo(0.75, 0.32);
    painter.setPen(
        QPen(Qt::white, std::max<qreal>(1.5, side / 9), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(fitted(tick, disk));
}

void drawHighlight(QPainter& painter, const QRectF& area)
{
    const qreal unit = std::min(area.width(), area.height());
    // Four rounded outlines step inward by 2.5% of the smaller side each, starting 2% in. Their
    // alpha fades 220, 165, 110, 55, so the glow is brightest at the outer edge.
    for (int ring = 0; ring < 4; ++ring) {
        const qreal inset = unit * (0.02 + ring * 0.025);
        painter.setPen(QPen(QColor(0xff, 0xd8, 0x50, 220 - ring * 55), std::max<qreal>(1.0, unit * 0.03)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(area.adjusted(inset, inset, -inset, -inset), unit * 0.12, unit * 0.12);
    }
}

} // namespace

bool drawMarkerPicture(QPainter& painter, std::string_view key, const QRectF& area)
{
    // Numbered families are tried first with their index ranges, then whole fixed keys. Only a key
    // matching none of them reaches the false return, with nothing drawn.
    if (const auto seat = pictures::keyIndex(key, "plate", 1, 9))
        drawSeatPlate(painter, area, *seat);
    else if (const auto kind = pictures::keyIndex(key, "marker", 0, 3))
        drawMarker(painter, area, *kind);
    else if (key == pictures::foldPlate())
        drawFoldPlate(painter, area);
    else if (key == pictures::silhouette())
        drawSilhouette(painter, area);
    else if (key == pictures::actedMarker())
        drawActed(painter, area);
    else if (key == pictures::winnerHighlight())
        drawHighlight(painter, area);
    else
        return false;
    return true;
}

} // namespace vantor::art
