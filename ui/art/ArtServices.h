#pragma once

#include <QPainter>
#include <QRectF>

#include <string_view>

namespace vantor::art {

// The side windows' pictures: "about", the about window's emblem, and "promotion/avatars", the
// avatar promotion's banner. False for any other key.
bool drawServicePicture(QPainter& painter, std::string_view key, const QRectF& area);

} // namespace vantor::art
