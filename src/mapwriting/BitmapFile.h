#pragma once
// Windows bitmap files written for the navigator's map view: 8-bit palette
// bitmaps (run-length coded, RLE8, where that is smaller than the plain
// rows) and 24-bit bitmaps. Pure: a picture in, the file's bytes out.
//
// Both have the 40-byte Windows info header and rows bottom up; the plain
// forms pad each row to whole 32-bit words. A map sheet of flat colours and
// thin lines codes to a twentieth of its plain size in RLE8, and the
// navigator decodes it as fast as the plain rows.

#include <QByteArray>
#include <QImage>
#include <QList>

namespace mapwriting {

// The file of an 8-bit palette picture (QImage::Format_Indexed8, at most 256
// colours): RLE8 when that is smaller than the plain rows, else the plain
// rows. Empty for a picture of another format or of no pixels.
QByteArray indexedBitmapFile(const QImage& picture);

// The file of any picture as 24-bit rows (its alpha dropped). Empty for a
// picture of no pixels.
QByteArray rgbBitmapFile(const QImage& picture);

// A picture with at most 256 colours for indexedBitmapFile: the palette is
// colours (the drawing's own colours, at most 256, shown exactly), filled up
// to 256 with an even spread of colours for what the drawing blends (the
// edges of smoothed lines and letters); each pixel takes the nearest colour
// of the palette. Colours beyond the 256th are ignored.
QImage paletteCopy(const QImage& picture, const QList<QRgb>& colours);

} // namespace mapwriting
