/*
 * Paints the board pictures by hand with QPainter, each scaled from the size of the area it is
 * given. drawBoardPicture tests a picture key against each board family in turn and hands the area
 * to one private painter for the first family that matches. The painters share the gold frame
 * colour and the kit helpers plate, centredSquare, shadowedText and fittedText. The dealer status
 * borrows drawCardPicture for its card backs, and the evaluation strip borrows suitPath for its
 * symbols. Where a painter changes the transform or the clip, it wraps that change in save and
 * restore, so later drawing is not rotated or cut.
 */
#include "ui/art/ArtBoards.h"

#include "ui/art/ArtCards.h"
#include "ui/art/ArtKit.h"
#include "view/Pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace vantor::art {
namespace {

// The accent colour for the panel frame, the winner backdrop border, the header rule, the monitor
// title and the evaluation strip's top line and suit symbols.
const QColor gold(0xe8, 0xc2, 0x5a);

// A dark panel with a gold frame, the ground of the boards.
void drawBoardPanel(QPainter& painter, const QRectF& area, const QColor& top, const QColor& bottom)
{
    // The radius and the inner inset both scale with the shorter side, so wide strips and tall
    // panels keep the same look: a 400x60 panel gets radius 9.6 and inset 6.
    const qreal radius = std::min(area.width(), area.height()) * 0.16;
    plate(painter, area.adjusted(1, 1, -1, -1), radius, top, bottom, gold);
    painter.setPen(QPen(QColor(255, 255, 255, 40), std::max<qreal>(1.0, area.height() / 40)));
    painter.setBrush(Qt::NoBrush);
    // The second outline is a faint white rounded rectangle inset inside the gold frame, with a
    // smaller radius so its corners follow the outer ones.
    const qreal inset = std::min(area.width(), area.height()) * 0.1;
    painter.drawRoundedRect(area.adjusted(inset, inset, -inset, -inset), radius * 0.6, radius * 0.6);
}

void drawDealerStatus(QPainter& painter, const QRectF& area, int index)
{
    // The index selects a caption without a bounds check, so its range depends on the upper bound
    // drawBoardPicture passes to keyIndex.
    static const char* texts[] = {"PLEASE WAIT TO BE SEATED", "ANTE IN", "BEGIN NEW HAND", "HAND HAS ENDED"};
    drawBoardPanel(painter, area, QColor(0x1e, 0x5a, 0x34), QColor(0x08, 0x24, 0x12));
    // Two fanned card backs at the left, the dealer's hand.
    const qreal cardHeight = area.height() * 0.62;
    const qreal cardWidth = cardHeight * 0.7;
    // The pivot and the text start are measured in panel heights, so the card fan keeps a roughly
    // square place at the left whatever the panel's width.
    const QPointF pivot(area.left() + area.height() * 0.55, area.center().y() + cardHeight * 0.1);
    for (int i = 0; i < 2; ++i) {
        painter.save();
        painter.translate(pivot);
        // Both backs turn about the same pivot, and the second is also moved a quarter card width
        // to the right before the turn, so the two backs fan apart.
        painter.rotate(i == 0 ? -12 : 10);
        drawCardPicture(
            painter, "card/52",
            QRectF(-cardWidth / 2 + i * cardWidth * 0.25, -cardHeight * 0.6, cardWidth, cardHeight));
        painter.restore();
    }
    // The caption box starts just past the fan, at 1.05 heights, and stops a quarter height short
    // of the right edge.
    const qreal textLeft = area.left() + area.height() * 1.05;
    shadowedText(painter,
                 QRectF(textLeft, area.top(), area.right() - textLeft - area.height() * 0.25, area.height()),
                 QString::fromLatin1(texts[index]), QColor(0xff, 0xe4, 0x90), 0.42);
}

void drawProgressFrame(QPainter& painter, const QRectF& area, int frame)
{
    const qreal radius = area.height() * 0.45;
    QPainterPath bar;
    bar.addRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xc8, 0x7a, 0x00));
    painter.drawPath(bar);
    // Diagonal stripes that move one third of their period per frame.
    painter.save();
    painter.setClipPath(bar);
    // The period is at least 6 pixels, so very thin bars do not get a dense smear of stripes. At
    // height 10 the period is 16, so the shift is 0, 5.33 and 10.67 for frames 1 to 3. A shift of
    // one whole period would reproduce frame 1, so the three frames cycle without a jump.
    const qreal period = std::max<qreal>(6.0, area.height() * 1.6);
    const qreal shift = period * (frame - 1) / 3.0;
    painter.setBrush(QColor(0xff, 0xd8, 0x4a));
    // Each stripe leans right by one bar height from bottom to top. Starting one height and one
    // period left of the bar therefore covers its left end, and continuing a period past the right
    // edge covers that end.
    for (qreal x = area.left() - area.height() - period + shift; x < area.right() + period; x += period) {
        QPolygonF stripe;
        stripe << QPointF(x, area.bottom()) << QPointF(x + period / 2, area.bottom())
               << QPointF(x + period / 2 + area.height(), area.top())
               << QPointF(x + area.height(), area.top());
        painter.drawPolygon(stripe);
    }
    // The gloss is painted inside the same clip, over the stripes. The restore that follows drops
    // the clip before the dark outline, so the outline is not cut in half at the edge.
    QLinearGradient shade(area.topLeft(), area.bottomLeft());
    shade.setColorAt(0, QColor(255, 255, 255, 90));
    shade.setColorAt(0.5, QColor(255, 255, 255, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 70));
    painter.setBrush(shade);
    painter.drawRect(area);
    painter.restore();
    painter.setPen(QPen(QColor(0x5a, 0x34, 0x00), std::max<qreal>(1.0, area.height() / 12)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(bar);
}

void drawProgressBoard(QPainter& painter, const QRectF& area)
{
    drawBoardPanel(painter, area, QColor(0x2a, 0x2e, 0x38), QColor(0x0c, 0x0e, 0x14));
    // The side is capped at a sixth of the width. The four sockets sit at 20%, 40%, 60% and 80% of
    // the width, 0.2 widths apart, so they never overlap.
    const qreal side = std::min(area.height() * 0.5, area.width() / 6);
    for (int i = 0; i < 4; ++i) {
        const QPointF centre(area.left() + area.width() * (0.2 + i * 0.2), area.center().y());
        // An empty rectangle at the centre point is the area to centre on, so each socket's square
        // sits on that point.
        const QRectF socket = centredSquare(QRectF(centre, QSizeF()), side);
        QRadialGradient lamp(socket.center(), side / 2);
        lamp.setColorAt(0, QColor(0x4a, 0x24, 0x24));
        lamp.setColorAt(1, QColor(0x1a, 0x0c, 0x0c));
        painter.setPen(QPen(QColor(0x8a, 0x8e, 0x98), std::max<qreal>(1.0, side / 10)));
        painter.setBrush(lamp);
        painter.drawEllipse(socket);
    }
}

// A lit lamp: a bright green glow with a white highlight, round on a transparent ground.
void drawProgressLamp(QPainter& painter, const QRectF& area)
{
    // The lamp is the largest square that fits the area. The gradient's bright centre is moved up
    // and left by 15% of its side to make the highlight.
    const QRectF lamp = centredSquare(area, std::min(area.width(), area.height()));
    QRadialGradient light(lamp.center() - QPointF(lamp.width() * 0.15, lamp.height() * 0.15),
                          lamp.width() / 2);
    light.setColorAt(0, QColor(0xf0, 0xff, 0xe0));
    light.setColorAt(0.35, QColor(0x5c, 0xf0, 0x6a));
    light.setColorAt(1, QColor(0x10, 0x8a, 0x2a));
    painter.setPen(QPen(QColor(0xd8, 0xff, 0xd8), std::max<qreal>(1.0, lamp.width() / 12)));
    painter.setBrush(light);
    painter.drawEllipse(lamp.adjusted(1, 1, -1, -1));
}

void drawWinnerBackdrop(QPainter& painter, const QRectF& area, bool cash)
{
    QLinearGradient fill(area.topLeft(), area.bottomRight());
    fill.setColorAt(0, cash ? QColor(0x1c, 0x5e, 0x30) : QColor(0x1c, 0x3a, 0x6e));
    fill.setColorAt(1, cash ? QColor(0x06, 0x1e, 0x0e) : QColor(0x08, 0x12, 0x2a));
    const qreal radius = std::min(area.width(), area.height()) * 0.06;
    painter.setPen(QPen(gold, std::max<qreal>(1.0, std::min(area.width(), area.height()) / 60)));
    painter.setBrush(fill);
    painter.drawRoundedRect(area.adjusted(1, 1, -1, -1), radius, radius);
    // A large faint emblem behind the winners' lines: a dollar sign for cash, a star for practice.
    const QRectF emblem = centredSquare(area, std::min(area.width(), area.height()) * 0.8);
    // The cash flag selects both the green fill and the dollar emblem; otherwise the fill is blue
    // and the emblem is a star.
    if (cash) {
        fittedText(painter, emblem, QStringLiteral("$"), QColor(255, 230, 150, 34), 1.0);
    } else {
        QPolygonF star;
        // The ten points alternate an outer radius of half the emblem width and an inner one of a
        // fifth. They start straight up at -90 degrees and advance 36 degrees each, giving a
        // five-pointed star.
        for (int i = 0; i < 10; ++i) {
            const double r = (i % 2 == 0 ? 0.5 : 0.2) * emblem.width();
            const double a = (-90 + i * 36) * 3.14159265358979323846 / 180;
            star << QPointF(emblem.center().x() + std::cos(a) * r, emblem.center().y() + std::sin(a) * r);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 24));
        painter.drawPolygon(star);
    }
}

