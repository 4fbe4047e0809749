#pragma once
// Windows and OS/2 bitmap files decoded as a current web browser shows
// them, into the 32-bit RGB picture the map view paints. Pure: the file's
// bytes in, a picture or the reason there is none out.
//
//   0  "BM", file size, 4 reserved bytes, offset of the pixels (uint32)
//  14  info header: its size (12 for OS/2 1.x; 16 to 64 for OS/2 2.x;
//      40, 52, 56, 108 or 124 for Windows), width and height (uint16 in
//      the 12-byte header, else int32; a negative height is top-down),
//      planes (1), bits a pixel, compression, ..., colours used
//  then the colour masks (inside the header from 52 bytes on, else after
//      a 40-byte header for the bit-field compressions), the palette (3
//      bytes an entry for OS/2 1.x, else 4) and the pixels: rows of whole
//      32-bit words, bottom row first unless top-down.
//
// Read: 1, 2, 4 and 8 bits a pixel with a palette (an index past the
// palette is black), 16 and 32 bits with bit-field masks of any width
// (5-5-5 and 8-8-8 when the file gives none), 24 bits, 64 bits (linear
// light in 2.13 fixed point, turned into sRGB), RLE4, RLE8 and the OS/2
// RLE24 (pixels a run-length file leaves out are black), and PNG or JPEG
// embedded whole. Alpha is not shown: a map is opaque, its colours are
// shown as stored. Each channel of n bits is scaled to 0..255 by
// value x 255 / (2^n - 1), rounded.

#include <QByteArrayView>
#include <QImage>
#include <memory>
#include <optional>

namespace map {

// Clip sizes and scroll values of the view are 16-bit: a bitmap side may
// not exceed this many pixels.
inline constexpr int MaxBitmapSide = 32767;

// Why a file gives no picture. first and second carry the numbers the
// message names (a size, a header size, bits and compression).
struct BmpFault {
    enum class Kind {
        Empty,             // no bytes at all
        NotABitmap,        // no "BM" at its start
        Unreadable,        // the file could not be read
        UnsupportedHeader, // first: the info header's size
        UnsupportedPlanes, // first: the planes
        UnsupportedKind,   // first: bits a pixel, second: compression
        BadSize,           // first x second: a width or height of 0 or less
        TooLarge,          // first x second: a side above MaxBitmapSide
        OutOfMemory,       // first x second: no memory for the picture
        CutOff,            // the file ends before its header, palette or pixels
        Damaged,           // run-length data that leaves its rows, or a top-down run-length file
    };
    Kind kind = Kind::NotABitmap;
    qint64 first = 0;
    qint64 second = 0;
    bool operator==(const BmpFault&) const = default;
};

struct DecodedBitmap {
    QImage picture; // Format_RGB32; null with a fault
    std::optional<BmpFault> fault;
};

// The most pixels a picture may hold: the largest the view can scroll.
inline constexpr qint64 MaxBitmapPixels = qint64(MaxBitmapSide) * MaxBitmapSide;

// Decodes a whole bitmap file. A picture of more than pixelLimit pixels is
// refused as TooLarge before anything is allocated for it (a run-length
// file of a few bytes may claim any size).
DecodedBitmap decodeBmp(QByteArrayView file, qint64 pixelLimit = MaxBitmapPixels);

// The rows of an uncompressed bitmap, read where they lie in the file: the
// header and palette are read once, then any span of any row is decoded
// from its bytes alone, into the colours decodeBmp gives.
class BmpRows {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    int bits() const { return bits_; }
    // Offset in the file of picture row y (0 the top row, whichever way
    // the file stores its rows).
    qint64 rowAt(int y) const;
    // The bytes of a row that columns [x0, x1) take: from spanStart(x0) up
    // to spanEnd(x1), counted from the row's first byte.
    qint64 spanStart(int x0) const { return qint64(x0) * bits_ / 8; }
    qint64 spanEnd(int x1) const { return (qint64(x1) * bits_ + 7) / 8; }
    // Columns [x0, x1) of a row from its bytes, span pointing at the
    // row's byte spanStart(x0); out takes x1 - x0 pixels.
    void decode(const uchar* span, int x0, int x1, QRgb* out) const;

private:
    friend class BmpRowsMaker;
    struct Tables;
    int width_ = 0;
    int height_ = 0;
    int bits_ = 0;
    bool topDown_ = false;
    qint64 pixelsAt_ = 0;
    qint64 stride_ = 0; // a row in whole 32-bit words
    std::shared_ptr<const Tables> tables_;
};

// The rows of a file that decodeBmp would decode row by row (no run-length
// data, no embedded picture) and that holds all its pixels; nothing for
// any other file, which decodeBmp reads or gives its fault for.
std::optional<BmpRows> bmpRows(QByteArrayView file);

} // namespace map
