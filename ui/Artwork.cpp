#include "ui/Artwork.h"

namespace vantor {

QPixmap artworkPicture(const std::string& key, const QSize& size)
{
    if (key.rfind("file:", 0) == 0) {
        QPixmap picture(QString::fromStdString(key.substr(5)));
        return picture.isNull() ? picture : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return {};
}

} // namespace vantor
