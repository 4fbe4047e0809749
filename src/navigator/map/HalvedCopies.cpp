#include "navigator/map/HalvedCopies.h"

#include "platform/LargePages.h"

#include <algorithm>
#include <cstdint>

namespace map {

namespace {

// Red and blue, then alpha and green, of a pixel in two 16-bit lanes each:
// four of them add up without running into the next lane.
constexpr std::uint32_t Lanes = 0x00ff00ffu;
constexpr std::uint32_t Half = 0x00020002u; // rounds the quarter of a lane's sum

inline std::uint32_t mean(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    const std::uint32_t rb = (a & Lanes) + (b & Lanes) + (c & Lanes) + (d & Lanes) + Half;
    const std::uint32_t ag =
        ((a >> 8) & Lanes) + ((b >> 8) & Lanes) + ((c >> 8) & Lanes) + ((d >> 8) & Lanes) + Half;
    return ((rb >> 2) & Lanes) | (((ag >> 2) & Lanes) << 8);
}

} // namespace

QImage halved(const QImage& picture)
{
    if (picture.isNull() || picture.format() != QImage::Format_RGB32)
        return {};
    const int width = picture.width();
    const int height = picture.height();
    QImage out((width + 1) / 2, (height + 1) / 2, QImage::Format_RGB32);
    if (out.isNull())
        return {};
    platform::adviseLargePages(out.bits(), std::size_t(out.sizeInBytes()));
    for (int y = 0; y < out.height(); ++y)
        halveRows(
            reinterpret_cast<const std::uint32_t*>(picture.constScanLine(2 * y)),
            reinterpret_cast<const std::uint32_t*>(picture.constScanLine(std::min(2 * y + 1, height - 1))),
            width, reinterpret_cast<std::uint32_t*>(out.scanLine(y)));
    return out;
}

void halveRows(const std::uint32_t* top, const std::uint32_t* bottom, int width, std::uint32_t* out)
{
    const int pairs = width / 2;
    for (int x = 0; x < pairs; ++x)
        out[x] = mean(top[2 * x], top[2 * x + 1], bottom[2 * x], bottom[2 * x + 1]);
    if (width % 2 != 0)
        out[pairs] = mean(top[width - 1], top[width - 1], bottom[width - 1], bottom[width - 1]);
}

std::vector<QImage> halvedCopies(const QImage& picture)
{
    std::vector<QImage> copies;
    if (picture.format() != QImage::Format_RGB32)
        return copies;
    QImage last = picture; // shares the pixels, as every copy of a QImage does
    while (last.width() >= 2 && last.height() >= 2) {
        last = halved(last);
        if (last.isNull())
            break; // no memory for it: the copies so far still serve
        copies.push_back(last);
    }
    return copies;
}

} // namespace map
