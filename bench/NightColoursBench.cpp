// What night colours cost: the map picture's pixels turned over and dimmed
// where a repaint reaches, for the whole map picture of common screens (a
// scroll repaints all of it), and the window's palettes switched.

#include "navigator/night/NightColours.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

QImage viewOf(const benchmark::State& state)
{
    QImage view(QSize(int(state.range(0)), int(state.range(1))), QImage::Format_RGB32);
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x)
            view.setPixel(x, y, qRgb((x * 7) & 255, (y * 3) & 255, (x + y) & 255));
    return view;
}

void NightMapRepaint(benchmark::State& state)
{
    QImage view = viewOf(state);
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

#if defined(__GNUC__) && defined(__x86_64__)
// As in the running program, where some library's code leaves the upper
// halves of the AVX registers in use before the picture is turned: the
// loop must not pay for them (an SSE2 one took five times as long).
// Not compiled for AVX: the compiler would clear the halves on the way out.
void leaveUpperHalvesInUse()
{
    asm volatile("vpcmpeqd %%ymm1, %%ymm1, %%ymm1" ::: "xmm1");
}

void NightMapRepaintAfterWideVectors(benchmark::State& state)
{
    if (!__builtin_cpu_supports("avx")) {
        state.SkipWithError("no AVX on this processor");
        return;
    }
    QImage view = viewOf(state);
    for (auto _ : state) {
        leaveUpperHalvesInUse();
        night::toNightMap(view, view.rect());
        benchmark::DoNotOptimize(view.constBits());
    }
    state.SetItemsProcessed(state.iterations() * qint64(view.width()) * view.height());
}
BENCHMARK(NightMapRepaintAfterWideVectors)->Args({1690, 995})->Unit(benchmark::kMillisecond);
#endif

void NightPaletteSwitch(benchmark::State& state)
{
    const QPalette day;
    for (auto _ : state)
        benchmark::DoNotOptimize(night::nightPalette(day));
}
BENCHMARK(NightPaletteSwitch)->Unit(benchmark::kMicrosecond);

} // namespace
