#pragma once

#include <QPainter>
#include <QRectF>

#include <string_view>

namespace vantor::art {

// The table pictures "table/0" to "table/9" (an oval felt in a padded rail; variant p + 1 lights
// the felt section in front of display position p) and the window backgrounds
// "background/table" and "background/lobby". Returns false for a key of another family.
bool drawTablePicture(QPainter& painter, std::string_view key, const QRectF& area);

// The direction from the felt's centre towards the seat of display position p (0 to 8), as an
// angle in degrees of the felt's own oval (0 = right, 90 = down), worked out from where the table
// window puts each position's face, name and cards. The lit sections face their seats when the
// table picture lies at its place in the window (twips 600, 600, 13800 x 8400).
double positionAngle(int position);

} // namespace vantor::art
