#include "navigator/map/NearestStretch.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace map {

void NearestStretch::Side::pick(int count, double targetStart, double targetLength, int sourceLength,
                                int sourceStart, int sourceCount)
{
    // The strip is as long as the picture's side, so that the painter's
    // checks against the picture's edge fall as they do for the picture.
    const bool horizontal = along == Qt::Horizontal;
    const auto sized = [horizontal](int length) { return horizontal ? QSize(length, 1) : QSize(1, length); };
    const auto pixel = [horizontal](QImage& image, int n) {
        return horizontal ? reinterpret_cast<QRgb*>(image.scanLine(0)) + n
                          : reinterpret_cast<QRgb*>(image.scanLine(n));
    };
    if (numbers.size() != sized(sourceLength)) {
        numbers = QImage(sized(sourceLength), QImage::Format_RGB32);
        for (int n = 0; n < sourceLength; ++n)
            *pixel(numbers, n) = 0xff000000u | QRgb(n + 1);
    }
    if (drawn.size() != sized(count))
        drawn = QImage(sized(count), QImage::Format_RGB32);
    drawn.fill(0xff000000u);
    {
        QPainter painter(&drawn);
        if (horizontal)
            painter.drawImage(QRectF(targetStart, 0, targetLength, 1), numbers,
                              QRectF(sourceStart, 0, sourceCount, 1));
        else
            painter.drawImage(QRectF(0, targetStart, 1, targetLength), numbers,
                              QRectF(0, sourceStart, 1, sourceCount));
    }
    picked.resize(std::size_t(count));
    for (int n = 0; n < count; ++n)
        picked[std::size_t(n)] = int(*pixel(drawn, n) & 0xffffffu) - 1;
}

void NearestStretch::plan(QSize out, const QRectF& target, const QImage& from, const QRect& source)
{
    const Planned wanted{out, target, from.size(), source};
    if (wanted == planned_)
        return;
    planned_ = wanted;
    columns_.pick(out.width(), target.x(), target.width(), from.width(), source.x(), source.width());
    rows_.pick(out.height(), target.y(), target.height(), from.height(), source.y(), source.height());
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
    const std::vector<int>& columns = columns_.picked;
    const QRect planned(0, 0, int(columns.size()), int(rows_.picked.size()));
    const QRect area = part & planned & into.rect().translated(-origin);
    const auto drawnColumn = [](int column) { return column >= 0; };
    const auto first =
        std::find_if(columns.begin() + area.left(), columns.begin() + area.right() + 1, drawnColumn);
    if (area.isEmpty() || first == columns.begin() + area.right() + 1)
        return;
    const int left = int(first - columns.begin());
    const int right =
        int(std::find_if(columns.rbegin() + (planned.right() - area.right()), columns.rend(), drawnColumn)
                .base() -
            columns.begin());
    // Reading rows straight from the bits: into may be a picture that is
    // being painted on, which a detaching scanLine would copy.
    uchar* const bits = const_cast<uchar*>(into.constBits());
    const qsizetype bytesPerLine = into.bytesPerLine();
    // Each bitmap row is stretched once into a row kept in the cache, and
    // every picture row that shows it is written from there past the cache
    // (streaming stores): the view is larger than the cache holds between
    // two fixes, and a store that first reads the line it writes costs
    // twice the memory traffic.
    const int width = right - left;
    row_.resize(std::size_t(width));
    int lastRow = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int row = rows_.picked[std::size_t(y)];
        if (row < 0)
            continue;
        if (row != lastRow) {
            const QRgb* src = reinterpret_cast<const QRgb*>(from.constScanLine(row));
            const int* column = columns.data() + left;
            for (int x = 0; x < width; ++x)
                row_[std::size_t(x)] = src[column[x]];
            lastRow = row;
        }
        streamRow(reinterpret_cast<QRgb*>(bits + (origin.y() + y) * bytesPerLine) + origin.x() + left,
                  row_.data(), width);
    }
    finishStreaming();
}

} // namespace map
