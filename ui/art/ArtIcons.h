#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

#include <string_view>

namespace vantor::art {

// Icon pictures: the toolbar buttons "toolbar/0" to "toolbar/5" (a person, a question mark, a
// person with a plus, playing cards, a video camera, a speech bubble) on round glossy buttons,
// the narrow/wide arrows "arrow/left" and "arrow/right", and the turn "pointer". Returns false
// for a key of another family.
bool drawIconPicture(QPainter& painter, std::string_view key, const QRectF& area);

// Small symbols drawn into a square, shared with the buttons.
void drawClockIcon(QPainter& painter, const QRectF& square, const QColor& color);
void drawWarningIcon(QPainter& painter, const QRectF& square);
void drawPadlockIcon(QPainter& painter, const QRectF& square, const QColor& color);
void drawStarIcon(QPainter& painter, const QRectF& square, const QColor& color);

} // namespace vantor::art
