#include "navigator/map/NearestStretch.h"

#include "navigator/map/ZoomGeometry.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace map {

namespace {

// Per pixel of a picture side of count pixels from zoomed pixel start, the
// bitmap pixel (of length) under its centre at the scale stretch / clip,
// or -1 beyond the bitmap. In whole numbers: the centre of zoomed pixel z
// lies over bitmap pixel floor((2z + 1) clip / (2 stretch)).
void pick(std::vector<int>& picked, int count, int start, int clip, int stretch, int length)
{
    picked.resize(std::size_t(std::max(0, count)));
    const qint64 denominator = 2 * qint64(stretch);
    for (int n = 0; n < count; ++n) {
        const qint64 numerator = (2 * (qint64(start) + n) + 1) * clip;
        const qint64 under =
            numerator >= 0 ? numerator / denominator : -((-numerator + denominator - 1) / denominator);
        picked[std::size_t(n)] = under >= 0 && under < length ? int(under) : -1;
    }
}

// The first and last pixel picked, as a range of bitmap pixels (first >
// last when none is).
std::pair<int, int> pickedRange(const std::vector<int>& picked)
{
    const auto first = std::find_if(picked.begin(), picked.end(), [](int p) { return p >= 0; });
    const auto last = std::find_if(picked.rbegin(), picked.rend(), [](int p) { return p >= 0; });
    if (first == picked.end())
        return {0, -1};
    return {*first, *last};
}

} // namespace

void NearestStretch::plan(QSize out, QPoint start, QSize clip, QSize stretch, QSize bitmap)
{
    const Planned wanted{out, start, clip, stretch, bitmap};
    if (wanted == planned_ && !columns_.empty())
        return;
    planned_ = wanted;
    pick(columns_, out.width(), start.x(), clip.width(), stretch.width(), bitmap.width());
    pick(rows_, out.height(), start.y(), clip.height(), stretch.height(), bitmap.height());
    const auto [left, right] = pickedRange(columns_);
    const auto [top, bottom] = pickedRange(rows_);
    shown_ = left <= right && top <= bottom ? QRect(QPoint(left, top), QPoint(right, bottom)) : QRect();
}

namespace {

void streamRow(QRgb* to, const QRgb* from, int count)
{
#if defined(__SSE2__)
    int x = 0;
    for (; x < count && (reinterpret_cast<std::uintptr_t>(to + x) & 15); ++x)
        to[x] = from[x];
    for (; x + 4 <= count; x += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + x),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)));
    for (; x < count; ++x)
        to[x] = from[x];
#else
    std::memcpy(to, from, std::size_t(count) * sizeof(QRgb));
#endif
}

void finishStreaming()
{
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

} // namespace

void NearestStretch::drawPart(QImage& into, QPoint origin, const QRect& part, const QImage& from) const
{
    const QRect planned(0, 0, int(columns_.size()), int(rows_.size()));
    const QRect area = part & planned & into.rect().translated(-origin);
    if (area.isEmpty())
        return;
    constexpr QRgb Black = 0xff000000u;
    // Reading rows straight from the bits: into may be a picture that is
    // being painted on, which a detaching scanLine would copy.
    uchar* const bits = const_cast<uchar*>(into.constBits());
    const qsizetype bytesPerLine = into.bytesPerLine();
    // Each bitmap row is stretched once into a row kept in the cache, and
    // every picture row that shows it is written from there past the cache
    // (streaming stores): the pictures of a view's worth are more than the
    // cache holds, and a store that first reads the line it writes costs
    // twice the memory traffic.
    const int width = area.width();
    row_.resize(std::size_t(width));
    const int* const column = columns_.data() + area.left();
    int lastRow = -2; // none yet; -1 is a row beyond the bitmap
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int row = rows_[std::size_t(y)];
        if (row != lastRow) {
            if (row < 0) {
                std::fill(row_.begin(), row_.end(), Black);
            } else {
                const QRgb* src = reinterpret_cast<const QRgb*>(from.constScanLine(row));
                for (int x = 0; x < width; ++x)
                    row_[std::size_t(x)] = column[x] >= 0 ? src[column[x]] : Black;
            }
            lastRow = row;
        }
        streamRow(reinterpret_cast<QRgb*>(bits + (origin.y() + y) * bytesPerLine) + origin.x() + area.left(),
                  row_.data(), width);
    }
    finishStreaming();
}

} // namespace map
