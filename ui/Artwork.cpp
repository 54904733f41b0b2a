/*
 * Turns a picture key into a pixmap of the requested size. A key that starts with "file:" is
 * loaded from the path after that prefix and stretched to the size. Any other key is drawn into a
 * transparent image: each art family is offered the key in turn until one of them draws it.
 */
#include "ui/Artwork.h"

#include "ui/ArtBoards.h"
#include "ui/ArtButtons.h"
#include "ui/ArtCards.h"
#include "ui/ArtChips.h"
#include "ui/ArtIcons.h"
#include "ui/ArtMarkers.h"
#include "ui/ArtTable.h"

#include <QImage>
#include <QPainter>

namespace vantor {

QPixmap artworkPicture(const std::string& key, const QSize& size)
{
    // rfind with position 0 only tests the prefix, so "file:" counts only at the start of the key.
    if (key.rfind("file:", 0) == 0) {
        QPixmap picture(QString::fromStdString(key.substr(5)));
        // A file that fails to load comes back as the null pixmap itself; aspect ratio is ignored,
        // so the file fills the whole size.
        return picture.isNull() ? picture
                                : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // An empty size gives a null pixmap before any painting, but only for drawn keys; file keys
    // are handled above.
    if (size.isEmpty()) return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QRectF area(0, 0, size.width(), size.height());
    // The || chain stops at the first family that returns true, so later families are not asked
    // once a key has been drawn.
    const bool drawn = art::drawCardPicture(painter, key, area) || art::drawChipPicture(painter, key, area) ||
                       art::drawTablePicture(painter, key, area) ||
                       art::drawMarkerPicture(painter, key, area) ||
                       art::drawButtonPicture(painter, key, area) ||
                       art::drawBoardPicture(painter, key, area) || art::drawIconPicture(painter, key, area);
    painter.end();
    // A key that no family draws gives a null pixmap rather than a blank transparent one.
    return drawn ? QPixmap::fromImage(image) : QPixmap();
}

} // namespace vantor
