#pragma once

#include "platform/Control.h"

#include <QRect>

class QScreen;

namespace vantor {

// Window geometry comes in twips. At 96 dots per inch 15 twips make one pixel; on a screen with a
// larger logical DPI the pixels are scaled up by logicalDpi / 96 (Qt's own high-DPI scaling turns
// these logical pixels into device pixels). Values are rounded to the nearest pixel, halves away
// from zero, so negative places mirror positive ones.
namespace twipsgeometry {

constexpr int TwipsPerPixel = 15;

int toPixels(int twips, double scale = 1.0);
QRect toPixels(const Twips& place, double scale = 1.0);
int toTwips(int pixels, double scale = 1.0);
Twips toTwips(const QRect& rect, double scale = 1.0);
// The scale of a screen: its logical DPI over 96 (1 when there is no screen).
double screenScale(const QScreen* screen);

} // namespace twipsgeometry

} // namespace vantor
