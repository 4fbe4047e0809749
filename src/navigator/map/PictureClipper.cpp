#include "navigator/map/PictureClipper.h"

#include "navigator/map/HalvedCopies.h"
#include "navigator/map/TiledBitmap.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace map {

namespace {

// Qt refuses pictures above 256 MB by default; the largest bitmap the view
// can scroll (MaxSide a side, 32 bits a pixel) needs 4 GB.
constexpr int AllocationLimitMb = 4096;

// Qt's raster engine draws a scaled picture smoothly in fixed point only
// while the inverse of the drawing's matrix moves by less than 10^4 pixels
// (QSpanData::setupMatrix); further into a picture it samples in floating
// point, ten times slower. A source that starts within this many pixels of
// its picture's origin is drawn from the picture itself.
constexpr double FastDrawingReach = 8192;
// Pixels kept beside a shrunk clip's source in what it is drawn from: the
// smooth drawing blends the source's edge pixels with their neighbours.
constexpr int BlendMargin = 2;

// The pixels under a source rectangle with that margin.
QRect withBlendMargin(const QRectF& source)
{
    return source.toAlignedRect().adjusted(-BlendMargin, -BlendMargin, BlendMargin, BlendMargin);
}

// Another picture file (PNG, JPEG, ... chosen under "All Files"), as Qt's
// image reader reads it.
DecodedBitmap decodeOther(QByteArrayView file)
{
    QByteArray bytes = QByteArray::fromRawData(file.data(), file.size());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // A header that claims more than the view can hold is refused before
    // anything is allocated for it.
    if (size.isValid() && (size.width() > MaxBitmapSide || size.height() > MaxBitmapSide))
        return {{}, BmpFault{BmpFault::Kind::TooLarge, size.width(), size.height()}};
    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        return {{}, BmpFault{BmpFault::Kind::NotABitmap}};
    if (picture.width() > MaxBitmapSide || picture.height() > MaxBitmapSide)
        return {{}, BmpFault{BmpFault::Kind::TooLarge, picture.width(), picture.height()}};
    picture.convertTo(QImage::Format_RGB32);
    if (picture.isNull())
        return {{}, BmpFault{BmpFault::Kind::OutOfMemory, size.width(), size.height()}};
    return {std::move(picture), std::nullopt};
}

// A BMP by the decoder, anything else by Qt's image reader.
DecodedBitmap decodePicture(QByteArrayView file)
{
    QImageReader::setAllocationLimit(AllocationLimitMb);
    DecodedBitmap decoded = decodeBmp(file);
    if (decoded.fault && decoded.fault->kind == BmpFault::Kind::NotABitmap)
        decoded = decodeOther(file);
    return decoded;
}

} // namespace

PictureLoad PictureClipper::take(DecodedBitmap decoded)
{
    if (decoded.fault)
        return {decoded.fault};
    hold(std::move(decoded.picture));
    return {};
}

PictureLoad PictureClipper::loadPicture(const QByteArray& fileBytes)
{
    return take(decodePicture(fileBytes));
}

PictureLoad PictureClipper::loadFile(const QString& hostPath, qint64 largestWhole)
{
    DecodedBitmap decoded;
    {
        QFile file(hostPath);
        if (!file.open(QIODevice::ReadOnly))
            return {BmpFault{BmpFault::Kind::Unreadable}};
        const qint64 size = file.size();
        if (size == 0)
            return {BmpFault{BmpFault::Kind::Empty}};
        const uchar* mapped = file.map(0, size);
        if (mapped) {
            const QByteArrayView bytes(mapped, size);
            const std::optional<BmpRows> rows = bmpRows(bytes);
            if (rows && qint64(rows->width()) * rows->height() > largestWhole) {
                file.unmap(const_cast<uchar*>(mapped));
                std::optional<BmpFault> fault;
                std::shared_ptr<TiledBitmap> tiled = TiledBitmap::open(hostPath, *rows, fault);
                if (!tiled)
                    return {fault};
                picture_ = QImage();
                halved_.clear();
                tiled_ = std::move(tiled);
                ++bitmapRevision_;
                return {};
            }
            decoded = decodePicture(bytes);
        } else {
            // A file that cannot be mapped (a pipe, a device) is read.
            decoded = decodePicture(file.readAll());
        }
    }
    // The file is let go before the copies are made: the load's peak is the
    // picture with the file or with its copies, not all three.
    return take(std::move(decoded));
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
    tiled_.reset();
    picture_ = std::move(picture);
    halved_ = map::halvedCopies(picture_);
    ++bitmapRevision_;
}

