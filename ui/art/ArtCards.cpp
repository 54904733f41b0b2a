/*
 * Draws playing cards and the four suit shapes by hand with QPainter. The suits are built as paths
 * in a unit square and placed with fitted into whatever rectangle a caller gives. suitPath also
 * serves the board and button art. drawCardPicture turns a card key's index into either the card
 * back or a face, deriving the rank and the suit from the index.
 */
#include "ui/art/ArtCards.h"

#include "ui/art/ArtKit.h"
#include "view/Pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <array>

namespace vantor::art {
namespace {

QPainterPath circle(qreal x, qreal y, qreal r)
{
    QPainterPath path;
    path.addEllipse(QPointF(x, y), r, r);
    return path;
}

// The flared stem under clubs and spades.
QPainterPath stem()
{
    // The stem is shared by clubs and spades, and each joins it to its body with united.
    QPainterPath path;
    path.moveTo(0.46, 0.55);
    path.quadTo(0.46, 0.88, 0.24, 1.0);
    path.lineTo(0.76, 1.0);
    path.quadTo(0.54, 0.88, 0.54, 0.55);
    path.closeSubpath();
    return path;
}

QPainterPath heart()
{
    QPainterPath path;
    // Every suit path lies within the unit square from 0 to 1, so fitted can map it into any
    // target rectangle.
    path.moveTo(0.5, 0.24);
    path.cubicTo(0.5, 0.1, 0.38, 0.02, 0.25, 0.02);
    path.cubicTo(0.1, 0.02, 0.0, 0.14, 0.0, 0.31);
    path.cubicTo(0.0, 0.56, 0.3, 0.72, 0.5, 0.98);
    path.cubicTo(0.7, 0.72, 1.0, 0.56, 1.0, 0.31);
    path.cubicTo(1.0, 0.14, 0.9, 0.02, 0.75, 0.02);
    path.cubicTo(0.62, 0.02, 0.5, 0.1, 0.5, 0.24);
    path.closeSubpath();
    return path;
}

QPainterPath diamond()
{
    QPainterPath path;
    path.moveTo(0.5, 0.0);
    path.quadTo(0.68, 0.3, 0.9, 0.5);
    path.quadTo(0.68, 0.7, 0.5, 1.0);
    path.quadTo(0.32, 0.7, 0.1, 0.5);
    path.quadTo(0.32, 0.3, 0.5, 0.0);
    return path;
}

QPainterPath spade()
{
    QPainterPath body;
    body.moveTo(0.5, 0.0);
    body.cubicTo(0.32, 0.24, 0.0, 0.36, 0.0, 0.6);
    body.cubicTo(0.0, 0.76, 0.12, 0.84, 0.25, 0.84);
    body.cubicTo(0.38, 0.84, 0.46, 0.76, 0.5, 0.68);
    body.cubicTo(0.54, 0.76, 0.62, 0.84, 0.75, 0.84);
    body.cubicTo(0.88, 0.84, 1.0, 0.76, 1.0, 0.6);
    body.cubicTo(1.0, 0.36, 0.68, 0.24, 0.5, 0.0);
    body.closeSubpath();
    // Merging the body and stem into one outline keeps their overlap from becoming a hole under
    // QPainterPath's default odd-even fill.
    return body.united(stem());
}

QPainterPath club()
{
    return circle(0.5, 0.24, 0.215)
        .united(circle(0.255, 0.56, 0.215))
        .united(circle(0.745, 0.56, 0.215))
        .united(circle(0.5, 0.5, 0.14))
        .united(stem());
}

QColor suitColor(int suit)
{
    // The colour order follows suitPath's numbering: 0 club green, 1 diamond blue, 2 heart red, 3
    // spade near-black.
    static const std::array<QColor, 4> colors{QColor(0x16, 0x8a, 0x3c), QColor(0x1d, 0x5f, 0xcc),
                                              QColor(0xd0, 0x14, 0x2c), QColor(0x18, 0x18, 0x1c)};
    return colors[static_cast<std::size_t>(suit)];
}

QString rankText(int rank)
{
    static const char* texts[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    // Ranks run from 2 to 14, so rank minus 2 indexes the table, and 14 gives "A".
    return QString::fromLatin1(texts[rank - 2]);
}

void drawSuit(QPainter& painter, int suit, const QRectF& area)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(suitColor(suit));
    painter.drawPath(fitted(suitPath(suit), area));
}

void drawFace(QPainter& painter, int rank, int suit, const QRectF& area)
{
    const qreal w = area.width();
    const qreal h = area.height();
    const qreal radius = w * 0.09;
    QLinearGradient paper(area.topLeft(), area.bottomRight());
    paper.setColorAt(0, QColor(0xff, 0xff, 0xff));
    paper.setColorAt(1, QColor(0xee, 0xec, 0xe4));
    const qreal pen = std::max<qreal>(1.0, w / 60);
    painter.setPen(QPen(QColor(0x8c, 0x8c, 0x8c), pen));
    painter.setBrush(paper);
    painter.drawRoundedRect(area.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), radius, radius);

