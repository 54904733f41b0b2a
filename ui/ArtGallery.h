#pragma once

#include <QImage>
#include <QSize>

#include <string>
#include <vector>

namespace vantor::art {

// One picture of the artwork gallery: a key at the size the windows show it (enlarged where a
// picture is tiny) under a section title. An empty key starts a new line.
struct GalleryItem
{
    std::string section;
    std::string key;
    QSize size;
};

// Every key of the picture catalogue, grouped by family, plus a few cards at a large size.
std::vector<GalleryItem> galleryItems();

// Draws the items on a dark sheet, each with its key under it, flowing into rows.
QImage renderGallery(const std::vector<GalleryItem>& items, int sheetWidth = 1500);

} // namespace vantor::art