QSize PictureClipper::size() const
{
    return tiled_ ? tiled_->size() : picture_.size();
}

int PictureClipper::copyCount() const
{
    return tiled_ ? tiled_->copyCount() : int(halved_.size());
}

std::optional<BitmapFileTrouble> PictureClipper::newFileTrouble() const
{
    return tiled_ ? tiled_->newFileTrouble() : std::nullopt;
}

const QImage& PictureClipper::level(int n, const QRectF& area) const
{
    if (!tiled_)
        return n == 0 ? picture_ : halved_[std::size_t(n - 1)];
    return tiled_->level(n, withBlendMargin(area));
}

QImage PictureClipper::clip() const
{
    if (!hasPicture() || clipWidth <= 0 || clipHeight <= 0 || stretchX <= 0 || stretchY <= 0)
        return {};
    // Two pictures in turn: the view holds the last one shown, so the one
    // before is free again and is drawn over in place, without a new
    // allocation (and its page faults) for every clip.
    QImage& out = clipBuffers_[nextClipBuffer_];
    nextClipBuffer_ ^= 1;
    if (out.size() != QSize(stretchX, stretchY) || !out.isDetached())
        out = QImage(stretchX, stretchY, QImage::Format_RGB32);
    const Frame now = frame();
    if (enlarges(now)) {
        drawEnlargedPart(now, out, QPoint(0, 0), out.rect());
        return out;
    }
    const QRect wanted(clipX, clipY, clipWidth, clipHeight);
    const QRect source = wanted & QRect(QPoint(0, 0), size());
    // Black where the clip leaves the bitmap.
    if (source != wanted)
        out.fill(Qt::black);
    if (source.isEmpty())
        return out;
    // The part of the picture the bitmap's part of the clip covers.
    const double sx = double(stretchX) / clipWidth;
    const double sy = double(stretchY) / clipHeight;
    const QRectF target((source.x() - clipX) * sx, (source.y() - clipY) * sy, source.width() * sx,
                        source.height() * sy);
    QPainter painter(&out);
    // Shrunk: from the copy whose scale lies nearest, in halvings, to the
    // lesser of the two shrinks.
    const double shrink = std::min(1 / sx, 1 / sy);
    const int halvings = std::clamp(int(std::lround(std::log2(shrink))), 0, copyCount());
    const double f = std::ldexp(1.0, halvings);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF fromRect(source.x() / f, source.y() / f, source.width() / f, source.height() / f);
    const QImage& whole = level(halvings, fromRect);
    // Far into a large picture: from a picture over the same pixels (no
    // copy) that starts a margin before the source, so that Qt keeps to
    // its fast drawing. Both ways of holding a map come here alike.
    QImage part;
    QRectF partRect = fromRect;
    if (fromRect.left() >= FastDrawingReach || fromRect.top() >= FastDrawingReach) {
        const QRect near = withBlendMargin(fromRect) & whole.rect();
        part = QImage(whole.constScanLine(near.top()) + qsizetype(near.left()) * (whole.depth() / 8),
                      near.width(), near.height(), whole.bytesPerLine(), whole.format());
        partRect.translate(-near.topLeft());
    }
    const QImage& from = part.isNull() ? whole : part;
    // In bands of rows, each with the whole drawing's geometry (so each
    // pixel comes out as from one drawing): Qt hands a smooth drawing of
    // more rows to its worker threads and waits for them, which costs more
    // in wake-ups than the drawing itself on a small machine.
    constexpr int BandRows = 64;
    for (int top = 0; top < stretchY; top += BandRows) {
        painter.setClipRect(QRect(0, top, stretchX, BandRows));
        painter.drawImage(target, from, partRect);
    }
    return out;
}