    const QColor ink = suitColor(suit);
    // Court cards and the ace carry a tinted panel behind the large symbol.
    const QRectF panel(area.left() + w * 0.36, area.top() + h * 0.42, w * 0.56, h * 0.52);
    // Jacks, queens and kings get a tinted panel with a gold edge. The ace is skipped by the rank
    // < 14 test and instead gets a larger symbol, 0.52 of the width against 0.44.
    if (rank >= 11) {
        QColor tint = ink;
        tint.setAlpha(rank == 14 ? 0 : 38);
        painter.setPen(
            QPen(rank == 14 ? Qt::transparent : QColor(0xc8, 0xa0, 0x3c), std::max<qreal>(1.0, w / 45)));
        painter.setBrush(tint);
        if (rank < 14) painter.drawRoundedRect(panel, w * 0.05, w * 0.05);
    }

    // Corner index: the rank large, the small suit under it.
    const QRectF rankArea(area.left() + w * 0.05, area.top() + h * 0.025, w * 0.62, h * 0.33);
    painter.setPen(ink);
    // The two-digit 10 uses a narrower font with 88% letter spacing, so it fits the same corner
    // box as the single-character ranks.
    QFont rankFont = font(h * 0.3, true, rank == 10);
    if (rank == 10) rankFont.setLetterSpacing(QFont::PercentageSpacing, 88);
    painter.setFont(rankFont);
    painter.drawText(rankArea, Qt::AlignLeft | Qt::AlignVCenter, rankText(rank));
    drawSuit(painter, suit, QRectF(area.left() + w * 0.09, area.top() + h * 0.36, w * 0.24, w * 0.24));

    // The large symbol fills the lower right.
    const qreal big = rank == 14 ? w * 0.52 : w * 0.44;
    drawSuit(painter, suit, centredSquare(panel, big));
}

void drawBack(QPainter& painter, const QRectF& area)
{
    const qreal w = area.width();
    const qreal radius = w * 0.09;
    const qreal pen = std::max<qreal>(1.0, w / 60);
    painter.setPen(QPen(QColor(0x8c, 0x8c, 0x8c), pen));
    painter.setBrush(QColor(0xfb, 0xfa, 0xf5));
    painter.drawRoundedRect(area.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), radius, radius);

    const QRectF inner = area.adjusted(w * 0.08, w * 0.08, -w * 0.08, -w * 0.08);
    QRadialGradient fill(inner.center(), inner.height() * 0.7);
    fill.setColorAt(0, QColor(0xb3, 0x1b, 0x2e));
    fill.setColorAt(1, QColor(0x6a, 0x0b, 0x18));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(inner, radius * 0.6, radius * 0.6);

    // A fine diamond lattice over the red field.
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(inner, radius * 0.6, radius * 0.6);
    painter.setClipPath(clip);
    painter.setPen(QPen(QColor(255, 220, 200, 70), std::max<qreal>(0.8, w / 90)));
    const qreal step = std::max<qreal>(4.0, w / 7);
    // The sweep starts one inner height left and ends one height right, so the 45-degree lines
    // cross every part of the clipped field. Their spacing is at least 4 pixels.
    for (qreal x = inner.left() - inner.height(); x < inner.right() + inner.height(); x += step) {
        painter.drawLine(QPointF(x, inner.top()), QPointF(x + inner.height(), inner.bottom()));
        painter.drawLine(QPointF(x, inner.bottom()), QPointF(x + inner.height(), inner.top()));
    }
    painter.restore();

    // The emblem: a gold ring around a spade.
    const QRectF emblem = centredSquare(inner, inner.width() * 0.62);
    painter.setPen(QPen(QColor(0xe8, 0xc2, 0x5a), std::max<qreal>(1.0, w / 30)));
    painter.setBrush(QColor(0x5a, 0x08, 0x14));
    painter.drawEllipse(emblem);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xe8, 0xc2, 0x5a));
    // The back's emblem is suit 3, the spade, filled in gold at half the ring's width.
    painter.drawPath(fitted(suitPath(3), centredSquare(emblem, emblem.width() * 0.5)));
}

} // namespace

QPainterPath suitPath(int suit)
{
    // Any value other than 0, 1 or 2 falls to the spade.
    switch (suit) {
    case 0:
        return club();
    case 1:
        return diamond();
    case 2:
        return heart();
    default:
        return spade();
    }
}

bool drawCardPicture(QPainter& painter, std::string_view key, const QRectF& area)
{
    const auto index = pictures::keyIndex(key, "card", 0, pictures::cardCount - 1);
    if (!index) return false;
    // For a face, the index packs four suits per rank. For example, index 37 gives rank 37 / 4 + 2
    // = 11, a jack, and suit 37 % 4 = 1, a blue diamond.
    if (*index == pictures::cardBackIndex)
        drawBack(painter, area);
    else
        drawFace(painter, *index / 4 + 2, *index % 4, area);
    return true;
}

} // namespace vantor::art
