#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace vantor::art {

// Small drawing helpers shared by the artwork families. Every size is given in pixels of the
// picture being drawn, so a picture scales with the size it is asked for.

// The program's type: DejaVu Sans, bold unless asked otherwise, at a pixel size.
QFont font(qreal pixelSize, bool bold = true, bool condensed = false);

// Text centred (or aligned) in `area` at the largest size that fits, at most `heightShare` of
// the area's height.
void fittedText(QPainter& painter, const QRectF& area, const QString& text, const QColor& color,
                qreal heightShare = 0.7, Qt::Alignment alignment = Qt::AlignCenter, bool bold = true);
// The same with a soft dark shadow under the letters, for text on coloured plates.
void shadowedText(QPainter& painter, const QRectF& area, const QString& text, const QColor& color,
                  qreal heightShare = 0.7, Qt::Alignment alignment = Qt::AlignCenter);

// A rounded plate filled with a vertical gradient from `top` to `bottom` with a thin border.
void plate(QPainter& painter, const QRectF& area, qreal radius, const QColor& top, const QColor& bottom,
           const QColor& border);
// The glassy highlight over the upper half of a plate.
void gloss(QPainter& painter, const QRectF& area, qreal radius);

// A path given in a unit square, mapped into `area`.
QPainterPath fitted(const QPainterPath& unitPath, const QRectF& area);

// A square of `side` centred in `area`.
QRectF centredSquare(const QRectF& area, qreal side);

} // namespace vantor::art
