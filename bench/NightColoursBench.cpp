// What night colours cost: the map picture's pixels turned over and dimmed
// where a repaint reaches, for the whole map picture of common screens (a
// scroll repaints all of it), and the window's palettes switched.

#include "navigator/night/NightColours.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

void NightMapRepaint(benchmark::State& state)
{
    const QSize picture(int(state.range(0)), int(state.range(1)));
    QImage view(picture, QImage::Format_RGB32);
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x)
            view.setPixel(x, y, qRgb((x * 7) & 255, (y * 3) & 255, (x + y) & 255));
    for (auto _ : state) {
        night::toNightMap(view, view.rect());
        benchmark::DoNotOptimize(view.constBits());
    }
    state.SetItemsProcessed(state.iterations() * qint64(view.width()) * view.height());
}
// The map picture of an 800 x 480, a 1920 x 1080 and (in the layouts' pixels
// at a scale of 2, then in device pixels) a 3840 x 2160 screen.
BENCHMARK(NightMapRepaint)
    ->Args({586, 395})
    ->Args({1690, 995})
    ->Args({3610, 2075})
    ->Unit(benchmark::kMillisecond);

void NightPaletteSwitch(benchmark::State& state)
{
    const QPalette day;
    for (auto _ : state)
        benchmark::DoNotOptimize(night::nightPalette(day));
}
BENCHMARK(NightPaletteSwitch)->Unit(benchmark::kMicrosecond);

} // namespace
