#include "ui/art/Artwork.h"

#include "ui/art/ArtBoards.h"
#include "ui/art/ArtButtons.h"
#include "ui/art/ArtCards.h"
#include "ui/art/ArtChips.h"
#include "ui/art/ArtIcons.h"
#include "ui/art/ArtMarkers.h"
#include "ui/art/ArtSetup.h"
#include "ui/art/ArtTable.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>

namespace vantor {
namespace {

using DrawFamily = bool (*)(QPainter&, std::string_view, const QRectF&);

// Each family draws the keys it knows and declines every other key.
constexpr DrawFamily families[] = {art::drawCardPicture,   art::drawTablePicture,  art::drawChipPicture,
                                   art::drawMarkerPicture, art::drawButtonPicture, art::drawIconPicture,
                                   art::drawBoardPicture,  art::drawSetupPicture};

QPixmap drawArtwork(const std::string& key, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {}; // too large to allocate
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QRectF area(0, 0, size.width(), size.height());
    for (DrawFamily draw : families) {
        if (draw(painter, key, area)) {
            painter.end();
            return QPixmap::fromImage(image);
        }
    }
    return {};
}

} // namespace

QPixmap artworkPicture(const std::string& key, const QSize& size)
{
    // Picture files are read every time, through QImage rather than QPixmap's own file cache: the
    // face files are rewritten under the same name.
    if (key.rfind("file:", 0) == 0) {
        const QImage picture(QString::fromStdString(key.substr(5)));
        if (picture.isNull()) return {};
        return QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    if (size.isEmpty()) return {};
    // Drawn pictures depend only on key and size, so the windows' many equal pictures (card backs,
    // chip stacks) are drawn once and kept in the shared pixmap cache.
    const QString cacheKey = QStringLiteral("vantor-art:%1:%2x%3")
                                 .arg(QString::fromStdString(key))
                                 .arg(size.width())
                                 .arg(size.height());
    QPixmap picture;
    if (QPixmapCache::find(cacheKey, &picture)) return picture;
    picture = drawArtwork(key, size);
    if (!picture.isNull()) QPixmapCache::insert(cacheKey, picture);
    return picture;
}

QString artworkVersion(const std::string& key)
{
    if (key.rfind("file:", 0) != 0) return {};
    const QFileInfo file(QString::fromStdString(key.substr(5)));
    if (!file.exists()) return QStringLiteral("-");
    return QStringLiteral("%1:%2").arg(file.lastModified().toMSecsSinceEpoch()).arg(file.size());
}

} // namespace vantor
