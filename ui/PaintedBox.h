#pragma once

#include <QPixmap>
#include <QWidget>

#include <optional>
#include <string>

namespace vantor {

// A shape or panel: filled with its back colour when it has one, then its picture scaled to its
// size, then a one-pixel border in its fore colour when it has one. Without colours and picture
// it is transparent, so a panel is only a frame that holds other controls.
class PaintedBox final : public QWidget
{
public:
    explicit PaintedBox(QWidget* parent);
    void setLook(std::optional<QColor> fill, std::optional<QColor> border, const std::string& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> m_fill;
    std::optional<QColor> m_border;
    std::string m_picture;
    QString m_version; // of a picture file: reloaded when the file changes
    QPixmap m_pixmap;
};

} // namespace vantor
