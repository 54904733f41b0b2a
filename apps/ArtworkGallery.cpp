// Renders a table scene and every picture of the artwork catalogue into one PNG sheet:
//   ArtworkGallery OUT.png
#include "ui/art/ArtGallery.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ArtworkGallery OUT.png\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    const QImage sheet = vantor::art::renderGallerySheet();
    if (!sheet.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
