#pragma once
// The picture clipper: holds a whole bitmap and hands out a clip rectangle
// of it stretched to a given size (bitmap pixels in, picture pixels out).
// The aspect ratio follows the stretch size, not the bitmap.

#include <QByteArray>
#include <QImage>
#include <QString>

class QImageReader;

namespace map {

class PictureClipper {
public:
    // Clip sizes and scroll values are 16-bit: a bitmap side may not exceed
    // this many pixels.
    static constexpr int MaxSide = 32767;

    // Decodes a bitmap file (its bytes, or the file at a host path) into the
    // clipper. A file that is no readable picture, or one with a side above
    // MaxSide, leaves the clipper as it was and gives false.
    bool loadPicture(const QByteArray& fileBytes);
    bool loadFile(const QString& hostPath);
    void setPicture(const QImage& picture) { picture_ = picture; }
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

    // The clip rectangle stretched to stretchX x stretchY, each picture
    // pixel the bitmap pixel under it (no smoothing, so the cost follows the
    // stretch size, not the clip's); parts of the clip outside the bitmap
    // are black. Null without a picture or with an empty clip or stretch.
    QImage clip() const;

private:
    bool read(QImageReader& reader);

    QImage picture_;
};

} // namespace map
