/*
 * Converts between twips and logical pixels, using 15 twips per pixel times the screen scale.
 */
#include "ui/TwipsGeometry.h"

#include <QScreen>

#include <cmath>

namespace vantor::twipsgeometry {

int toPixels(int twips, double scale)
{
    // Example: 100 twips at scale 1.5 give 100 * 1.5 / 15 = 10 pixels.
    return static_cast<int>(std::lround(twips * scale / TwipsPerPixel));
}

QRect toPixels(const Twips& place, double scale)
{
    return {toPixels(place.left, scale), toPixels(place.top, scale), toPixels(place.width, scale),
            toPixels(place.height, scale)};
}

int toTwips(int pixels, double scale)
{
    // Example: 10 pixels at scale 1.5 give 10 * 15 / 1.5 = 100 twips.
    return static_cast<int>(std::lround(pixels * TwipsPerPixel / scale));
}

Twips toTwips(const QRect& rect, double scale)
{
    return {toTwips(rect.x(), scale), toTwips(rect.y(), scale), toTwips(rect.width(), scale),
            toTwips(rect.height(), scale)};
}

double screenScale(const QScreen* screen)
{
    if (!screen) return 1.0;
    const double dpi = screen->logicalDotsPerInch();
    // Example: 144 logical DPI gives a scale of 1.5. A screen that reports no DPI counts as 1.
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

} // namespace vantor::twipsgeometry
