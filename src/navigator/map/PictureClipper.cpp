#include "navigator/map/PictureClipper.h"

#include "navigator/map/HalvedCopies.h"
#include "navigator/map/TiledBitmap.h"
#include "navigator/map/ZoomGeometry.h"
#include "navigator/night/NightColours.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace map {

namespace {

// Qt refuses pictures above 256 MB by default; the largest bitmap the view
// can scroll (MaxSide a side, 32 bits a pixel) needs 4 GB.
constexpr int AllocationLimitMb = 4096;

// Pixels kept beside a shrunk clip's source in what it is drawn from: the
// smooth drawing blends the source's edge pixels with their neighbours.
constexpr int BlendMargin = 2;
// A smooth drawing is made in bands of this many rows: Qt hands one of
// more rows to its worker threads and waits for them, which costs more in
// wake-ups than the drawing itself on a small machine.
constexpr int BandRows = 64;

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
                tiles_.clear();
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
    tiles_.clear();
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

QPoint PictureClipper::Frame::zoomedOrigin() const
{
    return {zoomedStart(clipX, clipWidth, stretchX), zoomedStart(clipY, clipHeight, stretchY)};
}

namespace {

bool isEmpty(const PictureClipper::Frame& f)
{
    return f.clipWidth <= 0 || f.clipHeight <= 0 || f.stretchX <= 0 || f.stretchY <= 0;
}

} // namespace

QImage PictureClipper::clip() const
{
    if (!hasPicture() || isEmpty(frame()))
        return {};
    // Two pictures in turn: a caller that keeps the last clip leaves the
    // one before free again, drawn over in place, without a new allocation
    // (and its page faults) for every clip.
    QImage& out = clipBuffers_[nextClipBuffer_];
    nextClipBuffer_ ^= 1;
    if (out.size() != QSize(stretchX, stretchY) || !out.isDetached())
        out = QImage(stretchX, stretchY, QImage::Format_RGB32);
    drawPart(frame(), out, QPoint(0, 0), out.rect());
    return out;
}

bool PictureClipper::enlarges(const Frame& f) const
{
    return hasPicture() && f.clipWidth > 0 && f.clipHeight > 0 && f.stretchX >= f.clipWidth &&
           f.stretchY >= f.clipHeight;
}

namespace {

ZoomedTiles::Scale scaleOf(const PictureClipper::Frame& f)
{
    return {{f.clipWidth, f.clipHeight}, {f.stretchX, f.stretchY}, f.night};
}

// The tiles (column, row) that hold the zoomed pixels of area.
QRect tilesOver(const QRect& zoomed)
{
    constexpr int Side = ZoomedTiles::Side;
    const auto tile = [](int zoomedPixel) { return int(floorDivide(zoomedPixel, Side)); };
    return {QPoint(tile(zoomed.left()), tile(zoomed.top())),
            QPoint(tile(zoomed.right()), tile(zoomed.bottom()))};
}

} // namespace

void PictureClipper::drawPart(const Frame& f, QImage& into, QPoint origin, const QRect& part) const
{
    if (!hasPicture() || isEmpty(f))
        return;
    const QPoint start = f.zoomedOrigin();
    const QRect area = part & QRect(0, 0, f.stretchX, f.stretchY) & into.rect().translated(-origin);
    if (area.isEmpty())
        return;
    if (picksStraight(f)) {
        enlarging_.plan(QSize(f.stretchX, f.stretchY), start, QSize(f.clipWidth, f.clipHeight),
                        QSize(f.stretchX, f.stretchY), size());
        const QRect shown = enlarging_.shown();
        // Beyond the bitmap nothing is read: the picture is black there.
        enlarging_.drawPart(into, origin, area, shown.isEmpty() ? picture_ : level(0, QRectF(shown)));
        return;
    }
    const QRect zoomed = area.translated(start);
    const QRect tiles = tilesOver(zoomed);
    const ZoomedTiles::Scale scale = scaleOf(f);
    tiles_.keepForPicture(QSize(f.stretchX, f.stretchY));
    std::vector<QPoint> missing;
    for (int row = tiles.top(); row <= tiles.bottom(); ++row)
        for (int column = tiles.left(); column <= tiles.right(); ++column)
            if (!tiles_.find(scale, {column, row}))
                missing.push_back({column, row});
    makeTiles(f, missing);
    constexpr int Side = ZoomedTiles::Side;
    uchar* const bits = const_cast<uchar*>(into.constBits());
    const qsizetype bytesPerLine = into.bytesPerLine();
    for (int row = tiles.top(); row <= tiles.bottom(); ++row) {
        for (int column = tiles.left(); column <= tiles.right(); ++column) {
            const QImage& tile = *tiles_.find(scale, {column, row});
            const QPoint tileOrigin(column * Side, row * Side);
            const QRect piece = zoomed & QRect(tileOrigin, QSize(Side, Side));
            const QPoint to = origin + piece.topLeft() - start;
            const std::size_t rowBytes = std::size_t(piece.width()) * sizeof(QRgb);
            for (int y = 0; y < piece.height(); ++y)
                std::memcpy(bits + (to.y() + y) * bytesPerLine + qsizetype(to.x()) * qsizetype(sizeof(QRgb)),
                            tile.constScanLine(piece.top() - tileOrigin.y() + y) +
                                qsizetype(piece.left() - tileOrigin.x()) * qsizetype(sizeof(QRgb)),
                            rowBytes);
        }
    }
}

bool PictureClipper::picksStraight(const Frame& f) const
{
    // By day an enlarged picture is picked from the bitmap straight into
    // what it is drawn into: in the running navigator under X that costs
    // less than copying it from tiles (0.76 against 0.88 ms a fix on the
    // region map at level 3). By night its tiles hold the night colours,
    // made once.
    return enlarges(f) && !f.night;
}

void PictureClipper::makeTiles(const Frame& f, const std::vector<QPoint>& indices) const
{
    if (indices.empty())
        return;
    if (enlarges(f))
        pickTiles(f, indices);
    else
        smoothTiles(f, indices);
    // Turned to night colours once, as they are made: a night picture is
    // then copied from its tiles as a day one is.
    if (f.night)
        for (const QPoint index : indices) {
            QImage* const tile = tiles_.find(scaleOf(f), index);
            night::toNightMap(*tile, tile->rect());
        }
}

void PictureClipper::pickTiles(const Frame& f, const std::vector<QPoint>& indices) const
{
    constexpr int Side = ZoomedTiles::Side;
    const QSize clip(f.clipWidth, f.clipHeight);
    const QSize stretch(f.stretchX, f.stretchY);
    // What the tiles show of the bitmap is asked for at once: a bitmap read
    // by parts reads it in one go.
    QRect over;
    for (const QPoint index : indices)
        over |= QRect(index, QSize(1, 1));
    enlarging_.plan(over.size() * Side, over.topLeft() * Side, clip, stretch, size());
    const QRect shown = enlarging_.shown();
    // Beyond the bitmap nothing is read: the tiles are black there.
    const QImage& from = shown.isEmpty() ? picture_ : level(0, QRectF(shown));
    for (const QPoint index : indices) {
        QImage& tile = tiles_.add(scaleOf(f), index);
        enlarging_.plan(tile.size(), index * Side, clip, stretch, size());
        enlarging_.drawPart(tile, QPoint(0, 0), tile.rect(), from);
    }
}

void PictureClipper::smoothTiles(const Frame& f, const std::vector<QPoint>& indices) const
{
    const ZoomedTiles::Scale scale = scaleOf(f);
    const double sx = double(f.stretchX) / f.clipWidth;
    const double sy = double(f.stretchY) / f.clipHeight;
    // Shrunk: from the copy whose scale lies nearest, in halvings, to the
    // lesser of the two shrinks. A pixel of it is factor x stretch / clip
    // zoomed pixels along each side.
    const double shrink = std::min(1 / sx, 1 / sy);
    const int halvings = std::clamp(int(std::lround(std::log2(shrink))), 0, copyCount());
    const qint64 factor = qint64(1) << halvings;
    // The bitmap's extent in pixels of that copy: a last odd column or row
    // of the bitmap is half a copy pixel.
    const QRectF extent(0, 0, double(width()) / factor, double(height()) / factor);
    constexpr int Side = ZoomedTiles::Side;
    // In whole numbers where they can be: every tile of the zoomed map is
    // then drawn with the same geometry wherever it lies.
    const qint64 perX = factor * f.stretchX; // zoomed pixels in clipWidth copy pixels
    const qint64 perY = factor * f.stretchY;
    const auto up = [](qint64 value, qint64 by) { return -floorDivide(-value, by); };
    // The copy's pixels under a tile, with what the smooth drawing blends
    // in at its edges, within the bitmap.
    const auto sourceOf = [&](QPoint index) {
        const qint64 left = qint64(index.x()) * Side, top = qint64(index.y()) * Side;
        const QRect needed(
            QPoint(int(floorDivide(left * f.clipWidth, perX)), int(floorDivide(top * f.clipHeight, perY))),
            QPoint(int(up((left + Side) * f.clipWidth, perX)), int(up((top + Side) * f.clipHeight, perY))));
        return QRectF(needed.adjusted(-BlendMargin, -BlendMargin, BlendMargin, BlendMargin)) & extent;
    };
    // What the tiles need of the copy is asked for at once: a copy read by
    // parts reads them in one go.
    QRectF all;
    for (const QPoint index : indices)
        all |= sourceOf(index);
    const QImage& whole = level(halvings, all);
    for (const QPoint index : indices) {
        QImage& tile = tiles_.add(scale, index);
        const QPointF tileOrigin(index.x() * Side, index.y() * Side);
        const QRectF source = sourceOf(index);
        // Black beyond the bitmap; the bitmap's part is drawn over it.
        if (!QRectF(0, 0, width() * sx, height() * sy).contains(QRectF(tileOrigin, QSizeF(Side, Side))))
            tile.fill(Qt::black);
        if (source.isEmpty())
            continue;
        // Every tile with the one geometry of the whole zoomed map (from
        // the zoomed map's origin), so that the tiles join as one drawing. It is drawn from a
        // picture over the copy's pixels (no copy) that starts at the
        // source: Qt's raster engine draws smoothly in fixed point only
        // while the inverse of the drawing's matrix moves by less than 10^4
        // pixels (QSpanData::setupMatrix), and ten times slower beyond.
        const QRect near = source.toAlignedRect() & whole.rect();
        const QImage from(whole.constScanLine(near.top()) + qsizetype(near.left()) * (whole.depth() / 8),
                          near.width(), near.height(), whole.bytesPerLine(), whole.format());
        const QRectF target((source.x() * double(perX) - tileOrigin.x() * f.clipWidth) / f.clipWidth,
                            (source.y() * double(perY) - tileOrigin.y() * f.clipHeight) / f.clipHeight,
                            source.width() * double(perX) / f.clipWidth,
                            source.height() * double(perY) / f.clipHeight);
        QPainter painter(&tile);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int top = 0; top < Side; top += BandRows) {
            painter.setClipRect(QRect(0, top, Side, BandRows));
            painter.drawImage(target, from, source.translated(-near.topLeft()));
        }
    }
}