void drawBoardHeader(QPainter& painter, const QRectF& area)
{
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, QColor(0x3a, 0x40, 0x52));
    fill.setColorAt(1, QColor(0x12, 0x16, 0x22));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRect(area);
    painter.setBrush(gold);
    painter.drawRect(QRectF(area.left(), area.bottom() - std::max<qreal>(1.0, area.height() / 12),
                            area.width(), std::max<qreal>(1.0, area.height() / 12)));
    // One character cell is the width divided by the row width in characters. With a 660-pixel
    // header it is 10, so "Buy-In", at character 28, starts 280 pixels in.
    const qreal character = area.width() / boardHeaderWidth;
    // The font is capped both by the strip height and by 1.45 character cells, so the names stay
    // inside their columns on narrow headers.
    const QFont type = font(std::min(area.height() * 0.56, character * 1.45));
    painter.setFont(type);
    painter.setPen(QColor(0xf2, 0xf0, 0xe6));
    for (const auto& column : boardColumns)
        painter.drawText(
            QRectF(area.left() + column.firstCharacter * character, area.top(), area.width(), area.height()),
            Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(column.name));
}

void drawMonitorHeading(QPainter& painter, const QRectF& area)
{
    drawBoardPanel(painter, area, QColor(0x2a, 0x30, 0x40), QColor(0x0a, 0x0c, 0x14));
    // The side margin is the larger of 12% of the height and 3% of the width. The title takes the
    // band from 12% to 54% of the height, and the wrapped note takes the band from 54% to 86%.
    const qreal side = std::max(area.height() * 0.12, area.width() * 0.03);
    const qreal top = area.height() * 0.12;
    shadowedText(painter,
                 QRectF(area.left() + side, area.top() + top, area.width() - 2 * side, area.height() * 0.42),
                 QStringLiteral("TABLE MONITOR"), gold, 0.9);
    fittedText(
        painter,
        QRectF(area.left() + side, area.top() + area.height() * 0.54, area.width() - 2 * side,
               area.height() * 0.32),
        QStringLiteral("Please wait to be seated at this table, or use the QUIT button below to leave it and "
                       "choose a different table."),
        QColor(0xe6, 0xe8, 0xee), 0.8, Qt::AlignCenter, false);
}

