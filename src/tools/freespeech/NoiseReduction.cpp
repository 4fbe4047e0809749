#include "tools/freespeech/NoiseReduction.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace freespeech {

namespace {

using Spectrum = std::vector<std::complex<double>>;

constexpr int Hop = NoiseFrameSamples / 2;
constexpr int Bins = NoiseFrameSamples / 2 + 1;
// The share of the frames, the quietest, that the noise is measured in.
constexpr double QuietShare = 0.15;
// Fewer whole frames than this give no estimate worth the name.
constexpr int FewestFrames = 4;
// How much of a frame's speech-to-noise ratio comes from the frame before.
constexpr double FollowPrevious = 0.98;
// The lowest gain (-26 dB): what noise remains lies near the floor added
// before decoding (0.1 and 0.2 left more of it and scored a point or two
// lower in noise; 0 and 0.02 no better than this).
constexpr double LowestGain = 0.05;
// The noise spectrum is smoothed over this many bins on either side.
constexpr int SmoothBins = 2;

// In-place radix-2 transform of a power-of-two length; the inverse is not
// scaled.
void transform(Spectrum& x, bool inverse)
{
    const std::size_t n = x.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(x[i], x[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = (inverse ? 2 : -2) * std::numbers::pi / double(length);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t start = 0; start < n; start += length) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const auto a = x[start + k], b = x[start + k + length / 2] * w;
                x[start + k] = a + b;
                x[start + k + length / 2] = a - b;
                w *= step;
            }
        }
    }
}

// The square root of a periodic Hann window: applied before the transform
// and again after the inverse, its halves overlapping add up to one.
std::vector<double> window()
{
    std::vector<double> w(NoiseFrameSamples);
    for (int i = 0; i < NoiseFrameSamples; ++i)
        w[std::size_t(i)] = std::sqrt(0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / NoiseFrameSamples));
    return w;
}

} // namespace

Samples reduceNoise(const Samples& sound)
{
    const auto count = long(sound.size());
    // Frames start a hop before the sound so that every sample lies in two.
    const long frames = (count + Hop - 1) / Hop + 1;
    const std::vector<double> w = window();
    std::vector<Spectrum> spectra(static_cast<std::size_t>(frames), Spectrum(NoiseFrameSamples));
    std::vector<std::pair<double, long>> wholeFrames; // energy, frame
    for (long f = 0; f < frames; ++f) {
        const long first = f * Hop - Hop;
        Spectrum& x = spectra[std::size_t(f)];
        double energy = 0;
        for (int i = 0; i < NoiseFrameSamples; ++i) {
            const long at = first + i;
            const double v = at >= 0 && at < count ? sound[std::size_t(at)] : 0.0;
            x[std::size_t(i)] = v * w[std::size_t(i)];
            energy += v * v;
        }
        if (first >= 0 && first + NoiseFrameSamples <= count)
            wholeFrames.emplace_back(energy, f);
        transform(x, false);
    }
    if (int(wholeFrames.size()) < FewestFrames)
        return sound;

    std::sort(wholeFrames.begin(), wholeFrames.end());
    const auto quiet = std::max<std::size_t>(1, std::size_t(QuietShare * double(wholeFrames.size())));
    std::vector<double> noise(Bins);
    for (std::size_t q = 0; q < quiet; ++q)
        for (int k = 0; k < Bins; ++k)
            noise[std::size_t(k)] += std::norm(spectra[std::size_t(wholeFrames[q].second)][std::size_t(k)]);
    std::vector<double> smooth(Bins);
    for (int k = 0; k < Bins; ++k) {
        double sum = 0;
        int n = 0;
        for (int j = std::max(0, k - SmoothBins); j <= std::min(Bins - 1, k + SmoothBins); ++j, ++n)
            sum += noise[std::size_t(j)];
        smooth[std::size_t(k)] = sum / n / double(quiet);
    }

    std::vector<double> out(std::size_t(count) + 2 * NoiseFrameSamples);
    std::vector<double> previousClean(Bins); // the last frame's cleaned power
    for (long f = 0; f < frames; ++f) {
        Spectrum& x = spectra[std::size_t(f)];
        for (int k = 0; k < Bins; ++k) {
            const double n = smooth[std::size_t(k)];
            const double power = std::norm(x[std::size_t(k)]);
            double gain = 1;
            if (n > 0) {
                const double ratio = FollowPrevious * previousClean[std::size_t(k)] / n +
                                     (1 - FollowPrevious) * std::max(power / n - 1, 0.0);
                gain = std::max(LowestGain, ratio / (1 + ratio));
            }
            previousClean[std::size_t(k)] = gain * gain * power;
            x[std::size_t(k)] *= gain;
            if (k > 0 && k < Bins - 1)
                x[std::size_t(NoiseFrameSamples - k)] = std::conj(x[std::size_t(k)]);
        }
        transform(x, true);
        for (int i = 0; i < NoiseFrameSamples; ++i)
            out[std::size_t(f * Hop + i)] += x[std::size_t(i)].real() * w[std::size_t(i)] / NoiseFrameSamples;
    }
    Samples cleaned(sound.size());
    for (long i = 0; i < count; ++i)
        cleaned[std::size_t(i)] =
            std::int16_t(std::clamp(std::lround(out[std::size_t(i + Hop)]), -32768L, 32767L));
    return cleaned;
}

} // namespace freespeech
