#pragma once
// Twips, the design unit of the window layouts and of the dashboard
// picture: 15 twips to a screen pixel.

#include <QPoint>
#include <QRect>

namespace shell {

inline constexpr int TwipsPerPixel = 15;

// Nearest pixel of a twip coordinate, halves to even.
int twipsToPixels(int twips);
QPoint twipsToPixels(QPoint twips);
QRect twipsToPixels(const QRect& twips);

} // namespace shell
