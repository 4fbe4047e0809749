#pragma once
// The picture clipper: holds a bitmap and hands out a clip rectangle of it
// stretched to a given size (bitmap pixels in, picture pixels out). The
// aspect ratio follows the stretch size, not the bitmap. With the bitmap it
// holds its halved copies (HalvedCopies), made once when a bitmap comes in,
// for the clips that shrink it.
//
// A bitmap of up to LargestWholeMap pixels, a run-length one and any other
// picture are decoded whole. A larger uncompressed BMP file stays where it
// lies and is read a part at a time as clips show it (TiledBitmap): it
// comes in in the time it takes to read the file once, and what is held
// follows the screen, not the map. Both ways give the same clips.

#include "navigator/map/BitmapFileTrouble.h"
#include "navigator/map/BmpDecoder.h"
#include "navigator/map/NearestStretch.h"
#include "navigator/map/ZoomedTiles.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace map {

class TiledBitmap;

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
    // The most pixels of a bitmap file decoded whole (64 MB decoded).
    static constexpr qint64 LargestWholeMap = qint64(4096) * 4096;

    // Decodes a bitmap file (its bytes, or the file at a host path) into the
    // clipper: a BMP as BmpDecoder reads it, another picture file as Qt's
    // image reader does. A file that gives no picture, or one with a side
    // above MaxSide, leaves the clipper as it was (bitmap and copies) and
    // says why. Memory: the decoded picture (at most LargestWholeMap
    // pixels, but up to 4 GB for a run-length file) and its copies; the
    // file itself is mapped, not copied. A bitmap read a part at a time
    // keeps its file open.
    PictureLoad loadPicture(const QByteArray& fileBytes);
    // An uncompressed BMP file of more than largestWhole pixels is read by
    // parts.
    PictureLoad loadFile(const QString& hostPath, qint64 largestWhole = LargestWholeMap);
    // Holds a picture as the bitmap (in 32-bit RGB) and makes its copies.
    void setPicture(const QImage& picture);
    bool hasPicture() const { return !picture_.isNull() || tiled_; }
    // Size of the held bitmap; 0 x 0 without one.
    int width() const { return size().width(); }
    int height() const { return size().height(); }
    // True when the bitmap is read from its file a part at a time.
    bool readsByParts() const { return tiled_ != nullptr; }
    // For a bitmap read by parts: what became of its file since it came in,
    // each kind told once (TiledBitmap). A bitmap decoded whole is held in
    // memory and shows on whatever becomes of its file.
    std::optional<BitmapFileTrouble> newFileTrouble() const;

    int clipX = 0;
    int clipY = 0;
    int clipWidth = 0;
    int clipHeight = 0;
    int stretchX = 0; // size the clip is stretched to
    int stretchY = 0;

    // The clip rectangle stretched to stretchX x stretchY, as a part of the
    // zoomed map of its scale (ZoomGeometry): from the whole zoomed pixel
    // nearest the clip's start on, at most half a pixel from it. Parts
    // beyond the bitmap are black. A clip shown at its size or enlarged has
    // each picture pixel the bitmap pixel under its centre, exactly. A clip
    // shrunk along either side is drawn smoothly from the halved copy whose
    // scale lies nearest (the bitmap itself below a shrink of 1.41). Either
    // is drawn a tile of the zoomed map at a time, the tiles kept for the
    // next clips of that scale. The cost follows the stretch size, not the
    // clip's. Null without a picture or with an empty clip or stretch.
    QImage clip() const;

    // Where the clip lies and what it is stretched to, kept to draw it later,
    // and the colours it is drawn in.
    struct Frame {
        int clipX = 0;
        int clipY = 0;
        int clipWidth = 0;
        int clipHeight = 0;
        int stretchX = 0;
        int stretchY = 0;
        // In night colours (NightColours): the tiles of the zoomed map are
        // kept in them, so that a night picture costs what a day one does.
        bool night = false;
        bool operator==(const Frame&) const = default;
        // The zoomed pixel the picture of the frame starts at.
        QPoint zoomedOrigin() const;
    };
    // The clip as it is, in the bitmap's colours.
    Frame frame() const { return {clipX, clipY, clipWidth, clipHeight, stretchX, stretchY}; }
    // True when the clip of frame is shown at its size or enlarged: each
    // picture pixel is then a bitmap pixel, picked from the bitmap.
    bool enlarges(const Frame& frame) const;
    // The part (picture pixels) of the clip of frame as clip() would give
    // it (in night colours for a night frame), drawn into into with the
    // clip's top left at origin; into is 32-bit, opaque, and not shared.
    // Nothing for an empty frame.
    void drawPart(const Frame& frame, QImage& into, QPoint origin, const QRect& part) const;
    // Draws ahead, for a picture that moves on from frame, one tile of its
    // zoomed map beside it that is not yet held, if any: a fix that brings
    // that part into view then finds it drawn.
    void prepareBeside(const Frame& frame) const;
    // How far the picture of the clip of from moves to become the clip of
    // to, in whole picture pixels: every pixel p of the picture of to is
    // the pixel p + shift of the picture of from, wherever that lies in it.
    // For any two frames of one scale (clip and stretch size) while less
    // than the picture moves out; else none.
    std::optional<QPoint> shiftBetween(const Frame& from, const Frame& to) const;
    // Changes with every bitmap the clipper takes in: one frame of two
    // revisions shows two different bitmaps.
    quint64 bitmapRevision() const { return bitmapRevision_; }

    // The halved copies of a bitmap decoded whole: element 0 halves it
    // once. Empty for one read by parts.
    const std::vector<QImage>& halvedCopies() const { return halved_; }

private:
    PictureLoad take(DecodedBitmap decoded);
    void hold(QImage picture);
    QSize size() const;
    int copyCount() const;
    // Level n (0 the bitmap, n its copy n) with at least the pixels under
    // area (pixels of that level) present.
    const QImage& level(int n, const QRectF& area) const;
    // True when the picture of frame is picked from the bitmap without tiles.
    bool picksStraight(const Frame& frame) const;
    // Draws the tiles at indices of the zoomed map of frame's scale, in its
    // colours: picked from the bitmap or drawn smoothly from a copy.
    void makeTiles(const Frame& frame, const std::vector<QPoint>& indices) const;
    void pickTiles(const Frame& frame, const std::vector<QPoint>& indices) const;
    void smoothTiles(const Frame& frame, const std::vector<QPoint>& indices) const;

    QImage picture_;
    std::vector<QImage> halved_;
    // Instead of picture_ and halved_: the bitmap read by parts. Copies of
    // the clipper share it, parts read included.
    std::shared_ptr<TiledBitmap> tiled_;
    mutable QImage clipBuffers_[2];
    mutable NearestStretch enlarging_;
    mutable ZoomedTiles tiles_;
    mutable int nextClipBuffer_ = 0;
    quint64 bitmapRevision_ = 0;
};

} // namespace map
