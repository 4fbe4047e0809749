#include "navigator/night/NightColours.h"

#include <algorithm>
#include <array>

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
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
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
