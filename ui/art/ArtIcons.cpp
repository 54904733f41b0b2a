/*
 * Draws the icon family: round toolbar buttons, the left and right switch arrows and the turn
 * pointer. It also provides small exported icons (clock, warning, padlock, star) drawn into a
 * given square. drawIconPicture matches the key and dispatches. The toolbar buttons and arrows
 * first paint the shared glossy disk with drawRoundButton and then draw into the inner square it
 * returns. Every shape is measured in fractions of that square's width s, so it scales with the
 * button and assumes a square.
 */
#include "ui/art/ArtIcons.h"

#include "ui/art/ArtCards.h"
#include "ui/art/ArtKit.h"
#include "view/Pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace vantor::art {
namespace {

constexpr double pi = 3.14159265358979323846;

// The round glossy button under every toolbar icon; returns the square left for the icon.
QRectF drawRoundButton(QPainter& painter, const QRectF& area)
{
    // The disk is 94% of the shorter side. The radial gradient's centre sits 30% down the disk, so
    // the upper part reads lit.
    const qreal side = std::min(area.width(), area.height()) * 0.94;
    const QRectF disk = centredSquare(area, side);
    QRadialGradient fill(QPointF(disk.center().x(), disk.top() + side * 0.3), side * 0.7);
    fill.setColorAt(0, QColor(0x4a, 0x56, 0x6e));
    fill.setColorAt(1, QColor(0x12, 0x16, 0x22));
    painter.setPen(QPen(QColor(0xb8, 0x9a, 0x50), std::max<qreal>(1.0, side / 22)));
    painter.setBrush(fill);
    painter.drawEllipse(disk);
    QLinearGradient shine(disk.topLeft(), QPointF(disk.left(), disk.center().y()));
    shine.setColorAt(0, QColor(255, 255, 255, 90));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    // The shine is a smaller ellipse inset 12% at the sides and 5% at the top, ending halfway
    // down. It fades from translucent white to clear.
    painter.drawEllipse(disk.adjusted(side * 0.12, side * 0.05, -side * 0.12, -side * 0.5));
    // The icon square is 60% of the disk. For a 38 x 38 area the disk is 35.7 and the icon square
    // 21.4.
    return centredSquare(disk, side * 0.6);
}

void drawPerson(QPainter& painter, const QRectF& square, const QColor& color)
{
    const qreal s = square.width();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // The head is an ellipse across the middle 40% of the width. The body is a curve from the
    // bottom corners that bulges up to mid-height.
    painter.drawEllipse(QRectF(square.left() + s * 0.3, square.top() + s * 0.02, s * 0.4, s * 0.42));
    QPainterPath body;
    body.moveTo(square.left() + s * 0.05, square.bottom());
    body.cubicTo(square.left() + s * 0.05, square.top() + s * 0.5, square.right() - s * 0.05,
                 square.top() + s * 0.5, square.right() - s * 0.05, square.bottom());
    body.closeSubpath();
    painter.drawPath(body);
}

void drawCardsIcon(QPainter& painter, const QRectF& square)
{
    const qreal s = square.width();
    const QRectF card(0, 0, s * 0.52, s * 0.72);
    // save and restore undo each card's translate and rotate. The cards are offset by plus or
    // minus 0.13 s and tilted -14 and 12 degrees about their own centres. The first shows the
    // spades symbol in near-black and the second the hearts symbol in red (suit indices 3 and 2 in
    // suitPath).
    for (int i = 0; i < 2; ++i) {
        painter.save();
        painter.translate(square.center() + QPointF((i - 0.5) * s * 0.26, s * 0.04));
        painter.rotate(i == 0 ? -14 : 12);
        const QRectF placed = card.translated(-card.width() / 2, -card.height() / 2);
        painter.setPen(QPen(QColor(0x60, 0x60, 0x60), std::max<qreal>(0.6, s / 40)));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(placed, s * 0.06, s * 0.06);
        painter.setPen(Qt::NoPen);
        painter.setBrush(i == 0 ? QColor(0x18, 0x18, 0x1c) : QColor(0xd0, 0x14, 0x2c));
        painter.drawPath(fitted(suitPath(i == 0 ? 3 : 2), centredSquare(placed, s * 0.3)));
        painter.restore();
    }
}

void drawCamera(QPainter& painter, const QRectF& square, const QColor& color)
{
    const qreal s = square.width();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(QRectF(square.left(), square.top() + s * 0.25, s * 0.66, s * 0.5), s * 0.1,
                            s * 0.1);
    QPolygonF lens;
    lens << QPointF(square.left() + s * 0.7, square.center().y())
         << QPointF(square.right(), square.top() + s * 0.25)
         << QPointF(square.right(), square.bottom() - s * 0.25);
    painter.drawPolygon(lens);
    painter.setBrush(QColor(0xe0, 0x30, 0x30));
    // The red dot near the body's top-left corner acts as the recording light.
    painter.drawEllipse(QRectF(square.left() + s * 0.08, square.top() + s * 0.32, s * 0.12, s * 0.12));
}

void drawBubble(QPainter& painter, const QRectF& square, const QColor& color)
{
    const qreal s = square.width();
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(square.left(), square.top() + s * 0.08, s, s * 0.66), s * 0.22, s * 0.22);
    QPainterPath tail;
    tail.moveTo(square.left() + s * 0.22, square.top() + s * 0.6);
    tail.lineTo(square.left() + s * 0.12, square.bottom() - s * 0.02);
    tail.lineTo(square.left() + s * 0.46, square.top() + s * 0.7);
    tail.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // Uniting the tail with the rounded box before filling avoids a visible seam where they
    // overlap. The three dots are then cut in the dark colour.
    painter.drawPath(bubble.united(tail));
    painter.setBrush(QColor(0x22, 0x28, 0x36));
    for (int i = 0; i < 3; ++i)
        painter.drawEllipse(
            QRectF(square.left() + s * (0.2 + i * 0.24), square.top() + s * 0.35, s * 0.13, s * 0.13));
}

