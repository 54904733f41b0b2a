#include "ui/art/ArtTable.h"

#include "ui/art/ArtCards.h"
#include "ui/art/ArtKit.h"
#include "view/Pictures.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace vantor::art {
namespace {

constexpr double pi = 3.14159265358979323846;

// Where the table window puts the table picture (twips: left, top, width, height), and the middle
// of each display position's seat there: the centre of the box around its face frame, name label
// and two cards. The lit section of a position points from the middle of the felt at its seat.
constexpr double pictureLeft = 600, pictureTop = 600, pictureWidth = 13800, pictureHeight = 8400;
constexpr std::array<std::array<double, 2>, 9> seatCentres{{{12120, 1087},
                                                            {13522, 2917},
                                                            {13680, 5370},
                                                            {12360, 7905},
                                                            {7650, 7590},
                                                            {2985, 7920},
                                                            {1560, 5445},
                                                            {1717, 3075},
                                                            {3150, 1057}}};

// A lit section reaches at most this far (degrees) to either side of its position.
constexpr double maxHalfWidth = 19.0;

double normalised(double degrees)
{
    while (degrees < 0)
        degrees += 360;
    while (degrees >= 360)
        degrees -= 360;
    return degrees;
}

// The stadium shape of the table: a rectangle with round ends.
QPainterPath stadium(const QRectF& area)
{
    QPainterPath path;
    const qreal radius = area.height() / 2;
    path.addRoundedRect(area, radius, radius);
    return path;
}

// A pie from the centre of `area` between two angles of its oval, reaching past its edge.
QPainterPath wedge(const QRectF& area, double fromDegrees, double toDegrees)
{
    QPainterPath path;
    const QPointF centre = area.center();
    path.moveTo(centre);
    const int steps = 12;
    for (int i = 0; i <= steps; ++i) {
        const double angle = (fromDegrees + (toDegrees - fromDegrees) * i / steps) * pi / 180;
        path.lineTo(centre.x() + std::cos(angle) * area.width(),
                    centre.y() + std::sin(angle) * area.height());
    }
    path.closeSubpath();
    return path;
}

// The outer edge of the rail within the picture's area.
QRectF railOutline(const QRectF& area)
{
    const qreal unit = std::min(area.width(), area.height());
    return area.adjusted(unit * 0.02, unit * 0.03, -unit * 0.02, -unit * 0.05);
}

qreal railWidthOf(const QRectF& area)
{
    return std::min(area.width(), area.height()) * 0.075;
}

QRectF feltOutline(const QRectF& area)
{
    const qreal rail = railWidthOf(area);
    return railOutline(area).adjusted(rail, rail, -rail, -rail);
}

// The angle of the felt's own oval (0 = right, 90 = down) towards the seat of a position.
double seatAngle(int position, const QRectF& area)
{
    const auto& seat = seatCentres[static_cast<std::size_t>(position)];
    const QPointF at(area.left() + (seat[0] - pictureLeft) / pictureWidth * area.width(),
                     area.top() + (seat[1] - pictureTop) / pictureHeight * area.height());
    const QRectF felt = feltOutline(area);
    const double x = (at.x() - felt.center().x()) / (felt.width() / 2);
    const double y = (at.y() - felt.center().y()) / (felt.height() / 2);
    return normalised(std::atan2(y, x) * 180 / pi);
}

void drawTable(QPainter& painter, const QRectF& area, int litPosition)
{
    const qreal unit = std::min(area.width(), area.height());
    const QRectF outer = railOutline(area);
    const qreal railWidth = railWidthOf(area);
    const QRectF felt = feltOutline(area);

    // Shadow under the table.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawPath(stadium(outer.translated(0, unit * 0.025)));

    // The padded rail: dark leather with a soft light along its top.
    QLinearGradient leather(outer.topLeft(), outer.bottomLeft());
    leather.setColorAt(0, QColor(0x5a, 0x3a, 0x28));
    leather.setColorAt(0.5, QColor(0x3a, 0x22, 0x16));
    leather.setColorAt(1, QColor(0x22, 0x13, 0x0c));
    painter.setBrush(leather);
    painter.drawPath(stadium(outer));
    painter.setPen(QPen(QColor(255, 230, 200, 60), std::max<qreal>(1.0, unit * 0.008)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(
        stadium(outer.adjusted(railWidth * 0.3, railWidth * 0.3, -railWidth * 0.3, -railWidth * 0.3)));

    // The wooden trim between rail and felt.
    const qreal trim = unit * 0.014;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xb8, 0x86, 0x3b));
    painter.drawPath(stadium(felt.adjusted(-trim, -trim, trim, trim)));

    // The felt: bright in the middle, darker towards the rail.
    QRadialGradient cloth(felt.center(), felt.width() * 0.55);
    cloth.setColorAt(0, QColor(0x2f, 0x9a, 0x55));
    cloth.setColorAt(0.7, QColor(0x1c, 0x74, 0x3c));
    cloth.setColorAt(1, QColor(0x0f, 0x4e, 0x27));
    painter.setBrush(cloth);
    painter.drawPath(stadium(felt));

    // The betting line inside the felt.
    const QRectF line =
        felt.adjusted(felt.height() * 0.2, felt.height() * 0.2, -felt.height() * 0.2, -felt.height() * 0.2);
    painter.setPen(QPen(QColor(255, 255, 255, 55), std::max<qreal>(1.0, unit * 0.006)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(stadium(line));

    // A faint spade in the middle of the felt, under the board cards.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 16));
    painter.drawPath(fitted(suitPath(3), centredSquare(felt, felt.height() * 0.34)));

    if (litPosition < 0) return;
    const double angle = seatAngle(litPosition, area);
    double before = maxHalfWidth;
    double after = maxHalfWidth;
    for (int other = 0; other < 9; ++other) {
        if (other == litPosition) continue;
        const double gap = normalised(seatAngle(other, area) - angle);
        before = std::min(before, (360 - gap) / 2 - 0.5);
        after = std::min(after, gap / 2 - 0.5);
    }
    const QPainterPath section = wedge(felt, angle - before, angle + after);
    // The rail in front of the seat turns gold ...
    const QPainterPath rail = stadium(outer).subtracted(stadium(felt)).intersected(section);
    QLinearGradient brass(outer.topLeft(), outer.bottomLeft());
    brass.setColorAt(0, QColor(0xff, 0xe8, 0x98, 210));
    brass.setColorAt(1, QColor(0xd8, 0x9a, 0x28, 210));
    painter.setPen(Qt::NoPen);
    painter.setBrush(brass);
    painter.drawPath(rail);
    // ... and the felt between rail and betting line glows.
    const QPainterPath lit = stadium(felt).subtracted(stadium(line)).intersected(section);
    QRadialGradient glow(felt.center(), felt.width() * 0.5);
    glow.setColorAt(0.2, QColor(0xff, 0xf0, 0xa0, 60));
    glow.setColorAt(1, QColor(0xff, 0xf0, 0xa0, 190));
    painter.setBrush(glow);
    painter.setPen(QPen(QColor(0xff, 0xd8, 0x60, 230), std::max<qreal>(1.0, unit * 0.008)));
    painter.drawPath(lit);
}

void drawBackground(QPainter& painter, const QRectF& area, bool lobby)
{
    QRadialGradient base(area.center(), std::max(area.width(), area.height()) * 0.7);
    base.setColorAt(0, lobby ? QColor(0x24, 0x1a, 0x30) : QColor(0x1c, 0x2a, 0x24));
    base.setColorAt(1, lobby ? QColor(0x0c, 0x08, 0x12) : QColor(0x08, 0x0f, 0x0c));
    painter.setPen(Qt::NoPen);
    painter.setBrush(base);
    painter.drawRect(area);

    // A faint, regular pattern of the four suits.
    const qreal step = std::max<qreal>(24.0, std::min(area.width(), area.height()) / 8);
    painter.setBrush(QColor(255, 255, 255, lobby ? 9 : 6));
    int row = 0;
    for (qreal y = step / 2; y < area.height() + step; y += step, ++row) {
        int column = 0;
        for (qreal x = (row % 2) * step / 2; x < area.width() + step; x += step, ++column)
            painter.drawPath(
                fitted(suitPath((row + column) % 4), centredSquare(QRectF(x, y, 0, 0), step * 0.3)));
    }
}

} // namespace

double positionAngle(int position)
{
    return seatAngle(position, QRectF(0, 0, pictureWidth, pictureHeight));
}

bool drawTablePicture(QPainter& painter, std::string_view key, const QRectF& area)
{
    if (const auto variant = pictures::keyIndex(key, "table", 0, pictures::tableVariantCount - 1)) {
        drawTable(painter, area, *variant - 1);
        return true;
    }
    if (key == pictures::tableBackground() || key == pictures::lobbyBackground()) {
        drawBackground(painter, area, key == pictures::lobbyBackground());
        return true;
    }
    return false;
}

} // namespace vantor::art
