// Draws the avatar pictures shipped with the player program: six players' portraits as JPEG files.
//   AvatarPainter DIR
// writes DIR/Avatar1.jpg to DIR/Avatar6.jpg (150 x 180 pixels). Each portrait is a head and
// shoulders on a coloured backdrop; skin, hair, shirt and one accessory differ from picture to
// picture, so the players tell their avatars apart at a glance.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

namespace {

// Picks which hair shape the hair switch in drawPortrait paints; Cap is painted in the shirt
// colour, not the hair colour.
enum class Hair
{
    Short,
    Long,
    Bald,
    Curly,
    Cap,
    Bun,
};

// Picks the one accessory drawn last, over the face or shirt.
enum class Extra
{
    None,
    Glasses,
    Beard,
    Sunglasses,
    Earrings,
    Bowtie,
};

// Every colour and choice that varies between portraits; all geometry comes from drawPortrait.
struct Portrait
{
    QColor backdrop;
    QColor skin;
    QColor hair;
    QColor shirt;
    Hair style;
    Extra extra;
};

// The order of the entries decides the file numbers: the first becomes Avatar1.jpg, the sixth
// Avatar6.jpg.
const Portrait portraits[] = {
    {QColor(0x2f, 0x6f, 0xb3), QColor(0xf1, 0xc2, 0x9b), QColor(0x4a, 0x2c, 0x16), QColor(0xc0, 0x39, 0x2b),
     Hair::Short, Extra::None},
    {QColor(0x8e, 0x44, 0xad), QColor(0xe0, 0xac, 0x82), QColor(0x1c, 0x14, 0x10), QColor(0x16, 0xa0, 0x85),
     Hair::Long, Extra::Earrings},
    {QColor(0x27, 0xae, 0x60), QColor(0xa8, 0x6b, 0x46), QColor(0x2b, 0x1d, 0x14), QColor(0x2c, 0x3e, 0x50),
     Hair::Bald, Extra::Beard},
    {QColor(0xd3, 0x54, 0x00), QColor(0xf5, 0xd0, 0xb0), QColor(0xc2, 0x6b, 0x2a), QColor(0x34, 0x49, 0x5e),
     Hair::Curly, Extra::Glasses},
    {QColor(0x16, 0x35, 0x4f), QColor(0x6e, 0x45, 0x2c), QColor(0x11, 0x11, 0x11), QColor(0xf3, 0x9c, 0x12),
     Hair::Cap, Extra::Sunglasses},
    {QColor(0xb0, 0x3a, 0x5b), QColor(0xf0, 0xbe, 0x96), QColor(0xe3, 0xc1, 0x6f), QColor(0x1f, 0x1f, 0x1f),
     Hair::Bun, Extra::Bowtie},
};

// Paints in layers, back to front, so each later shape covers the earlier ones: backdrop, long
// hair, shirt, neck, collar, ears, face, hair, features, accessory. Every size is a fraction of
// the area, so the picture scales. For the 150 x 180 images the head centre is (75, 75.6), rx is
// 33 and ry is 36.
void drawPortrait(QPainter& p, const Portrait& look, const QRectF& area)
{
    const qreal w = area.width();
    const qreal h = area.height();
    const QPointF head(w * 0.5, h * 0.42);
    const qreal rx = w * 0.22;
    const qreal ry = h * 0.2;

    // The backdrop fills the whole area first, so every pixel of the image is painted before the
    // rest goes on top.
    QRadialGradient backdrop(QPointF(w * 0.5, h * 0.35), h * 0.8);
    backdrop.setColorAt(0, look.backdrop.lighter(150));
    backdrop.setColorAt(1, look.backdrop.darker(140));
    p.fillRect(area, backdrop);

    // Long hair falls behind the shoulders.
    p.setPen(Qt::NoPen);
    // Drawn before the shoulders so the shirt hides its lower part.
    if (look.style == Hair::Long) {
        p.setBrush(look.hair);
        p.drawRoundedRect(QRectF(head.x() - rx * 1.25, head.y() - ry * 0.9, rx * 2.5, ry * 2.6), rx * 0.6,
                          rx * 0.6);
    }

    // Shoulders and shirt, neck.
    QPainterPath shoulders;
    // A closed curve from the bottom-left corner up to the shoulder line at 0.68 of the height and
    // back down to the bottom-right corner.
    shoulders.moveTo(0, h);
    shoulders.cubicTo(0, h * 0.72, w * 0.2, h * 0.68, w * 0.5, h * 0.68);
    shoulders.cubicTo(w * 0.8, h * 0.68, w, h * 0.72, w, h);
    shoulders.closeSubpath();
    QLinearGradient shirt(0, h * 0.68, 0, h);
    shirt.setColorAt(0, look.shirt.lighter(120));
    shirt.setColorAt(1, look.shirt.darker(130));
    p.setBrush(shirt);
    p.drawPath(shoulders);
    p.setBrush(look.skin.darker(112));
    // The neck starts 0.7 ry below the head centre and runs 0.03 of the height past the shoulder
    // line. At 150 x 180: 122.4 - 75.6 - 25.2 + 5.4 = 27 pixels tall, from 100.8 to 127.8, so it
    // overlaps the shirt and leaves no gap.
    p.drawRect(QRectF(head.x() - rx * 0.38, head.y() + ry * 0.7, rx * 0.76,
                      h * 0.68 - head.y() - ry * 0.7 + h * 0.03));
    QPainterPath collar;
    collar.moveTo(head.x() - rx * 0.5, h * 0.69);
    collar.lineTo(head.x(), h * 0.78);
    collar.lineTo(head.x() + rx * 0.5, h * 0.69);
    // Only the collar is stroked; the pen is set back to NoPen afterwards so the later fills have
    // no outline.
    p.setPen(QPen(look.shirt.darker(160), w * 0.015));
    p.setBrush(Qt::NoBrush);
    p.drawPath(collar);
    p.setPen(Qt::NoPen);

    // Ears and head.
    p.setBrush(look.skin.darker(105));
    // The ears are drawn before the face, so the face ellipse covers their inner halves.
    p.drawEllipse(QPointF(head.x() - rx, head.y() + ry * 0.05), rx * 0.18, ry * 0.22);
    p.drawEllipse(QPointF(head.x() + rx, head.y() + ry * 0.05), rx * 0.18, ry * 0.22);
    // The gradient's centre lies up and to the left of the head centre, which makes that side of
    // the face look lit.
    QRadialGradient face(QPointF(head.x() - rx * 0.3, head.y() - ry * 0.4), rx * 1.6);
    face.setColorAt(0, look.skin.lighter(110));
    face.setColorAt(1, look.skin.darker(108));
    p.setBrush(face);
    p.drawEllipse(head, rx, ry);

    // Hair on top.
    p.setBrush(look.hair);
    switch (look.style) {
    case Hair::Short:
    case Hair::Long: {
        QPainterPath top;
        top.moveTo(head.x() - rx * 1.02, head.y() - ry * 0.05);
        top.cubicTo(head.x() - rx * 1.1, head.y() - ry * 1.35, head.x() + rx * 1.1, head.y() - ry * 1.35,
                    head.x() + rx * 1.02, head.y() - ry * 0.05);
        top.cubicTo(head.x() + rx * 0.6, head.y() - ry * 0.6, head.x() - rx * 0.2, head.y() - ry * 0.75,
                    head.x() - rx * 1.02, head.y() - ry * 0.05);
        p.drawPath(top);
        break;
    }
    // A translucent white spot at alpha 50 stands in for hair as a shine on the scalp.
    case Hair::Bald:
        p.setBrush(QColor(255, 255, 255, 50));
        p.drawEllipse(QPointF(head.x() - rx * 0.35, head.y() - ry * 0.65), rx * 0.3, ry * 0.15);
        break;
    case Hair::Curly:
        for (int i = 0; i < 9; ++i) {
            const qreal x = head.x() - rx * 0.95 + i * rx * 0.24;
            // Steps of i % 3 give three heights, 0.63, 0.75 and 0.87 ry above the centre, and
            // curls 2 to 6 sit a further 0.15 ry higher. For i = 4: x = 75 - 31.35 + 31.68 = 75.33
            // and y = 75.6 - 0.9 * 36 = 43.2.
            const qreal y = head.y() - ry * (0.75 + 0.12 * ((i % 3) - 1)) - (i > 1 && i < 7 ? ry * 0.15 : 0);
            p.drawEllipse(QPointF(x, y), rx * 0.24, ry * 0.24);
        }
        break;
    case Hair::Cap: {
        p.setBrush(look.shirt);
        // Qt takes angles in sixteenths of a degree, so a start of 0 with a span of 180 * 16 gives
        // the upper half of the ellipse as the crown. The rounded rectangle below it is the peak.
        p.drawChord(QRectF(head.x() - rx * 1.05, head.y() - ry * 1.12, rx * 2.1, ry * 1.5), 0, 180 * 16);
        p.drawRoundedRect(QRectF(head.x() - rx * 0.2, head.y() - ry * 0.42, rx * 1.5, ry * 0.18), 3, 3);
        break;
    }
    case Hair::Bun:
        // The bun sits above the crown, and the half-ellipse chord covers the top of the head.
        p.drawEllipse(QPointF(head.x(), head.y() - ry * 1.15), rx * 0.38, ry * 0.3);
        p.drawChord(QRectF(head.x() - rx * 1.03, head.y() - ry * 1.02, rx * 2.06, ry * 1.5), 0, 180 * 16);
        break;
    }

    // Eyes, brows, nose and mouth.
    const qreal eyeY = head.y() - ry * 0.05;
    // The eye positions are shared with the glasses, which are centred on them.
    const qreal eyeDx = rx * 0.38;
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(head.x() - eyeDx, eyeY), rx * 0.16, ry * 0.1);
    p.drawEllipse(QPointF(head.x() + eyeDx, eyeY), rx * 0.16, ry * 0.1);
    p.setBrush(QColor(0x3b, 0x2a, 0x1e));
    p.drawEllipse(QPointF(head.x() - eyeDx, eyeY), rx * 0.08, ry * 0.08);
    p.drawEllipse(QPointF(head.x() + eyeDx, eyeY), rx * 0.08, ry * 0.08);
    // The brows are stroked in a darker shade of the hair colour with round caps.
    p.setPen(QPen(look.hair.darker(110), w * 0.018, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(head.x() - eyeDx - rx * 0.16, eyeY - ry * 0.2),
               QPointF(head.x() - eyeDx + rx * 0.14, eyeY - ry * 0.24));
    p.drawLine(QPointF(head.x() + eyeDx - rx * 0.14, eyeY - ry * 0.24),
               QPointF(head.x() + eyeDx + rx * 0.16, eyeY - ry * 0.2));
    p.setPen(QPen(look.skin.darker(135), w * 0.014, Qt::SolidLine, Qt::RoundCap));
    // A short slanted stroke from just below eye level forms the nose.
    p.drawLine(QPointF(head.x(), eyeY + ry * 0.1), QPointF(head.x() - rx * 0.06, eyeY + ry * 0.34));
    p.setPen(QPen(QColor(0x9a, 0x3b, 0x3b), w * 0.02, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The arc starts at 200 degrees and spans 140, covering the bottom of the ellipse, which gives
    // a smile.
    p.drawArc(QRectF(head.x() - rx * 0.32, eyeY + ry * 0.3, rx * 0.64, ry * 0.34), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);

    switch (look.extra) {
    case Extra::None:
        break;
    case Extra::Glasses:
    case Extra::Sunglasses: {
        // Glasses and sunglasses share frames and a bridge and differ only in the lens fill. The
        // dark fill hides the eyes; the other lets them show through at alpha 40.
        const bool dark = look.extra == Extra::Sunglasses;
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), w * 0.015));
        p.setBrush(dark ? QColor(0x10, 0x10, 0x18) : QColor(255, 255, 255, 40));
        p.drawRoundedRect(QRectF(head.x() - eyeDx - rx * 0.26, eyeY - ry * 0.17, rx * 0.52, ry * 0.34), 4, 4);
        p.drawRoundedRect(QRectF(head.x() + eyeDx - rx * 0.26, eyeY - ry * 0.17, rx * 0.52, ry * 0.34), 4, 4);
        // The bridge runs from the inner edge of one lens to the inner edge of the other.
        p.drawLine(QPointF(head.x() - eyeDx + rx * 0.26, eyeY), QPointF(head.x() + eyeDx - rx * 0.26, eyeY));
        p.setPen(Qt::NoPen);
        break;
    }
    // Bounded by a lower curve dipping 1.25 ry below the head centre and an upper curve above the
    // chin, the beard leaves the mouth area between them open.
    case Extra::Beard: {
        p.setBrush(look.hair);
        QPainterPath beard;
        beard.moveTo(head.x() - rx * 0.95, head.y() + ry * 0.1);
        beard.cubicTo(head.x() - rx * 0.9, head.y() + ry * 1.25, head.x() + rx * 0.9, head.y() + ry * 1.25,
                      head.x() + rx * 0.95, head.y() + ry * 0.1);
        beard.cubicTo(head.x() + rx * 0.5, head.y() + ry * 0.55, head.x() - rx * 0.5, head.y() + ry * 0.55,
                      head.x() - rx * 0.95, head.y() + ry * 0.1);
        p.drawPath(beard);
        break;
    }
    case Extra::Earrings:
        p.setBrush(QColor(0xf1, 0xc4, 0x0f));
        // The earrings sit level with the lower ears; both radii use rx, so they are round.
        p.drawEllipse(QPointF(head.x() - rx * 1.0, head.y() + ry * 0.32), rx * 0.08, rx * 0.08);
        p.drawEllipse(QPointF(head.x() + rx * 1.0, head.y() + ry * 0.32), rx * 0.08, rx * 0.08);
        break;
    case Extra::Bowtie: {
        p.setBrush(QColor(0xc0, 0x1a, 0x2a));
        const QPointF knot(head.x(), h * 0.74);
        QPolygonF tie;
        // Two triangles meet at the knot, 0.74 of the height down on the shirt. The knot is
        // repeated between them so the polygon turns back through it.
        tie << knot << QPointF(knot.x() - rx * 0.45, knot.y() - ry * 0.2)
            << QPointF(knot.x() - rx * 0.45, knot.y() + ry * 0.2) << knot
            << QPointF(knot.x() + rx * 0.45, knot.y() - ry * 0.2)
            << QPointF(knot.x() + rx * 0.45, knot.y() + ry * 0.2);
        p.drawPolygon(tie);
        break;
    }
    }
}

} // namespace

// Takes exactly one argument, the output folder. Any other count prints the usage line and returns
// 2.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: AvatarPainter DIR\n");
        return 2;
    }
    // Uses the offscreen platform unless one is already chosen, so painting works without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Creates the folder and any missing parents. The result is not checked, so a folder that
    // cannot be made shows up as a save failure.
    QDir().mkpath(folder);
    int index = 1;
    for (const Portrait& look : portraits) {
        // Format_RGB32 has no alpha, which JPEG cannot store anyway.
        QImage image(150, 180, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        drawPortrait(painter, look, QRectF(0, 0, image.width(), image.height()));
        // Ends painting before saving, so the image holds the finished picture.
        painter.end();
        const QString name = QStringLiteral("%1/Avatar%2.jpg").arg(folder).arg(index++);
        // Stops at the first file that cannot be written and returns 1; files already written stay
        // on disk.
        if (!image.save(name, "JPEG", 90)) {
            std::fprintf(stderr, "AvatarPainter: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
