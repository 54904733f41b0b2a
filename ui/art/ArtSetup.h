#pragma once

#include <QPainter>
#include <QRectF>

#include <string_view>

namespace vantor::art {

// The installer's step marks: "setup/check", a green check mark on a pale disk, for a step done,
// and "setup/cross", a red cross on a pale disk, for a step that failed. Returns false for a key of
// another family.
bool drawSetupPicture(QPainter& painter, std::string_view key, const QRectF& area);

} // namespace vantor::art
