#pragma once

#include <QPixmap>
#include <QSize>

#include <string>

namespace vantor {

// The program's own pictures, drawn by code at the size asked for, so they stay crisp at any
// scale. A control's `picture` is either an artwork key such as "card/12" or "chip/5", or
// "file:" followed by a path of a picture file (a player's face). An unknown key gives a null
// pixmap.
QPixmap artworkPicture(const std::string& key, const QSize& size);

// What tells one drawing of `key` from another at the same size: empty for drawn artwork, which
// never changes; for a picture file its modification time and size, so that a face file rewritten
// under the same name is loaded again. Costs one file status query.
QString artworkVersion(const std::string& key);

} // namespace vantor
