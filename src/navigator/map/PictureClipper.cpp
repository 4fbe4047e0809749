#include "navigator/map/PictureClipper.h"

#include <QBuffer>
#include <QImageReader>

namespace map {

bool PictureClipper::loadPicture(const QByteArray& fileBytes)
{
    QBuffer buffer;
    buffer.setData(fileBytes);
    QImageReader reader(&buffer);
    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        return false;
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    return true;
}

QImage PictureClipper::clip() const
{
    if (picture_.isNull() || clipWidth <= 0 || clipHeight <= 0 || stretchX <= 0 || stretchY <= 0)
        return {};
    // Pixels of the clip outside the bitmap come out as 0: black in RGB32.
    const QImage part = picture_.copy(clipX, clipY, clipWidth, clipHeight);
    if (part.isNull())
        return {};
    return part.scaled(stretchX, stretchY, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace map