void drawToolbarButton(QPainter& painter, const QRectF& area, int index)
{
    const QRectF icon = drawRoundButton(painter, area);
    const QColor ink(0xf2, 0xf2, 0xf6);
    // Index 0 is a person, 1 a question mark, 2 a person with a green plus, 3 cards, 4 a camera.
    // Every other index falls to the speech bubble.
    switch (index) {
    case 0:
        drawPerson(painter, icon, ink);
        break;
    case 1:
        fittedText(painter, icon, QStringLiteral("?"), ink, 1.25);
        break;
    case 2: {
        const qreal s = icon.width();
        // The person is shrunk to 84% and shifted left to make room for the plus, which starts
        // 0.04 s above the icon square in its top-right corner.
        drawPerson(painter, QRectF(icon.left() - s * 0.1, icon.top() + s * 0.08, s * 0.84, s * 0.92), ink);
        const QRectF plus(icon.right() - s * 0.38, icon.top() - s * 0.04, s * 0.42, s * 0.42);
        painter.setPen(
            QPen(QColor(0x5c, 0xe0, 0x6a), std::max<qreal>(1.5, s * 0.13), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(plus.center().x(), plus.top()), QPointF(plus.center().x(), plus.bottom()));
        painter.drawLine(QPointF(plus.left(), plus.center().y()), QPointF(plus.right(), plus.center().y()));
        break;
    }
    case 3:
        drawCardsIcon(painter, icon);
        break;
    case 4:
        drawCamera(painter, icon, ink);
        break;
    default:
        drawBubble(painter, icon, ink);
        break;
    }
}

// A bold arrow pointing right in the unit square.
QPainterPath arrowPath()
{
    QPainterPath path;
    path.moveTo(0.05, 0.36);
    path.lineTo(0.5, 0.36);
    path.lineTo(0.5, 0.1);
    path.lineTo(0.95, 0.5);
    path.lineTo(0.5, 0.9);
    path.lineTo(0.5, 0.64);
    path.lineTo(0.05, 0.64);
    path.closeSubpath();
    return path;
}

void drawSwitchArrow(QPainter& painter, const QRectF& area, bool left)
{
    const QRectF icon = drawRoundButton(painter, area);
    QPainterPath path = fitted(arrowPath(), icon);
    // The left arrow is the right arrow mirrored about the icon square's vertical centre line. The
    // map moves that line to x = 0, flips x, and moves it back, so the arrow stays in the same
    // place.
    if (left) {
        QTransform mirror;
        mirror.translate(icon.center().x(), 0);
        mirror.scale(-1, 1);
        mirror.translate(-icon.center().x(), 0);
        path = mirror.map(path);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xd2, 0x4a));
    painter.drawPath(path);
}

