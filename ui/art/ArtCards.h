#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <string_view>

namespace vantor::art {

// The 53 card pictures "card/0" to "card/52": index = 4 * (rank value - 2) + suit order with the
// suits clubs, diamonds, hearts, spades; 52 is the back. A four-colour deck (clubs green,
// diamonds blue, hearts red, spades black) with a large corner rank, so every card reads at
// 50 x 70 pixels. Returns false for a key of another family.
bool drawCardPicture(QPainter& painter, std::string_view key, const QRectF& area);

// The outline of a suit symbol (0 clubs, 1 diamonds, 2 hearts, 3 spades) in the unit square.
QPainterPath suitPath(int suit);

} // namespace vantor::art