bool PictureClipper::enlarges(const Frame& f) const
{
    return hasPicture() && f.clipWidth > 0 && f.clipHeight > 0 && f.stretchX >= f.clipWidth &&
           f.stretchY >= f.clipHeight;
}

void PictureClipper::drawEnlargedPart(const Frame& f, QImage& into, QPoint origin, const QRect& part) const
{
    const QRect wanted(f.clipX, f.clipY, f.clipWidth, f.clipHeight);
    const QRect source = wanted & QRect(QPoint(0, 0), size());
    const QRect area = part & QRect(0, 0, f.stretchX, f.stretchY);
    // Black where the clip leaves the bitmap; the bitmap's part is drawn
    // over it.
    if (source != wanted) {
        uchar* const bits = const_cast<uchar*>(into.constBits());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(bits + (origin.y() + y) * into.bytesPerLine()) + origin.x();
            std::fill(line + area.left(), line + area.right() + 1, QRgb(0xff000000u));
        }
    }
    if (source.isEmpty() || area.isEmpty())
        return;
    const QImage& from = planEnlarged(f, source, enlarging_);
    enlarging_.drawPart(into, origin, area, from);
}

const QImage& PictureClipper::planEnlarged(const Frame& f, const QRect& source, NearestStretch& stretch) const
{
    // The part of the picture the bitmap's part of the clip covers.
    const double sx = double(f.stretchX) / f.clipWidth;
    const double sy = double(f.stretchY) / f.clipHeight;
    const QRectF target((source.x() - f.clipX) * sx, (source.y() - f.clipY) * sy, source.width() * sx,
                        source.height() * sy);
    const QImage& from = level(0, QRectF(source));
    stretch.plan(QSize(f.stretchX, f.stretchY), target, from, source);
    return from;
}

namespace {

// The shift along one side by which the picks of from, moved, are those
// of to: near where the clip's move of moved bitmap pixels, enlarged by
// scale, would put it, as the painter rounds. None when the picture moves
// out whole.
std::optional<int> pickShift(const std::vector<int>& from, const std::vector<int>& to, int moved,
                             double scale)
{
    const int count = int(to.size());
    const int near = int(std::lround(moved * scale));
    for (const int shift : {near, near - 1, near + 1}) {
        if (std::abs(shift) >= count)
            continue;
        bool same = true;
        for (int n = std::max(0, -shift); same && n < std::min(count, count - shift); ++n)
            same = to[std::size_t(n)] >= 0 && to[std::size_t(n)] == from[std::size_t(n + shift)];
        if (same)
            return shift;
    }
    return std::nullopt;
}

} // namespace

std::optional<QPoint> PictureClipper::shiftBetween(const Frame& from, const Frame& to) const
{
    const QRect bitmap(QPoint(0, 0), size());
    const QRect fromClip(from.clipX, from.clipY, from.clipWidth, from.clipHeight);
    const QRect toClip(to.clipX, to.clipY, to.clipWidth, to.clipHeight);
    if (!enlarges(from) || !enlarges(to) || fromClip.size() != toClip.size() ||
        QSize(from.stretchX, from.stretchY) != QSize(to.stretchX, to.stretchY) ||
        !bitmap.contains(fromClip) || !bitmap.contains(toClip))
        return std::nullopt;
    planEnlarged(from, fromClip, shiftFrom_);
    planEnlarged(to, toClip, shiftTo_);
    const double sx = double(to.stretchX) / to.clipWidth;
    const double sy = double(to.stretchY) / to.clipHeight;
    const std::optional<int> x =
        pickShift(shiftFrom_.pickedColumns(), shiftTo_.pickedColumns(), to.clipX - from.clipX, sx);
    const std::optional<int> y =
        pickShift(shiftFrom_.pickedRows(), shiftTo_.pickedRows(), to.clipY - from.clipY, sy);
    if (!x || !y)
        return std::nullopt;
    return QPoint(*x, *y);
}

} // namespace map
