/*
 * Paints a shape or panel from its fill, picture and border. setLook stores the look and schedules
 * a repaint only when something differs. paintEvent draws the picture on demand and caches it
 * until the size, picture or file version changes.
 */
#include "ui/PaintedBox.h"

#include "ui/art/Artwork.h"

#include <QPainter>

#include <algorithm>

namespace vantor {

PaintedBox::PaintedBox(QWidget* parent) : QWidget(parent) {}

void PaintedBox::setLook(std::optional<QColor> fill, std::optional<QColor> border, const std::string& picture)
{
    const QString version = artworkVersion(picture);
    // The version is compared too, so a rewritten picture file repaints even under the same name.
    if (fill == m_fill && border == m_border && picture == m_picture && version == m_version) return;
    m_fill = fill;
    m_border = border;
    // Dropping the cached pixmap makes the next paint draw the picture again; a colour-only change
    // keeps it.
    if (picture != m_picture || version != m_version) m_pixmap = QPixmap();
    m_picture = picture;
    m_version = version;
    update();
}

void PaintedBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_fill) painter.fillRect(rect(), *m_fill);
    if (!m_picture.empty()) {
        const qreal ratio = devicePixelRatioF();
        const QSize wanted = size() * ratio;
        // The cache is also redrawn when the device-pixel size changes, as after a resize or a
        // move to a screen with another ratio.
        if (m_pixmap.isNull() || m_pixmap.size() != wanted) {
            m_pixmap = artworkPicture(m_picture, wanted);
            m_pixmap.setDevicePixelRatio(ratio);
        }
        // A key that draws nothing leaves a null pixmap, which is skipped.
        if (!m_pixmap.isNull()) painter.drawPixmap(0, 0, m_pixmap);
    }
    if (m_border) {
        // A frame around something (a seat to act) is drawn thick enough to be seen at a glance.
        const int width = std::min(this->width(), height()) >= 40 ? 3 : 1;
        painter.setPen(QPen(*m_border, width));
        // With width 3 the rectangle is inset by 1 and the extra -1 covers the right and bottom
        // edges, so the pen stays inside the widget.
        const int inset = width / 2;
        painter.drawRect(rect().adjusted(inset, inset, -1 - inset, -1 - inset));
    }
}

} // namespace vantor
