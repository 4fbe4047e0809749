#pragma once
// Puts a clip rectangle (bitmap pixels) and the size it is stretched to
// into a picture clipper, as the map view does before it asks for a clip.

#include "navigator/map/PictureClipper.h"

#include <QRect>
#include <QSize>

inline void setClip(map::PictureClipper& c, QRect clip, QSize stretch)
{
    c.clipX = clip.x();
    c.clipY = clip.y();
    c.clipWidth = clip.width();
    c.clipHeight = clip.height();
    c.stretchX = stretch.width();
    c.stretchY = stretch.height();
}
