#include "navigator/night/NightColours.h"

#include <algorithm>
#include <array>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define NIGHT_MAP_AVX2
#endif

namespace night {

namespace {

constexpr int DarkBackgroundPercent = 50;
constexpr int LightTextPercent = 60;

int lightness(const QColor& c)
{
    return (std::max({c.red(), c.green(), c.blue()}) + std::min({c.red(), c.green(), c.blue()})) / 2;
}

// The channel values after dimming, one table for every pixel.
const std::array<uchar, 256>& dimmed()
{
    static const std::array<uchar, 256> table = [] {
        std::array<uchar, 256> t{};
        for (int v = 0; v < 256; ++v)
            t[size_t(v)] = uchar((v * NightMapLevel + 127) / 255);
        return t;
    }();
    return table;
}

QColor scaled(const QColor& day, int percent)
{
    return QColor(day.red() * percent / 100, day.green() * percent / 100, day.blue() * percent / 100,
                  day.alpha());
}

QColor turnedOver(const QColor& day)
{
    QColor c = QColor::fromRgba(nightMapColour(day.rgba()));
    c.setAlpha(day.alpha());
    return c;
}

// A text role and the background it stands on.
struct RolePair {
    QPalette::ColorRole text, background;
};
constexpr std::array RolePairs{
    RolePair{QPalette::WindowText, QPalette::Window},
    RolePair{QPalette::Text, QPalette::Base},
    RolePair{QPalette::ButtonText, QPalette::Button},
    RolePair{QPalette::PlaceholderText, QPalette::Base},
    RolePair{QPalette::ToolTipText, QPalette::ToolTipBase},
    RolePair{QPalette::HighlightedText, QPalette::Highlight},
    RolePair{QPalette::BrightText, QPalette::Dark},
};
// Backgrounds that stand alone: the shades of frames and borders.
constexpr std::array Shades{QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Shadow,
                            QPalette::AlternateBase};

#ifdef NIGHT_MAP_AVX2
// nightMapColour of a row's pixels, eight at once, in place; returns how
// many it turned (the rest of the row is fewer than eight). A moving map at
// night turns its whole view at every scroll, pixel by pixel the largest
// part of a fix's cost: 0.45 Gpixels a second one at a time. Channels are
// widened to 16 bits; the division by 255 of the dimming is
// (x + 1 + x / 256) / 256, exact for every x below 65535. Compiled for
// AVX2, not plain SSE2: code elsewhere in the process (a library's) leaves
// the upper halves of the vector registers in use, and every SSE
// instruction after it waits on them (five times as long in the running
// navigator), where AVX2 instructions do not.
__attribute__((target("avx2"))) inline __m256i dimmedChannels(__m256i channels, __m256i channelShifts)
{
    const __m256i turned = _mm256_add_epi16(channels, channelShifts);
    const __m256i scaled = _mm256_add_epi16(_mm256_mullo_epi16(turned, _mm256_set1_epi16(NightMapLevel)),
                                            _mm256_set1_epi16(127));
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(scaled, _mm256_set1_epi16(1)), _mm256_srli_epi16(scaled, 8)), 8);
}