void drawVideoFrame(QPainter& painter, const QRectF& area)
{
    const qreal unit = std::min(area.width(), area.height());
    QLinearGradient bezel(area.topLeft(), area.bottomLeft());
    bezel.setColorAt(0, QColor(0x4a, 0x4e, 0x58));
    bezel.setColorAt(1, QColor(0x12, 0x14, 0x1a));
    painter.setPen(QPen(gold, std::max<qreal>(1.0, unit / 90)));
    painter.setBrush(bezel);
    painter.drawRoundedRect(area.adjusted(1, 1, -1, -1), unit * 0.06, unit * 0.06);
    // The screen is inset by 6% of the shorter side, the same amount as the bezel's corner radius,
    // so the bezel shows an even rim.
    const QRectF screen = area.adjusted(unit * 0.06, unit * 0.06, -unit * 0.06, -unit * 0.06);
    QRadialGradient glow(screen.center(), std::max(screen.width(), screen.height()) * 0.7);
    glow.setColorAt(0, QColor(0x24, 0x34, 0x4a));
    glow.setColorAt(1, QColor(0x06, 0x0a, 0x12));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawRoundedRect(screen, unit * 0.03, unit * 0.03);
    // A faint play sign in the middle of the dark screen.
    const QRectF sign = centredSquare(screen, unit * 0.3);
    QPolygonF play;
    play << QPointF(sign.left() + sign.width() * 0.2, sign.top()) << QPointF(sign.right(), sign.center().y())
         << QPointF(sign.left() + sign.width() * 0.2, sign.bottom());
    painter.setBrush(QColor(255, 255, 255, 40));
    painter.drawPolygon(play);
}

