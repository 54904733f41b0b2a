/*
 * Paints the button pictures: the action buttons, the sit-out and leave buttons, the time bank,
 * the sit-out badge, the pre-selection boxes, the two bet warnings and the lobby tabs.
 * drawButtonPicture matches the key and calls one painter, and most painters build on the kit's
 * plate and gloss with a shadowed caption. drawCaption is shared by every glossy button. It
 * decides, from font metrics, whether a caption keeps one line or breaks at its middle space.
 */
#include "ui/art/ArtButtons.h"

#include "ui/art/ArtIcons.h"
#include "ui/art/ArtKit.h"
#include "view/Pictures.h"

#include <QFontMetricsF>
#include <QLinearGradient>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace vantor::art {
namespace {

struct ActionLook
{
    const char* caption;
    QColor color;
};

// The looks are indexed by action number, in the same order as the action keys. Entry 5
// additionally gets a gold border in drawButtonPicture.
const std::array<ActionLook, pictures::actionButtonCount> actionLooks{{
    {"QUIT TABLE", QColor(0x5a, 0x62, 0x70)},
    {"FOLD", QColor(0xc8, 0x22, 0x2c)},
    {"CHECK", QColor(0x1f, 0x6f, 0xd0)},
    {"BET / RAISE", QColor(0xe0, 0x84, 0x10)},
    {"CALL", QColor(0x1c, 0x9a, 0x48)},
    {"ALL IN", QColor(0x6c, 0x24, 0xa8)},
}};

// A white caption on one line; on two lines, split at the space nearest its middle, when one line
// would have to shrink below a third of the button's height to fit its width.
void drawCaption(QPainter& painter, const QRectF& area, const QString& caption)
{
    // A caption counts as cramped when, at 46% of the height, it is wider than 94% of the box, and
    // shrinking it to fit would leave it under a third of the height. For example, at height 40 a
    // 200-pixel caption in a 100-pixel box would shrink to about 8.7, under 13.2, so it splits.
    const qreal wanted = area.height() * 0.46;
    const qreal width = QFontMetricsF(font(wanted)).horizontalAdvance(caption);
    const bool cramped =
        width > area.width() * 0.94 && wanted * area.width() * 0.94 / width < area.height() * 0.33;
    // The space nearest the middle wins, by integer middle. For "BET / RAISE" the size is 11 and
    // the middle is 5, so the space at 5 beats the one at 3, giving "BET /" over "RAISE".
    int split = -1;
    for (int i = 0; i < caption.size(); ++i)
        if (caption[i] == QLatin1Char(' ') &&
            (split < 0 || std::abs(i - caption.size() / 2) < std::abs(split - caption.size() / 2)))
            split = i;
    // A caption that fits, or that has no space to break at, is drawn on one line even when
    // cramped.
    if (!cramped || split < 0) {
        shadowedText(painter, area, caption, Qt::white, 0.46);
        return;
    }
    // The two line boxes are each 44% of the height: the upper starts 6% down and the lower starts
    // at the centre.
    const QRectF upper(area.left(), area.top() + area.height() * 0.06, area.width(), area.height() * 0.44);
    const QRectF lower(area.left(), area.center().y(), area.width(), area.height() * 0.44);
    shadowedText(painter, upper, caption.left(split).trimmed(), Qt::white, 0.92);
    shadowedText(painter, lower, caption.mid(split + 1).trimmed(), Qt::white, 0.92);
}

// A glossy rounded button in `color` with a white caption.
void drawGlossyButton(QPainter& painter, const QRectF& area, const QColor& color, const QString& caption,
                      const QColor& border = QColor())
{
    const qreal radius = std::min(area.width(), area.height()) * 0.28;
    const QRectF body = area.adjusted(1, 1, -1, -1);
    // The fill runs from a lighter to a darker shade of the colour. An invalid default border
    // means no border was given, so the border is an even darker shade of the colour.
    plate(painter, body, radius, color.lighter(135), color.darker(150),
          border.isValid() ? border : color.darker(220));
    gloss(painter, body, radius);
    // The caption box is narrowed by 0.4 of the corner radius on each side to keep the text off
    // the rounded ends.
    drawCaption(painter, body.adjusted(radius * 0.4, 0, -radius * 0.4, 0), caption);
}

void drawTimeBank(QPainter& painter, const QRectF& area)
{
    const qreal radius = std::min(area.width(), area.height()) * 0.28;
    const QRectF body = area.adjusted(1, 1, -1, -1);
    plate(painter, body, radius, QColor(0x3a, 0x34, 0x28), QColor(0x14, 0x10, 0x0a),
          QColor(0xd4, 0xaa, 0x48));
    gloss(painter, body, radius);
    // The clock icon is 62% of the body height and starts 0.22 heights in from the left. The
    // caption fills the rest of the body, minus 0.3 of the radius at the right.
    const qreal side = body.height() * 0.62;
    const QRectF clock(body.left() + body.height() * 0.22, body.center().y() - side / 2, side, side);
    drawClockIcon(painter, clock, QColor(0xff, 0xd2, 0x4a));
    shadowedText(
        painter,
        QRectF(clock.right(), body.top(), body.right() - clock.right() - radius * 0.3, body.height()),
        QStringLiteral("TIME BANK"), QColor(0xff, 0xe4, 0x90), 0.44);
}

// An amber pill with a pause sign and, where it fits, SITTING OUT or OUT.
void drawSitOutBadge(QPainter& painter, const QRectF& area)
{
    const QRectF body = area.adjusted(1, 1, -1, -1);
    const qreal radius = body.height() / 2;
    plate(painter, body, radius, QColor(0xff, 0xc2, 0x3a), QColor(0xd0, 0x7a, 0x00),
          QColor(0x7a, 0x44, 0x00));
    gloss(painter, body, radius);
    const qreal barWidth = body.height() * 0.13;
    const qreal barHeight = body.height() * 0.46;
    // The text that fits beside the sign: the full words, a short word, or none.
    const QString words = body.width() >= body.height() * 3.2   ? QStringLiteral("SITTING OUT")
                          : body.width() >= body.height() * 1.8 ? QStringLiteral("OUT")
                                                                : QString();
    const bool wide = !words.isEmpty();
    // With words, the pause sign sits at the centre of the left round cap; without them, it sits
    // in the middle.
    const qreal signCentre = wide ? body.left() + radius : body.center().x();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The bars start at -1.5 and 0.5 bar widths from the sign centre. This leaves a one-width gap
    // centred on it, and the pair is symmetric.
    for (qreal offset : {-1.5, 0.5})
        painter.drawRoundedRect(
            QRectF(signCentre + offset * barWidth, body.center().y() - barHeight / 2, barWidth, barHeight),
            barWidth * 0.3, barWidth * 0.3);
    if (wide)
        shadowedText(painter,
                     QRectF(signCentre + radius * 0.6, body.top(), body.right() - signCentre - radius * 1.1,
                            body.height()),
                     words, Qt::white, 0.52);
}

void drawPreselection(QPainter& painter, const QRectF& area, bool on)
{
    const qreal side = std::min(area.width(), area.height()) * 0.92;
    const QRectF box = centredSquare(area, side);
    const qreal radius = side * 0.2;
    if (on)
        plate(painter, box, radius, QColor(0x5c, 0xd6, 0x6a), QColor(0x1b, 0x80, 0x2c),
              QColor(0xd8, 0xff, 0xd8));
    else
        plate(painter, box, radius, QColor(0x20, 0x22, 0x28), QColor(0x3a, 0x3e, 0x48),
              QColor(0xb0, 0xb4, 0xbc));
    // The off box is a dark recessed plate with no tick.
    if (!on) return;
    QPainterPath tick;
    // The tick is given in unit coordinates and mapped into the box by fitted. Its pen is at least
    // 1.5 pixels and scales with the box side.
    tick.moveTo(0.24, 0.52);
    tick.lineTo(0.42, 0.72);
    tick.lineTo(0.78, 0.28);
    painter.setPen(
        QPen(Qt::white, std::max<qreal>(1.5, side / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(fitted(tick, box));
}

void drawWarning(QPainter& painter, const QRectF& area, const QString& text, const QColor& color)
{
    const qreal radius = area.height() * 0.22;
    const QRectF body = area.adjusted(1, 1, -1, -1);
    plate(painter, body, radius, color.lighter(120), color.darker(140), color.darker(220));
    const qreal side = body.height() * 0.7;
    const QRectF sign(body.left() + body.height() * 0.18, body.center().y() - side / 2, side, side);
    drawWarningIcon(painter, sign);
    shadowedText(painter, QRectF(sign.right(), body.top(), body.right() - sign.right(), body.height()), text,
                 Qt::white, 0.5);
}

void drawTab(QPainter& painter, const QRectF& area, bool lockBox, bool lit)
{
    const qreal radius = area.height() * 0.35;
    QPainterPath shape;
    // Rounded at the top only: a tab standing on the lobby's bottom edge.
    shape.addRoundedRect(area.adjusted(1, 1, -1, radius), radius, radius);
    QPainterPath bounds;
    bounds.addRect(area);
    shape = shape.intersected(bounds);
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, lit ? QColor(0xff, 0xe0, 0x7a) : QColor(0x46, 0x4e, 0x62));
    fill.setColorAt(1, lit ? QColor(0xc8, 0x8c, 0x18) : QColor(0x1c, 0x20, 0x2c));
    painter.setPen(QPen(lit ? QColor(0xff, 0xf0, 0xb0) : QColor(0x8a, 0x92, 0xa6),
                        std::max<qreal>(1.0, area.height() / 24)));
    painter.setBrush(fill);
    painter.drawPath(shape);
    const QColor ink = lit ? QColor(0x2a, 0x1a, 0x00) : QColor(0xe8, 0xec, 0xf4);
    const qreal side = area.height() * 0.52;
    // The icon is 52% of the tab height, set 0.3 heights in from the left. The label is fitted
    // into the space between the icon and 0.2 heights from the right edge.
    const QRectF icon(area.left() + area.height() * 0.3, area.center().y() - side / 2, side, side);
    if (lockBox)
        drawPadlockIcon(painter, icon, ink);
    else
        drawStarIcon(painter, icon, ink);
    fittedText(
        painter,
        QRectF(icon.right(), area.top(), area.right() - icon.right() - area.height() * 0.2, area.height()),
        lockBox ? QStringLiteral("LOCK BOX") : QStringLiteral("LEAGUE"), ink, 0.42);
}

} // namespace

bool drawButtonPicture(QPainter& painter, std::string_view key, const QRectF& area)
{
    // The families are tried in order, and any key that none of them matches returns false.
    if (const auto index = pictures::keyIndex(key, "action", 0, pictures::actionButtonCount - 1)) {
        const auto& look = actionLooks[static_cast<std::size_t>(*index)];
        drawGlossyButton(painter, area, look.color, QString::fromLatin1(look.caption),
                         *index == 5 ? QColor(0xe8, 0xc2, 0x5a) : QColor());
    } else if (key == pictures::sitOutButton()) {
        drawGlossyButton(painter, area, QColor(0x2c, 0x6c, 0x74), QStringLiteral("SIT OUT"));
    } else if (key == pictures::leaveButton()) {
        drawGlossyButton(painter, area, QColor(0xa0, 0x1c, 0x24), QStringLiteral("LEAVE TABLE"));
    } else if (key == pictures::timeBankButton()) {
        drawTimeBank(painter, area);
    } else if (key == pictures::sitOutBadge()) {
        drawSitOutBadge(painter, area);
    } else if (key == pictures::preselection(false) || key == pictures::preselection(true)) {
        drawPreselection(painter, area, key == pictures::preselection(true));
    } else if (key == pictures::minimumBetWarning()) {
        drawWarning(painter, area, QStringLiteral("Minimum bet required"), QColor(0xd8, 0x8a, 0x00));
    } else if (key == pictures::tableLimitWarning()) {
        drawWarning(painter, area, QStringLiteral("Bet exceeds table limit"), QColor(0xc0, 0x1c, 0x24));
    } else if (key.starts_with("tab/")) {
        // Any "tab/" key is first classed as a lock box or league tab by prefix, and as lit by its
        // suffix. The exact key is then rebuilt from those two answers and compared, so a
        // malformed tab key returns false rather than being drawn.
        const bool lockBox = key.starts_with(pictures::lobbyTab(pictures::LobbyTab::LockBox, false));
        const bool lit = key.ends_with("/lit");
        if (key !=
            pictures::lobbyTab(lockBox ? pictures::LobbyTab::LockBox : pictures::LobbyTab::League, lit))
            return false;
        drawTab(painter, area, lockBox, lit);
    } else {
        return false;
    }
    return true;
}

} // namespace vantor::art
