/*
 * Draws the chip family of pictures: a stack of 0 to 9 chips, a framed pot-counter digit, and the
 * chip view switch. drawChipPicture tries each key family in turn and hands the parsed digit on.
 * drawStack sizes one chip from the area, fixes the bottom chip just above the area's lower edge,
 * then calls drawChip once per chip, each one thickness higher. drawChipView calls drawStack
 * twice, side by side, with fixed counts.
 */
#include "ui/art/ArtChips.h"

#include "ui/art/ArtKit.h"
#include "view/Pictures.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>

namespace vantor::art {
namespace {

constexpr double pi = 3.14159265358979323846;

struct ChipColors
{
    QColor body;
    QColor stripe;
};

// Three colour bands: up to 3, 4 to 6, and 7 and above. drawStack returns before calling this for
// digit 0.
ChipColors chipColors(int digit)
{
    if (digit <= 3) return {QColor(0x1e, 0x5b, 0xc6), QColor(0xf4, 0xf4, 0xf4)};
    if (digit <= 6) return {QColor(0xc8, 0x1e, 0x2c), QColor(0xf4, 0xf4, 0xf4)};
    return {QColor(0x24, 0x24, 0x28), QColor(0xe8, 0xc2, 0x5a)};
}

// One chip seen from slightly above: its edge of `thickness` and its top face, centred at x with
// the top face's centre at y.
void drawChip(QPainter& painter, qreal x, qreal y, qreal width, qreal thickness, const ChipColors& colors)
{
    // A face height of 0.36 of the width gives the flattened ellipse of a chip seen from slightly
    // above. The bottom ellipse is the same face moved down by the thickness.
    const qreal height = width * 0.36;
    const QRectF top(x - width / 2, y - height / 2, width, height);
    const QRectF bottom = top.translated(0, thickness);

    // The edge: the lower half of the bottom ellipse joined to the sides.
    QPainterPath edge;
    // The path runs from the top face's left middle down to the bottom face's left middle. It then
    // sweeps 180 degrees from 180 along the lower half of the bottom ellipse and goes back up on
    // the right. The top face, painted afterwards, covers what is left above the middle line.
    edge.moveTo(top.left(), top.center().y());
    edge.lineTo(bottom.left(), bottom.center().y());
    edge.arcTo(bottom, 180, 180);
    edge.lineTo(top.right(), top.center().y());
    edge.closeSubpath();
    QLinearGradient side(top.topLeft(), top.topRight());
    side.setColorAt(0, colors.body.darker(170));
    side.setColorAt(0.45, colors.body);
    side.setColorAt(1, colors.body.darker(200));
    painter.setPen(QPen(colors.body.darker(260), std::max<qreal>(0.6, width / 60)));
    painter.setBrush(side);
    painter.drawPath(edge);

    // Edge spots: short light bars around the visible half.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.stripe);
    // Angles are measured from the right with y pointing down, so a positive sine keeps every bar
    // on the front half. Bar width scales with the sine to foreshorten bars near the sides: at 25
    // degrees the bar is about 0.036 of the width, and at 65 degrees about 0.077.
    for (double angle : {25.0, 65.0, 115.0, 155.0}) {
        const double radians = angle * pi / 180;
        const qreal barX = x + std::cos(radians) * width / 2;
        const qreal barY = top.center().y() + std::sin(radians) * height / 2;
        const qreal barWidth = width * 0.085 * std::sin(radians);
        painter.drawRect(QRectF(barX - barWidth / 2, barY + thickness * 0.12, barWidth, thickness * 0.76));
    }

    // The top face with its inlay ring.
    painter.setPen(QPen(colors.body.darker(230), std::max<qreal>(0.6, width / 60)));
    painter.setBrush(colors.body.lighter(115));
    painter.drawEllipse(top);
    painter.setPen(QPen(colors.stripe, std::max<qreal>(0.8, width / 22), Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(top.adjusted(width * 0.1, height * 0.1, -width * 0.1, -height * 0.1));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.body.lighter(130));
    painter.drawEllipse(top.adjusted(width * 0.27, height * 0.27, -width * 0.27, -height * 0.27));
}

void drawStack(QPainter& painter, const QRectF& area, int digit)
{
    // The chip width is capped by both the width and the height of the area. For 36 x 76 it is
    // min(31.7, 39.5) = 31.7, giving a face height of 11.4 and a thickness of 5.1.
    const qreal width = std::min(area.width() * 0.88, area.height() * 0.52);
    const qreal faceHeight = width * 0.36;
    const qreal thickness = faceHeight * 0.45;
    const qreal x = area.center().x();
    // This is the centre of the bottom chip's top face. It is chosen so that the chip's lowest
    // point (baseY + thickness + faceHeight / 2) lands 3% of the height above the area's bottom
    // edge.
    const qreal baseY = area.bottom() - area.height() * 0.03 - thickness - faceHeight / 2;
    // An empty spot is a translucent dashed ellipse where the bottom chip's lower face would be,
    // so an empty spot and a one-chip stack share a baseline.
    if (digit == 0) {
        painter.setPen(QPen(QColor(255, 255, 255, 110), std::max<qreal>(1.0, width / 24), Qt::DashLine));
        painter.setBrush(QColor(255, 255, 255, 25));
        painter.drawEllipse(QRectF(x - width / 2, baseY + thickness - faceHeight / 2, width, faceHeight));
        return;
    }
    const ChipColors colors = chipColors(digit);
    for (int i = 0; i < digit; ++i) {
        // A hand-stacked pile: each chip sits a little off the one below.
        const qreal wobble = width * 0.03 * ((i * 7 % 5) - 2) / 2;
        drawChip(painter, x + wobble, baseY - i * thickness, width, thickness, colors);
    }
}

void drawPotDigit(QPainter& painter, const QRectF& area, int digit)
{
    // The corner radius is 18% of the shorter side of the area.
    const qreal radius = std::min(area.width(), area.height()) * 0.18;
    plate(painter, area, radius, QColor(0x2a, 0x2a, 0x30), QColor(0x08, 0x08, 0x0c),
          QColor(0x8a, 0x70, 0x30));
    fittedText(painter, area, QString::number(digit), QColor(0xff, 0xd2, 0x4a), 0.78);
}

void drawChipView(QPainter& painter, const QRectF& area)
{
    // Each stack gets half the width and the full height, so the two counts of 3 and 6 sit side by
    // side on the same baseline.
    const qreal half = area.width() / 2;
    drawStack(painter, QRectF(area.left(), area.top(), half, area.height()), 3);
    drawStack(painter, QRectF(area.left() + half, area.top(), half, area.height()), 6);
}

} // namespace

bool drawChipPicture(QPainter& painter, std::string_view key, const QRectF& area)
{
    // Families are tried in order, and the first match draws and returns true. A chip or digit key
    // outside 0 to 9 does not match its family.
    if (const auto digit = pictures::keyIndex(key, "chip", 0, 9)) {
        drawStack(painter, area, *digit);
        return true;
    }
    if (const auto digit = pictures::keyIndex(key, "digit", 0, 9)) {
        drawPotDigit(painter, area, *digit);
        return true;
    }
    if (key == pictures::chipView()) {
        drawChipView(painter, area);
        return true;
    }
    return false;
}

} // namespace vantor::art