void PictureClipper::prepareBeside(const Frame& f) const
{
    if (!hasPicture() || isEmpty(f) || picksStraight(f))
        return;
    const QRect zoomed(f.zoomedOrigin(), QSize(f.stretchX, f.stretchY));
    const QRect tiles = tilesOver(zoomed);
    const QRect beside = tiles.adjusted(-1, -1, 1, 1);
    const ZoomedTiles::Scale scale = scaleOf(f);
    // Only tiles that hold some of the bitmap: the black beyond it is made
    // when shown, at no cost worth drawing ahead.
    const QRect bitmapTiles = tilesOver(
        QRect(QPoint(0, 0), QPoint(int(std::ceil(width() * double(f.stretchX) / f.clipWidth)) - 1,
                                   int(std::ceil(height() * double(f.stretchY) / f.clipHeight)) - 1)));
    tiles_.keepForPicture(QSize(f.stretchX, f.stretchY));
    for (int row = beside.top(); row <= beside.bottom(); ++row) {
        for (int column = beside.left(); column <= beside.right(); ++column) {
            const QPoint index(column, row);
            if (tiles.contains(index) || !bitmapTiles.contains(index) || tiles_.find(scale, index))
                continue;
            makeTiles(f, {index});
            return;
        }
    }
}

std::optional<QPoint> PictureClipper::shiftBetween(const Frame& from, const Frame& to) const
{
    if (!hasPicture() || isEmpty(from) || scaleOf(from).clip != scaleOf(to).clip ||
        scaleOf(from).stretch != scaleOf(to).stretch)
        return std::nullopt;
    // Two parts of one zoomed map.
    const QPoint shift = to.zoomedOrigin() - from.zoomedOrigin();
    if (std::abs(shift.x()) >= to.stretchX || std::abs(shift.y()) >= to.stretchY)
        return std::nullopt;
    return shift;
}

} // namespace map
