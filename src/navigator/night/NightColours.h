#pragma once
// The night colours: what the map and the window look like after sunset,
// so that they do not dazzle a driver. Each is a plain function of the day
// colour; the day colours themselves are never changed.
//
// The map: its lightness turned over and dimmed, hue kept. A white sheet
// becomes near black, black lines and lettering a soft grey, light blue
// water a dark blue; no night pixel is brighter than NightMapLevel.
// The window: light backgrounds turned over as the map is, dark ones
// halved; a text lighter than its background dimmed, a darker one turned
// over, so that it still reads.

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QRgb>

namespace night {

// The brightest channel value of a night map pixel (of 255).
inline constexpr int NightMapLevel = 150;

QRgb nightMapColour(QRgb day);
// nightMapColour on every pixel of area of a 32-bit picture, in place; the
// alpha channel is kept.
void toNightMap(QImage& picture, const QRect& area);
// A night copy of a picture (32-bit RGB).
QImage nightMapPicture(const QImage& day);
// A night copy of a picture that is dark already (the dials): only dimmed,
// as the window's light texts are.
QImage dimmedPicture(const QImage& day);

// A background colour of the window at night, and a text colour on a
// background that was dayBackground by day.
QColor nightBackground(const QColor& day);
QColor nightText(const QColor& day, const QColor& dayBackground);
// A palette with its backgrounds and texts in night colours.
QPalette nightPalette(const QPalette& day);

} // namespace night