__attribute__((target("avx2"))) int nightMapRow(QRgb* pixels, int count)
{
    constexpr int PixelsAVector = 8;
    const __m256i lowByte = _mm256_set1_epi32(0xff), lowHalf = _mm256_set1_epi32(0xffff);
    const __m256i alpha = _mm256_set1_epi32(int(0xff000000u));
    const __m256i zero = _mm256_setzero_si256();
    int x = 0;
    for (; x + PixelsAVector <= count; x += PixelsAVector) {
        auto* at = reinterpret_cast<__m256i*>(pixels + x);
        const __m256i day = _mm256_loadu_si256(at);
        // The lowest byte of each pixel: max and min of blue, green and red.
        const __m256i green = _mm256_srli_epi32(day, 8), red = _mm256_srli_epi32(day, 16);
        const __m256i most = _mm256_and_si256(_mm256_max_epu8(day, _mm256_max_epu8(green, red)), lowByte);
        const __m256i least = _mm256_and_si256(_mm256_min_epu8(day, _mm256_min_epu8(green, red)), lowByte);
        // 255 - max - min, in both 16-bit halves of its pixel's lane.
        const __m256i shift = _mm256_sub_epi32(_mm256_set1_epi32(255), _mm256_add_epi32(most, least));
        const __m256i shifts =
            _mm256_or_si256(_mm256_and_si256(shift, lowHalf), _mm256_slli_epi32(shift, 16));
        // Widened and packed within each 128-bit half alike, so the pixels
        // keep their places.
        const __m256i low =
            dimmedChannels(_mm256_unpacklo_epi8(day, zero), _mm256_unpacklo_epi32(shifts, shifts));
        const __m256i high =
            dimmedChannels(_mm256_unpackhi_epi8(day, zero), _mm256_unpackhi_epi32(shifts, shifts));
        _mm256_storeu_si256(at, _mm256_or_si256(_mm256_andnot_si256(alpha, _mm256_packus_epi16(low, high)),
                                                _mm256_and_si256(alpha, day)));
    }
    return x;
}

bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

} // namespace

QRgb nightMapColour(QRgb day)
{
    const int r = qRed(day), g = qGreen(day), b = qBlue(day);
    // Lightness (max + min) / 2 turned over: every channel moves by the same
    // amount, which keeps hue and saturation.
    const int shift = 255 - std::max({r, g, b}) - std::min({r, g, b});
    const auto& dim = dimmed();
    return qRgba(dim[size_t(r + shift)], dim[size_t(g + shift)], dim[size_t(b + shift)], qAlpha(day));
}

namespace {

// nightMapColour on count pixels in place.
void turnRow(QRgb* pixels, int count)
{
    int x = 0;
#ifdef NIGHT_MAP_AVX2
    if (hasAvx2())
        x = nightMapRow(pixels, count);
#endif
    for (; x < count; ++x)
        pixels[x] = nightMapColour(pixels[x]);
}

} // namespace

void toNightMap(QImage& picture, const QRect& area)
{
    const QRect inside = area & picture.rect();
    if (inside.isEmpty() || picture.depth() != 32)
        return;
    // Detached once, not at every row.
    uchar* const bits = picture.bits();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        turnRow(reinterpret_cast<QRgb*>(bits + qsizetype(y) * picture.bytesPerLine()) + inside.left(),
                inside.width());
}

QImage nightMapPicture(const QImage& day)
{
    QImage night =
        day.format() == QImage::Format_RGB32 ? day.copy() : day.convertToFormat(QImage::Format_RGB32);
    toNightMap(night, night.rect());
    return night;
}

QImage dimmedPicture(const QImage& day)
{
    QImage night = day.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < night.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(night.scanLine(y));
        for (int x = 0; x < night.width(); ++x)
            row[x] = scaled(QColor::fromRgba(row[x]), LightTextPercent).rgba();
    }
    return night;
}

QColor nightBackground(const QColor& day)
{
    return lightness(day) > 127 ? turnedOver(day) : scaled(day, DarkBackgroundPercent);
}

QColor nightText(const QColor& day, const QColor& dayBackground)
{
    return lightness(day) > lightness(dayBackground) ? scaled(day, LightTextPercent) : turnedOver(day);
}

QPalette nightPalette(const QPalette& day)
{
    QPalette p = day;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto& [text, background] : RolePairs)
            p.setColor(group, text, nightText(day.color(group, text), day.color(group, background)));
        for (const auto& [text, background] : RolePairs)
            p.setColor(group, background, nightBackground(day.color(group, background)));
        for (const auto shade : Shades)
            p.setColor(group, shade, nightBackground(day.color(group, shade)));
    }
    return p;
}

} // namespace night
