#include "navigator/map/PictureClipper.h"

#include "navigator/map/HalvedCopies.h"
#include "platform/LargePages.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace map {

namespace {

// Qt refuses pictures above 256 MB by default; the largest bitmap the view
// can scroll (MaxSide a side, 32 bits a pixel) needs 4 GB.
constexpr int AllocationLimitMb = 4096;

// A picture not yet written, on large pages: a map is far quicker to fill
// so than page by page. Null when the format is unknown or memory is short.
QImage largePicture(QSize size, QImage::Format format)
{
    if (format == QImage::Format_Invalid || size.isEmpty())
        return {};
    QImage picture(size, format);
    if (!picture.isNull())
        platform::adviseLargePages(picture.bits(), std::size_t(picture.sizeInBytes()));
    return picture;
}

// The decoded picture in 32-bit RGB, the format the view paints. 32-bit
// formats turn in place; the others are drawn into a new picture.
bool toDisplayFormat(QImage& picture)
{
    if (picture.format() == QImage::Format_RGB32)
        return true;
    if (picture.depth() == 32) {
        picture.convertTo(QImage::Format_RGB32);
        return picture.format() == QImage::Format_RGB32;
    }
    QImage converted = largePicture(picture.size(), QImage::Format_RGB32);
    if (converted.isNull())
        return false;
    QPainter painter(&converted);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, picture);
    painter.end();
    picture = std::move(converted);
    return true;
}

} // namespace

bool PictureClipper::read(QImageReader& reader)
{
    reader.setAllocationLimit(AllocationLimitMb);
    const QSize size = reader.size();
    // A header that claims more than the view can hold is refused before
    // anything is allocated for it.
    if (size.isValid() && (size.width() > MaxSide || size.height() > MaxSide))
        return false;
    // The reader decodes into a picture it is given when size and format
    // match: one on large pages, so no page of it is filled twice.
    QImage picture = largePicture(size, reader.imageFormat());
    if (!reader.read(&picture) || picture.isNull() || picture.width() > MaxSide || picture.height() > MaxSide)
        return false;
    if (!toDisplayFormat(picture))
        return false;
    hold(std::move(picture));
    return true;
}

bool PictureClipper::loadPicture(const QByteArray& fileBytes)
{
    QBuffer buffer;
    buffer.setData(fileBytes);
    QImageReader reader(&buffer);
    return read(reader);
}

bool PictureClipper::loadFile(const QString& hostPath)
{
    QImageReader reader(hostPath);
    return read(reader);
}

void PictureClipper::setPicture(const QImage& picture)
{
    hold(picture.isNull() || picture.format() == QImage::Format_RGB32
             ? picture
             : picture.convertToFormat(QImage::Format_RGB32));
}

void PictureClipper::hold(QImage picture)
{
    // The old copies go before the new ones are made: a load holds one
    // map's copies at a time.
    halved_.clear();
    picture_ = std::move(picture);
    halved_ = map::halvedCopies(picture_);
}

QImage PictureClipper::clip() const
{
    if (picture_.isNull() || clipWidth <= 0 || clipHeight <= 0 || stretchX <= 0 || stretchY <= 0)
        return {};
    QImage out(stretchX, stretchY, QImage::Format_RGB32);
    out.fill(Qt::black);
    const QRect wanted(clipX, clipY, clipWidth, clipHeight);
    const QRect source = wanted & picture_.rect();
    if (source.isEmpty())
        return out;
    // The part of the picture the bitmap's part of the clip covers.
    const double sx = double(stretchX) / clipWidth;
    const double sy = double(stretchY) / clipHeight;
    const QRectF target((source.x() - clipX) * sx, (source.y() - clipY) * sy, source.width() * sx,
                        source.height() * sy);
    QPainter painter(&out);
    if (sx >= 1 && sy >= 1) {
        painter.drawImage(target, picture_, QRectF(source));
        return out;
    }
    // Shrunk: from the copy whose scale lies nearest, in halvings, to the
    // lesser of the two shrinks.
    const double shrink = std::min(1 / sx, 1 / sy);
    const int halvings = std::clamp(int(std::lround(std::log2(shrink))), 0, int(halved_.size()));
    const QImage& from = halvings == 0 ? picture_ : halved_[std::size_t(halvings - 1)];
    const double f = std::ldexp(1.0, halvings);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, from,
                      QRectF(source.x() / f, source.y() / f, source.width() / f, source.height() / f));
    return out;
}

} // namespace map
