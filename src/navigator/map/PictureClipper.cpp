#include "navigator/map/PictureClipper.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace map {

namespace {

// Qt refuses pictures above 256 MB by default; the largest bitmap the view
// can scroll (MaxSide a side, 32 bits a pixel) needs 4 GB.
constexpr int AllocationLimitMb = 4096;

} // namespace

bool PictureClipper::read(QImageReader& reader)
{
    reader.setAllocationLimit(AllocationLimitMb);
    const QSize size = reader.size();
    // A header that claims more than the view can hold is refused before
    // anything is allocated for it.
    if (size.isValid() && (size.width() > MaxSide || size.height() > MaxSide))
        return false;
    QImage picture;
    if (!reader.read(&picture) || picture.isNull() || picture.width() > MaxSide || picture.height() > MaxSide)
        return false;
    // 24- and 32-bit bitmaps decode as RGB32 already: no second copy then.
    if (picture.format() != QImage::Format_RGB32)
        picture.convertTo(QImage::Format_RGB32);
    picture_ = std::move(picture);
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
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, picture_, QRectF(source));
    return out;
}

} // namespace map
