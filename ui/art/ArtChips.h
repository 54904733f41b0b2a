#pragma once

#include <QPainter>
#include <QRectF>

#include <string_view>

namespace vantor::art {

// Chip pictures: "chip/0" to "chip/9" a stack of that many chips standing on the picture's
// bottom edge (1 to 3 blue, 4 to 6 red, 7 to 9 black, so the digit reads from colour and height;
// 0 is an empty chip spot), "digit/0" to "digit/9" the pot counter digits, "chipview" the chip
// view switch. Returns false for a key of another family.
bool drawChipPicture(QPainter& painter, std::string_view key, const QRectF& area);

} // namespace vantor::art