void drawPointer(QPainter& painter, const QRectF& area)
{
    // The one-pixel inset keeps the outline pen, with its round joins, inside the area.
    const QPainterPath path = fitted(arrowPath(), area.adjusted(1, 1, -1, -1));
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, QColor(0xff, 0xe6, 0x7a));
    fill.setColorAt(1, QColor(0xe0, 0x8a, 0x00));
    painter.setPen(QPen(QColor(0x6a, 0x3c, 0x00), std::max<qreal>(1.0, area.height() / 20), Qt::SolidLine,
                        Qt::SquareCap, Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPath(path);
}

} // namespace

void drawClockIcon(QPainter& painter, const QRectF& square, const QColor& color)
{
    const qreal s = square.width();
    painter.setPen(QPen(color, std::max<qreal>(1.0, s / 9)));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(square.adjusted(s * 0.06, s * 0.06, -s * 0.06, -s * 0.06));
    painter.setPen(QPen(color, std::max<qreal>(1.0, s / 9), Qt::SolidLine, Qt::RoundCap));
    // One hand points straight up, and the other points right and slightly down from the centre.
    painter.drawLine(square.center(), QPointF(square.center().x(), square.top() + s * 0.24));
    painter.drawLine(square.center(), QPointF(square.center().x() + s * 0.2, square.center().y() + s * 0.08));
}

void drawWarningIcon(QPainter& painter, const QRectF& square)
{
    const qreal s = square.width();
    QPolygonF triangle;
    // The triangle's apex sits at top centre. Its base lies 6% above the bottom, and the
    // exclamation mark is fitted into the lower 72% of the square.
    triangle << QPointF(square.center().x(), square.top() + s * 0.04)
             << QPointF(square.right(), square.bottom() - s * 0.06)
             << QPointF(square.left(), square.bottom() - s * 0.06);
    painter.setPen(QPen(QColor(0x3a, 0x28, 0x00), std::max<qreal>(1.0, s / 16), Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.setBrush(QColor(0xff, 0xd8, 0x3a));
    painter.drawPolygon(triangle);
    fittedText(painter, QRectF(square.left(), square.top() + s * 0.22, s, s * 0.72), QStringLiteral("!"),
               QColor(0x2a, 0x1a, 0x00), 0.9);
}

void drawPadlockIcon(QPainter& painter, const QRectF& square, const QColor& color)
{
    const qreal s = square.width();
    painter.setPen(QPen(color, std::max<qreal>(1.0, s / 9)));
    painter.setBrush(Qt::NoBrush);
    // drawArc takes angles in sixteenths of a degree. 0 to 180 * 16 is the upper half of the
    // ellipse, forming the shackle. The two short lines extend its legs down into the body.
    painter.drawArc(QRectF(square.left() + s * 0.24, square.top() + s * 0.04, s * 0.52, s * 0.6), 0,
                    180 * 16);
    painter.drawLine(QPointF(square.left() + s * 0.24, square.top() + s * 0.34),
                     QPointF(square.left() + s * 0.24, square.top() + s * 0.46));
    painter.drawLine(QPointF(square.right() - s * 0.24, square.top() + s * 0.34),
                     QPointF(square.right() - s * 0.24, square.top() + s * 0.46));
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(QRectF(square.left() + s * 0.12, square.top() + s * 0.44, s * 0.76, s * 0.54),
                            s * 0.08, s * 0.08);
}

void drawStarIcon(QPainter& painter, const QRectF& square, const QColor& color)
{
    QPolygonF star;
    // Ten points alternate between an outer radius of 0.5 s and an inner radius of 0.2 s, 36
    // degrees apart, starting straight up at -90 degrees. The whole star is shifted down 5% of the
    // width.
    for (int i = 0; i < 10; ++i) {
        const double radius = (i % 2 == 0 ? 0.5 : 0.2) * square.width();
        const double angle = (-90 + i * 36) * pi / 180;
        star << QPointF(square.center().x() + std::cos(angle) * radius,
                        square.center().y() + 0.05 * square.width() + std::sin(angle) * radius);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(star);
}

bool drawIconPicture(QPainter& painter, std::string_view key, const QRectF& area)
{
    // Toolbar keys are accepted only within 0 to toolbarButtonCount - 1. Any key that matches
    // draws and returns true, and any other key returns false without drawing.
    if (const auto index = pictures::keyIndex(key, "toolbar", 0, pictures::toolbarButtonCount - 1))
        drawToolbarButton(painter, area, *index);
    else if (key == pictures::leftArrow() || key == pictures::rightArrow())
        drawSwitchArrow(painter, area, key == pictures::leftArrow());
    else if (key == pictures::turnPointer())
        drawPointer(painter, area);
    else
        return false;
    return true;
}

} // namespace vantor::art