void drawEvaluationBottom(QPainter& painter, const QRectF& area)
{
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, QColor(0x2a, 0x30, 0x40));
    fill.setColorAt(1, QColor(0x0a, 0x0c, 0x14));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRect(area);
    const qreal line = std::max<qreal>(1.0, area.height() / 10);
    painter.setBrush(gold);
    painter.drawRect(QRectF(area.left(), area.top(), area.width(), line));
    // Four small suit symbols in the middle of the strip.
    const qreal side = area.height() * 0.5;
    for (int suit = 0; suit < 4; ++suit) {
        const QRectF place(area.center().x() + (suit - 2) * side * 1.6 + side * 0.3,
                           area.center().y() - side / 2 + line / 2, side, side);
        painter.setBrush(QColor(0xe8, 0xc2, 0x5a, 150));
        painter.drawPath(fitted(suitPath(suit), place));
    }
}

void drawNoticePanel(QPainter& painter, const QRectF& area)
{
    drawBoardPanel(painter, area, QColor(0x2a, 0x30, 0x40), QColor(0x0a, 0x0c, 0x14));
    const qreal unit = std::min(area.width(), area.height());
    const qreal inset = unit * 0.14;
    // The close mark in the top right corner.
    const QRectF close(area.right() - inset - unit * 0.16, area.top() + inset * 0.7, unit * 0.16,
                       unit * 0.16);
    painter.setPen(
        QPen(QColor(0xe6, 0xe8, 0xee), std::max<qreal>(1.0, unit / 40), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(close.topLeft(), close.bottomRight());
    painter.drawLine(close.topRight(), close.bottomLeft());
    // The text box gives up an extra 0.2 of the shorter side on the right, so neither the title
    // nor the wrapped note runs under the close mark.
    const QRectF text = area.adjusted(inset, inset, -inset - unit * 0.2, -inset);
    shadowedText(painter, QRectF(text.left(), text.top(), text.width(), text.height() * 0.34),
                 QStringLiteral("DEALT BY THE ROOM"), gold, 0.8, Qt::AlignLeft | Qt::AlignVCenter);
    painter.setFont(font(text.height() * 0.16, false));
    painter.setPen(QColor(0xe6, 0xe8, 0xee));
    painter.drawText(
        QRectF(text.left(), text.top() + text.height() * 0.38, text.width(), text.height() * 0.62),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        QStringLiteral("Every card is shuffled and dealt by the room's server; the table shows each "
                       "hand as the server deals it."));
}

} // namespace

bool drawBoardPicture(QPainter& painter, std::string_view key, const QRectF& area)
{
    // keyIndex receives the family name and the lowest and highest index to accept, and its result
    // is tested before being dereferenced. Any key no branch recognises falls through to false, so
    // the caller can try the next family.
    if (const auto index = pictures::keyIndex(key, "status", 0, pictures::dealerStatusCount - 1))
        drawDealerStatus(painter, area, *index);
    else if (const auto frame = pictures::keyIndex(key, "progress", 1, 3))
        drawProgressFrame(painter, area, *frame);
    else if (key == pictures::progressBoard())
        drawProgressBoard(painter, area);
    else if (key == pictures::progressLamp())
        drawProgressLamp(painter, area);
    else if (key == pictures::winnerBackdrop("C") || key == pictures::winnerBackdrop("P"))
        drawWinnerBackdrop(painter, area, key == pictures::winnerBackdrop("C"));
    else if (key == pictures::boardHeader())
        drawBoardHeader(painter, area);
    else if (key == pictures::monitorHeading())
        drawMonitorHeading(painter, area);
    else if (key == pictures::evaluationBottom())
        drawEvaluationBottom(painter, area);
    else if (key == pictures::noticePanel())
        drawNoticePanel(painter, area);
    else if (key == pictures::videoFrame())
        drawVideoFrame(painter, area);
    else
        return false;
    // True is returned only after a branch has drawn something.
    return true;
}

} // namespace vantor::art
