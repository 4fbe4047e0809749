// The night colours: the map turned over and dimmed with its hues kept,
// window palettes that still read, and the day's pictures untouched.

#include "navigator/night/NightColours.h"

#include "QtPrinters.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

int lightness(const QColor& c)
{
    return (std::max({c.red(), c.green(), c.blue()}) + std::min({c.red(), c.green(), c.blue()})) / 2;
}

} // namespace

TEST(NightMapColour, TurnsLightnessOverDimsAndKeepsTheHue)
{
    struct Row {
        QRgb day, night;
        const char* why;
    };
    const Row rows[] = {
        {qRgb(255, 255, 255), qRgb(0, 0, 0), "white paper goes black"},
        {qRgb(0, 0, 0), qRgb(150, 150, 150), "black lettering a soft grey, no brighter than the level"},
        {qRgb(0, 0, 255), qRgb(0, 0, 150), "a pure colour keeps its lightness, dimmed"},
        {qRgb(170, 200, 240), qRgb(9, 26, 50), "light blue water goes dark blue"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(QColor(night::nightMapColour(row.day)), QColor(row.night)) << row.why;
    for (int v = 0; v < 256; v += 15) {
        const QColor day = QColor::fromHsv(200, 120, v);
        const QColor night = QColor(night::nightMapColour(day.rgb()));
        EXPECT_LE(std::max({night.red(), night.green(), night.blue()}), night::NightMapLevel);
        // Where enough colour is left for the hue to be told apart from rounding.
        if (std::max({night.red(), night.green(), night.blue()}) -
                std::min({night.red(), night.green(), night.blue()}) >=
            30) {
            EXPECT_NEAR(night.hsvHue(), 200, 3) << v;
        }
    }
}

TEST(NightMapPicture, LeavesTheDayPictureAsItWas)
{
    QImage day(4, 2, QImage::Format_RGB32);
    day.fill(qRgb(240, 230, 200));
    const QImage before = day.copy();
    const QImage night = night::nightMapPicture(day);
    EXPECT_EQ(day, before);
    EXPECT_EQ(QColor(night.pixel(3, 1)), QColor(night::nightMapColour(day.pixel(3, 1))));
    QImage part = day.copy();
    night::toNightMap(part, QRect(1, 0, 2, 1));
    EXPECT_EQ(part.pixel(0, 0), day.pixel(0, 0)) << "outside the area";
    EXPECT_EQ(part.pixel(1, 0), night.pixel(1, 0));
    EXPECT_EQ(part.pixel(1, 1), day.pixel(1, 1));
}

TEST(NightMapPicture, EveryColourAndAlphaTurnsAsItsOwnPixelDoes)
{
    // A whole picture is turned several pixels at a time: each of the 2^24
    // colours, under an alpha that changes along the row, must come out as
    // the one-pixel rule gives it, whatever its place in the row.
    QImage row(4096, 1, QImage::Format_ARGB32);
    auto* pixels = reinterpret_cast<QRgb*>(row.scanLine(0));
    int wrong = 0;
    for (int high = 0; high < 4096 && wrong < 5; ++high) {
        for (int low = 0; low < 4096; ++low)
            pixels[low] = (QRgb(low * 7 + high) << 24) | (QRgb(high) << 12) | QRgb(low);
        const QImage day = row.copy();
        night::toNightMap(row, row.rect());
        const auto* dayPixels = reinterpret_cast<const QRgb*>(day.constScanLine(0));
        for (int x = 0; x < 4096; ++x)
            if (pixels[x] != night::nightMapColour(dayPixels[x]) && ++wrong < 5)
                ADD_FAILURE() << std::hex << dayPixels[x] << " became " << pixels[x];
    }
    EXPECT_EQ(wrong, 0);

    // An area that starts and ends between whole groups of pixels.
    QImage day(11, 3, QImage::Format_RGB32);
    for (int y = 0; y < day.height(); ++y)
        for (int x = 0; x < day.width(); ++x)
            day.setPixel(x, y, qRgb(x * 23, y * 80, 255 - x * 20));
    QImage part = day.copy();
    const QRect area(1, 1, 9, 1);
    night::toNightMap(part, area);
    for (int y = 0; y < day.height(); ++y)
        for (int x = 0; x < day.width(); ++x)
            EXPECT_EQ(part.pixel(x, y),
                      area.contains(x, y) ? night::nightMapColour(day.pixel(x, y)) : day.pixel(x, y))
                << x << "," << y;
}

TEST(NightPalette, DarkerAndStillReadable)
{
    QPalette day;
    const QColor pairs[][2] = {
        {QColor(0, 0, 0), QColor(192, 192, 192)},  // black on the grey corner boxes
        {QColor(0, 255, 0), QColor(0, 0, 0)},      // green read-outs on black
        {QColor(255, 255, 255), QColor(0, 96, 0)}, // the status line
        {QColor(0, 0, 0), QColor(239, 239, 239)},  // a button
    };
    for (const auto& [text, background] : pairs) {
        day.setColor(QPalette::WindowText, text);
        day.setColor(QPalette::Window, background);
        const QPalette night = night::nightPalette(day);
        const QColor nightText = night.color(QPalette::WindowText);
        const QColor nightBackground = night.color(QPalette::Window);
        EXPECT_LE(lightness(nightBackground), std::min(lightness(background), 96)) << "darker";
        EXPECT_GE(std::abs(lightness(nightText) - lightness(nightBackground)), 60) << "readable";
        EXPECT_LE(lightness(nightText), 160) << "no dazzling text";
    }
}
