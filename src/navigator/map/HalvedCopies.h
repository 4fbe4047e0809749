#pragma once
// The halved copies of a map bitmap, prepared once per load: a view that
// shrinks the bitmap paints from the copy nearest its scale instead of
// sampling the whole bitmap. Copy n (counted from 1) is the bitmap at 1/2^n
// of its width and height, each side rounded up; each of its pixels is the
// mean of the 2 x 2 pixels under it in the copy before (a last odd column or
// row is its own neighbour). All copies together take a third of the
// bitmap's memory.

#include <QImage>

#include <cstdint>
#include <vector>

namespace map {

// The picture at half its width and height (rounded up), each pixel the
// rounded mean of the 2 x 2 under it. Takes and gives Format_RGB32; a null
// or other picture gives a null picture.
QImage halved(const QImage& picture);

// One row of a halved picture from the two rows under it (the same row
// twice for a last odd row): width pixels in each, (width + 1) / 2 out, the
// last of an odd width being its own neighbour. Pixels in QImage's RGB32.
void halveRows(const std::uint32_t* top, const std::uint32_t* bottom, int width, std::uint32_t* out);

// The same row straight from the two rows of a 24-bit bitmap under it
// (blue, green, red bytes a pixel): what halveRows gives for those rows
// decoded, without decoding them.
void halveRows24(const uchar* top, const uchar* bottom, int width, std::uint32_t* out);

// A row of the second copy straight from the four rows of a 24-bit bitmap
// under it (rows[0] and rows[1] make the first copy's upper row, rows[2]
// and rows[3] its lower one; a row a halving lacks given as its
// neighbour, as halveRows takes them): what halveRows gives for the two
// rows halveRows24 makes, rounded as they round, in one step. width
// bitmap pixels in each, ((width + 1) / 2 + 1) / 2 out.
void quarterRows24(const uchar* const rows[4], int width, std::uint32_t* out);

// The copies of an RGB32 bitmap, halving while both sides of the last one
// are at least 2 pixels: element 0 is copy 1. Empty for a picture smaller
// than that or of another format.
std::vector<QImage> halvedCopies(const QImage& picture);

} // namespace map
