#pragma once
// The picture clipper: holds a whole bitmap and hands out a clip rectangle
// of it stretched to a given size (bitmap pixels in, picture pixels out).
// The aspect ratio follows the stretch size, not the bitmap. With the bitmap
// it holds its halved copies (HalvedCopies), made once when a bitmap comes
// in, for the clips that shrink it.

#include "navigator/map/BmpDecoder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

namespace map {

// A load's outcome: true when the picture came in, else why not.
struct PictureLoad {
    std::optional<BmpFault> fault;
    explicit operator bool() const { return !fault; }
};

class PictureClipper {
public:
    // Clip sizes and scroll values are 16-bit: a bitmap side may not exceed
    // this many pixels.
    static constexpr int MaxSide = MaxBitmapSide;

    // Decodes a bitmap file (its bytes, or the file at a host path) into the
    // clipper: a BMP as BmpDecoder reads it, another picture file as Qt's
    // image reader does. A file that gives no picture, or one with a side
    // above MaxSide, leaves the clipper as it was (bitmap and copies) and
    // says why. Memory: the decoded picture (at most 4 GB at MaxSide) and
    // its copies; the file itself is mapped, not copied.
    PictureLoad loadPicture(const QByteArray& fileBytes);
    PictureLoad loadFile(const QString& hostPath);
    // Holds a picture as the bitmap (in 32-bit RGB) and makes its copies.
    void setPicture(const QImage& picture);
    bool hasPicture() const { return !picture_.isNull(); }
    // Size of the held bitmap; 0 x 0 without one.
    int width() const { return picture_.width(); }
    int height() const { return picture_.height(); }

    int clipX = 0;
    int clipY = 0;
    int clipWidth = 0;
    int clipHeight = 0;
    int stretchX = 0; // size the clip is stretched to
    int stretchY = 0;

    // The clip rectangle stretched to stretchX x stretchY; parts of the clip
    // outside the bitmap are black. A clip shown at its size or enlarged has
    // each picture pixel the bitmap pixel under it, exactly. A clip shrunk
    // along either side is drawn smoothly from the halved copy whose scale
    // lies nearest (the bitmap itself below a shrink of 1.41). The cost
    // follows the stretch size, not the clip's. Null without a picture or
    // with an empty clip or stretch.
    QImage clip() const;

    // The halved copies of the bitmap: element 0 halves it once.
    const std::vector<QImage>& halvedCopies() const { return halved_; }

private:
    PictureLoad take(DecodedBitmap decoded);
    void hold(QImage picture);

    QImage picture_;
    std::vector<QImage> halved_;
    mutable QImage clipBuffers_[2];
    mutable int nextClipBuffer_ = 0;
};

} // namespace map
