#include "navigator/night/NightColours.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__) || defined(_M_X64)
#include <immintrin.h>
#define NIGHT_MAP_SSE2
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

#ifdef NIGHT_MAP_SSE2
// nightMapColour of four pixels at once, in place: a moving map at night
// turns its whole view at every scroll, pixel by pixel the largest part of
// a fix's cost. Channels are widened to 16 bits; the division by 255 of the
// dimming is (x + 1 + x / 256) / 256, exact for every x below 65535.
constexpr int PixelsAVector = 4;

void nightMapColours(QRgb* pixels)
{
    const __m128i day = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    // The lowest byte of each pixel: max and min of blue, green and red.
    const __m128i green = _mm_srli_epi32(day, 8), red = _mm_srli_epi32(day, 16);
    const __m128i lowByte = _mm_set1_epi32(0xff);
    const __m128i most = _mm_and_si128(_mm_max_epu8(day, _mm_max_epu8(green, red)), lowByte);
    const __m128i least = _mm_and_si128(_mm_min_epu8(day, _mm_min_epu8(green, red)), lowByte);
    // 255 - max - min, in both 16-bit halves of its pixel's lane.
    const __m128i shift = _mm_sub_epi32(_mm_set1_epi32(255), _mm_add_epi32(most, least));
    const __m128i shifts =
        _mm_or_si128(_mm_and_si128(shift, _mm_set1_epi32(0xffff)), _mm_slli_epi32(shift, 16));
    const __m128i zero = _mm_setzero_si128();
    const auto dimmedChannels = [&](__m128i channels, __m128i channelShifts) {
        const __m128i turned = _mm_add_epi16(channels, channelShifts);
        const __m128i scaled =
            _mm_add_epi16(_mm_mullo_epi16(turned, _mm_set1_epi16(NightMapLevel)), _mm_set1_epi16(127));
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(scaled, _mm_set1_epi16(1)), _mm_srli_epi16(scaled, 8)), 8);
    };
    const __m128i low = dimmedChannels(_mm_unpacklo_epi8(day, zero), _mm_unpacklo_epi32(shifts, shifts));
    const __m128i high = dimmedChannels(_mm_unpackhi_epi8(day, zero), _mm_unpackhi_epi32(shifts, shifts));
    const __m128i alpha = _mm_set1_epi32(int(0xff000000u));
    const __m128i night =
        _mm_or_si128(_mm_andnot_si128(alpha, _mm_packus_epi16(low, high)), _mm_and_si128(alpha, day));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), night);
}

// Code elsewhere in the process (a library's) may leave the upper halves of
// the AVX registers in use; every SSE instruction after it then waits on
// them, and the loop above took five times as long (4.5 against 0.9 ns a
// pixel, measured in the running navigator). Clearing them costs a cycle.
#if defined(__GNUC__) && !defined(__AVX__)
__attribute__((target("avx"))) void clearUpperHalves()
{
    _mm256_zeroupper();
}

void beforeSseLoop()
{
    if (__builtin_cpu_supports("avx"))
        clearUpperHalves();
}
#else
void beforeSseLoop() {}
#endif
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

void toNightMap(QImage& picture, const QRect& area)
{
    const QRect inside = area & picture.rect();
    if (inside.isEmpty() || picture.depth() != 32)
        return;
    // Detached once, not at every row.
    uchar* const bits = picture.bits();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + qsizetype(y) * picture.bytesPerLine());
        int x = inside.left();
#ifdef NIGHT_MAP_SSE2
        // At every row: an interrupt on the way may hand the halves back in use.
        beforeSseLoop();
        for (; x + PixelsAVector - 1 <= inside.right(); x += PixelsAVector)
            nightMapColours(row + x);
#endif
        for (; x <= inside.right(); ++x)
            row[x] = nightMapColour(row[x]);
    }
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
