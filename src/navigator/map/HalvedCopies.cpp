#include "navigator/map/HalvedCopies.h"

#include "platform/memory/LargePages.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    int x = 0;
#if defined(__SSE2__)
    // Four at a time, the same sums in 16-bit lanes: the pixels of both
    // rows widened and added, then each pair of neighbours.
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(2);
    const auto means = [&](const std::uint32_t* t, const std::uint32_t* b) {
        const __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
        const __m128i down = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
        const __m128i first = _mm_add_epi16(_mm_unpacklo_epi8(up, zero), _mm_unpacklo_epi8(down, zero));
        const __m128i second = _mm_add_epi16(_mm_unpackhi_epi8(up, zero), _mm_unpackhi_epi8(down, zero));
        const __m128i sums =
            _mm_add_epi16(_mm_unpacklo_epi64(first, second), _mm_unpackhi_epi64(first, second));
        return _mm_srli_epi16(_mm_add_epi16(sums, half), 2);
    };
    for (; x + 4 <= pairs; x += 4) {
        const __m128i four =
            _mm_packus_epi16(means(top + 2 * x, bottom + 2 * x), means(top + 2 * x + 4, bottom + 2 * x + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), four);
    }
#endif
    for (; x < pairs; ++x)
        out[x] = mean(top[2 * x], top[2 * x + 1], bottom[2 * x], bottom[2 * x + 1]);
    if (width % 2 != 0)
        out[pairs] = mean(top[width - 1], top[width - 1], bottom[width - 1], bottom[width - 1]);
}

void halveRows24(const uchar* top, const uchar* bottom, int width, std::uint32_t* out)
{
    const int pairs = width / 2;
    int x = 0;
#if defined(__SSE2__)
    // Two at a time while 16 bytes from the pair's start lie in the rows:
    // the bytes of both rows widened to 16-bit lanes and added, then each
    // pixel's three lanes to its neighbour's, three lanes (6 bytes) on.
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(2);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    const auto widened = [&zero](__m128i a, __m128i b) {
        return _mm_add_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
    };
    for (; x + 2 <= pairs && 6 * x + 16 <= 3 * width; x += 2) {
        const __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 6 * x));
        const __m128i down = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + 6 * x));
        const __m128i first = widened(up, down);
        const __m128i second = widened(_mm_srli_si128(up, 6), _mm_srli_si128(down, 6));
        const __m128i sums = _mm_unpacklo_epi64(_mm_add_epi16(first, _mm_srli_si128(first, 6)),
                                                _mm_add_epi16(second, _mm_srli_si128(second, 6)));
        const __m128i means = _mm_srli_epi16(_mm_add_epi16(sums, half), 2);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x),
                         _mm_or_si128(_mm_packus_epi16(means, means), opaque));
    }
#endif
    const auto channelMean = [&](int left, int right, int channel) {
        return (top[left + channel] + top[right + channel] + bottom[left + channel] +
                bottom[right + channel] + 2) >>
               2;
    };
    const auto pixelMean = [&](int left, int right) {
        return std::uint32_t(
            qRgb(channelMean(left, right, 2), channelMean(left, right, 1), channelMean(left, right, 0)));
    };
    for (; x < pairs; ++x)
        out[x] = pixelMean(6 * x, 6 * x + 3);
    if (width % 2 != 0)
        out[pairs] = pixelMean(3 * (width - 1), 3 * (width - 1));
}

void quarterRows24(const uchar* const rows[4], int width, std::uint32_t* out)
{
    const int halfWidth = (width + 1) / 2;
    const int quarterWidth = (halfWidth + 1) / 2;
    int x = 0;
#if defined(__SSE2__)
    // One pixel a step while 16 bytes from its four bitmap pixels lie in
    // the rows: the first copy's two pixels of each row pair in 16-bit
    // lanes as halveRows24 makes them (rounded), then their sum.
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(2);
    const auto halfMeans = [&](const uchar* top, const uchar* bottom) {
        const __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top));
        const __m128i down = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom));
        const __m128i first = _mm_add_epi16(_mm_unpacklo_epi8(up, zero), _mm_unpacklo_epi8(down, zero));
        const __m128i second = _mm_add_epi16(_mm_unpacklo_epi8(_mm_srli_si128(up, 6), zero),
                                             _mm_unpacklo_epi8(_mm_srli_si128(down, 6), zero));
        const __m128i sums = _mm_unpacklo_epi64(_mm_add_epi16(first, _mm_srli_si128(first, 6)),
                                                _mm_add_epi16(second, _mm_srli_si128(second, 6)));
        return _mm_srli_epi16(_mm_add_epi16(sums, half), 2);
    };
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    for (; 4 * x + 4 <= width && 12 * x + 16 <= 3 * width; ++x) {
        const int at = 12 * x;
        const __m128i pairs =
            _mm_add_epi16(halfMeans(rows[0] + at, rows[1] + at), halfMeans(rows[2] + at, rows[3] + at));
        const __m128i four = _mm_add_epi16(pairs, _mm_srli_si128(pairs, 8));
        const __m128i mean = _mm_srli_epi16(_mm_add_epi16(four, half), 2);
        out[x] = std::uint32_t(_mm_cvtsi128_si32(_mm_or_si128(_mm_packus_epi16(mean, mean), opaque)));
    }
#endif
    // A pixel of the first copy of a row pair: columns 2c and the one
    // beside it, the last of an odd width its own neighbour.
    const auto halfChannel = [width](const uchar* top, const uchar* bottom, int c, int channel) {
        const int left = 3 * (2 * c) + channel;
        const int right = 3 * std::min(2 * c + 1, width - 1) + channel;
        return (top[left] + top[right] + bottom[left] + bottom[right] + 2) >> 2;
    };
    const auto quarterChannel = [&](int x, int channel) {
        const int c0 = 2 * x, c1 = std::min(2 * x + 1, halfWidth - 1);
        return (halfChannel(rows[0], rows[1], c0, channel) + halfChannel(rows[0], rows[1], c1, channel) +
                halfChannel(rows[2], rows[3], c0, channel) + halfChannel(rows[2], rows[3], c1, channel) +
                2) >>
               2;
    };
    for (; x < quarterWidth; ++x)
        out[x] = std::uint32_t(qRgb(quarterChannel(x, 2), quarterChannel(x, 1), quarterChannel(x, 0)));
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
