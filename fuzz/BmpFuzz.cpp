// Bitmaps: the header the map database reads for a bitmap's size, and the
// decoder LAAD and the map search load pictures with. The decoder gets a
// picture limit far below the program's, so that a header claiming a huge
// picture is refused rather than allocated while fuzzing.
#include "FuzzTargets.h"

#include "navigator/map/BmpDecoder.h"
#include "navigator/map/BmpHeader.h"

#include <algorithm>
#include <vector>

namespace fuzz {

namespace {

// 4096 x 4096 pixels, 64 MB: every real test bitmap fits, and libFuzzer's
// memory limit is never reached.
constexpr qint64 FuzzPictureLimit = 4096 * 4096;

} // namespace

int bmpHeader(const std::uint8_t* data, std::size_t size)
{
    const QByteArray start(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<QSize> found = map::bitmapSize(start))
        require(found->width() > 0 && found->height() > 0, "a bitmap size that is not positive");
    return 0;
}

int bmpDecode(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const map::DecodedBitmap decoded = map::decodeBmp(bytes, FuzzPictureLimit);
    require(decoded.picture.isNull() == decoded.fault.has_value(), "a picture and a fault, or neither");
    if (!decoded.fault) {
        const QImage& p = decoded.picture;
        require(p.format() == QImage::Format_RGB32, "a picture not in the view's format");
        require(qint64(p.width()) * p.height() <= FuzzPictureLimit && p.width() <= map::MaxBitmapSide &&
                    p.height() <= map::MaxBitmapSide,
                "a picture above the limit it was given");
    }
    // A file read by rows gives the decoded picture's pixels, from any
    // column on: the first, middle and last rows from their middle column.
    const std::optional<map::BmpRows> rows = map::bmpRows(bytes);
    if (rows && !decoded.fault) {
        const auto* file = reinterpret_cast<const uchar*>(bytes.data());
        const int x0 = rows->width() / 2;
        std::vector<QRgb> span(std::size_t(rows->width() - x0));
        for (const int y : {0, rows->height() / 2, rows->height() - 1}) {
            rows->decode(file + rows->rowAt(y) + rows->spanStart(x0), x0, rows->width(), span.data());
            const auto* line = reinterpret_cast<const QRgb*>(decoded.picture.constScanLine(y));
            require(std::equal(span.begin(), span.end(), line + x0), "a row span unlike the decoded row");
        }
    }
    require(!rows || decoded.fault || decoded.picture.size() == QSize(rows->width(), rows->height()),
            "rows of another size than the picture");
    return 0;
}

} // namespace fuzz
