/*
 * Turns a picture file into JPEG bytes no larger than a byte limit. A JPEG that already fits is
 * decoded once as a check and then passed on byte for byte. Anything else is decoded with its size
 * capped, drawn onto white and encoded again, first at falling qualities and then as ever smaller
 * copies. The verdict tells whether the bytes are ready, the file is no picture, or nothing small
 * enough could be made.
 */
#include "ui/QtPictureConverter.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace vantor {

namespace {

// The smallest side a shrunk picture may reach before the converter gives up.
constexpr int SmallestSide = 48;

// Encodes in memory. An empty result means the encoder failed, and the caller treats that as not
// fitting.
std::vector<unsigned char> jpegBytes(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", quality)) return {};
    return {bytes.begin(), bytes.end()};
}

} // namespace

AvatarPicture QtPictureConverter::toAvatar(const std::filesystem::path& file, std::size_t maxBytes)
{
    AvatarPicture picture;
    QFile source(QString::fromStdString(file.string()));
    if (!source.open(QIODevice::ReadOnly)) return picture;
    const qint64 size = source.size();
    QImageReader reader(&source);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        picture.verdict = PictureVerdict::NotAPicture;
        return picture;
    }
    const bool jpeg = reader.format() == "jpeg";
    const QSize fullSize = reader.size();
    // The file's own size decides. Example: with a limit of 100000 bytes, a 60000-byte JPEG goes
    // unchanged.
    if (jpeg && size >= 0 && static_cast<std::size_t>(size) <= maxBytes) {
        // It fits: it goes unchanged, once it is known to decode.
        if (reader.read().isNull()) {
            picture.verdict = PictureVerdict::NotAPicture;
            return picture;
        }
        // Decoding has read through the file, so it is rewound before the raw bytes are taken.
        source.seek(0);
        const QByteArray bytes = source.readAll();
        picture.verdict = PictureVerdict::Ready;
        picture.jpeg.assign(bytes.begin(), bytes.end());
        return picture;
    }
    // Example: a 2048x1536 picture is decoded straight to 512x384.
    if (fullSize.isValid() && (fullSize.width() > MaxSide || fullSize.height() > MaxSide))
        reader.setScaledSize(fullSize.scaled(MaxSide, MaxSide, Qt::KeepAspectRatio));
    const QImage decoded = reader.read();
    if (decoded.isNull()) {
        picture.verdict = PictureVerdict::NotAPicture;
        return picture;
    }
    // Checked again for a reader that gave no size beforehand or did not honour the scaled size.
    QSize target = decoded.size();
    if (target.width() > MaxSide || target.height() > MaxSide)
        target.scale(MaxSide, MaxSide, Qt::KeepAspectRatio);
    // The white fill is what stands in for transparent pixels once the picture is drawn over it.
    QImage image(target, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(image.rect(), decoded);
    }
    while (true) {
        for (int quality : {90, 80, 70, 60, 50, 40}) {
            auto bytes = jpegBytes(image, quality);
            if (!bytes.empty() && bytes.size() <= maxBytes) {
                picture.verdict = PictureVerdict::Ready;
                picture.jpeg = std::move(bytes);
                picture.converted = true;
                return picture;
            }
        }
        // Each round shrinks the picture by a quarter. The loop ends when the shorter side would
        // fall below SmallestSide: a 60-pixel side would become 45, which is below 48.
        if (std::min(image.width(), image.height()) * 3 / 4 < SmallestSide) break;
        image = image.scaled(image.size() * 3 / 4, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    picture.verdict = PictureVerdict::TooLarge;
    return picture;
}

} // namespace vantor
