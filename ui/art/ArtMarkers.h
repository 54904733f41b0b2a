#pragma once

#include <QPainter>
#include <QRectF>

#include <string_view>

namespace vantor::art {

// Seat pictures: "plate/1" to "plate/9" the seat-number plates, "marker/0" to "marker/3" the
// dealer and blind disks (D white, BB yellow, SB blue, BB over D), "fold" the red FOLD plate,
// "silhouette" the default face, "acted" the own action marker, "highlight" a winner's glow.
// Returns false for a key of another family.
bool drawMarkerPicture(QPainter& painter, std::string_view key, const QRectF& area);

} // namespace vantor::art
