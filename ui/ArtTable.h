#pragma once

#include <QPainter>
#include <QRectF>

#include <string_view>

namespace vantor::art {

// The table pictures "table/0" to "table/9" (an oval felt in a padded rail; variant p + 1 lights
// the felt section in front of display position p) and the window backgrounds
// "background/table" and "background/lobby". Returns false for a key of another family.
bool drawTablePicture(QPainter& painter, std::string_view key, const QRectF& area);

// The direction from the table's centre towards display position p (0 to 8), as an angle in
// degrees of the picture's own oval (0 = right, 90 = down), worked out from where the window
// puts each position's marker disk. The lit sections face their seats when the table picture is
// centred on the middle of the marker ring (twips 7650, 4400), e.g. at 1200, 900, 13000 x 7000.
double positionAngle(int position);

} // namespace vantor::art
