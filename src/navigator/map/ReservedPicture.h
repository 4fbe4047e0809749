#pragma once
// A picture the size of a whole map level whose memory is taken only where
// pixels are written: the address range is reserved up front, and a page
// holds memory from its first write until the part of the picture it lies
// in is released. Painting reads the picture in the map's own coordinates,
// so a part of a level drawn from it comes out exactly as from a picture
// held whole.
//
// Each row starts on a page of its own: a column of pages
// (pageColumnWidth() pixels wide) holds the same columns of every row, so
// that a rectangle of whole page columns can be given back by itself.
//
// Only written pixels may be read: the caller keeps account of which parts
// it has filled.

#include <QImage>
#include <QRect>

#include <cstddef>
#include <cstdint>

namespace map {

class ReservedPicture {
public:
    // Reserves width x height pixels of Format_RGB32; picture() is null when
    // the address range could not be reserved.
    ReservedPicture(int width, int height);
    ~ReservedPicture();
    ReservedPicture(const ReservedPicture&) = delete;
    ReservedPicture& operator=(const ReservedPicture&) = delete;

    // The picture over the reserved range, in the level's coordinates, for
    // reading.
    const QImage& picture() const { return picture_; }
    // Row y for writing. Written through the reserved range itself: a write
    // through a QImage shared with a painter would copy the whole picture.
    std::uint32_t* row(int y);
    // Pixels of a row one page holds.
    int pageColumnWidth() const { return pageColumnWidth_; }
    // Gives back the pages of area (pixels; its left edge on a page column,
    // its right edge on one or at the picture's right edge): its pixels
    // count as unwritten again.
    void release(const QRect& area);

private:
    void* base_ = nullptr;
    std::size_t bytes_ = 0;
    int pageColumnWidth_ = 0;
    QImage picture_;
};

} // namespace map
