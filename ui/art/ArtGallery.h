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

// A table window at 96 dpi laid out from its twips places: table, board, seat cards, plates,
// faces, markers, chips and toolbar, to judge how the pictures look together.
QImage renderTableScene();

// The table scene above the gallery of every key: what scripts/artwork-gallery writes.
QImage renderGallerySheet();

} // namespace vantor::art
