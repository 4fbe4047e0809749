#pragma once
// The built-in demo map: the background of the map picture until a map is
// loaded, when C:\Orbelin\Paris1.bmp is not there. A drawn town plan of
// 640 x 480 pixels with a river, parks, streets and a ring road; it has no
// geographic frame.

#include <QImage>

namespace shell {

QImage demoMapPicture();

} // namespace shell
